#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/io/AssetFolder.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace engine {
class AudioSource;
class SoundPool;
}  // namespace engine

namespace sound {

struct SoundPathData;

// Plays the effects and the background music, and owns the sound switch (isSound of the
// game record). Effects play through the clips the scene gives it; the files named in the
// sound path data are also loaded at start (and registered with the Android sound pool),
// which is where a missing file shows in the log.
class SoundController : public engine::Behaviour,
                        public framework::IController,
                        public framework::IEventListener,
                        public framework::IEventStart {
 public:
  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  void BehaviourStart() override;
  // The scene object's own start: the music follows the switch.
  void Start() override;

  void SoundBg();
  void PlayAudio(const std::string& fileName, const engine::AudioClip* sound);
  void PlayButton();
  void PlayMerge();
  void PlayWrongMerge();
  void PlaySkillBreak();
  void PlaySkillUndo();
  void PlayGameOver();
  engine::Routine IELoadSound(std::string fileName);

  // The scene's set-up.
  void SetBackgroundSource(engine::AudioSource* source) { m_AudioBg = source; }
  void SetClips(const engine::AudioClip* bg, const engine::AudioClip* buttonClip, const engine::AudioClip* mergeClip,
                const engine::AudioClip* breakClip, const engine::AudioClip* undoClip) {
    Bg = bg;
    button = buttonClip;
    merge = mergeClip;
    skillBreak = breakClip;
    skillUndo = undoClip;
  }
  // The short answer to a tap that merges nothing, and the end of a game.
  void SetEndClips(const engine::AudioClip* wrongClip, const engine::AudioClip* gameOverClip) {
    wrong = wrongClip;
    gameOver = gameOverClip;
  }
  // The packaged data folder the sound paths are relative to.
  void SetDataFolder(std::string folder) { m_DataFolder = std::move(folder); }

  const std::map<std::string, engine::AudioClip>& dicts() const { return m_Dicts; }
  const std::map<std::string, std::int32_t>& dictsIdAndroid() const { return m_DictsIdAndroid; }

 private:
  void ToggleSound();

  engine::AudioSource* m_AudioSource = nullptr;
  engine::AudioSource* m_AudioBg = nullptr;
  const SoundPathData* m_SoundPaths = nullptr;
  std::map<std::string, engine::AudioClip> m_Dicts;
  engine::SoundPool* m_SoundPool = nullptr;
  std::map<std::string, std::int32_t> m_DictsIdAndroid;
  const engine::AudioClip* Bg = nullptr;
  const engine::AudioClip* button = nullptr;
  const engine::AudioClip* merge = nullptr;
  const engine::AudioClip* skillBreak = nullptr;
  const engine::AudioClip* skillUndo = nullptr;
  const engine::AudioClip* wrong = nullptr;
  const engine::AudioClip* gameOver = nullptr;
  std::string m_DataFolder = engine::AssetFolder::Data().string();
};

}  // namespace sound
