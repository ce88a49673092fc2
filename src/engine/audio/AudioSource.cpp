#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

void AudioSource::Play() {
  if (!m_Clip) return;
  if (m_Loop) {
    // The device has one music channel: carry on from a pause of this same clip.
    if (m_Started && AudioDevice::LoopClipName() == m_Clip->Name()) {
      AudioDevice::Resume();
    } else {
      AudioDevice::PlayLoop(*m_Clip);
      m_Started = true;
    }
    return;
  }
  AudioDevice::PlayOneShot(*m_Clip);
}

void AudioSource::Pause() {
  if (m_Loop && m_Started) AudioDevice::Pause();
}

bool AudioSource::isPlaying() const {
  return m_Loop && m_Started && m_Clip && AudioDevice::LoopClipName() == m_Clip->Name() && AudioDevice::IsPlaying();
}

void AudioSource::PlayOneShot(const AudioClip& clip) { AudioDevice::PlayOneShot(clip); }

}  // namespace engine
