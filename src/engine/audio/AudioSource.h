#pragma once
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// A sound source on a scene object. A music source loops its clip on the device's music
// channel (Play starts it or carries on where Pause left it); any source can fire one-shot
// effects that overlap whatever else plays.
class AudioSource : public Cloneable<AudioSource> {
 public:
  const AudioClip* clip() const { return m_Clip; }
  void SetClip(const AudioClip* clip) { m_Clip = clip; }
  bool loop() const { return m_Loop; }
  void SetLoop(bool loop) { m_Loop = loop; }

  void Play();
  void Pause();
  bool isPlaying() const;
  void PlayOneShot(const AudioClip& clip);

 private:
  const AudioClip* m_Clip = nullptr;
  bool m_Loop = false;
  bool m_Started = false;
};

}  // namespace engine
