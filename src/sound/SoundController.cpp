/*
 * Plays one-shot effects and runs the background music, both ruled by isSound in the shared game
 * record. Effects are asked for by game events or by direct calls to the Play methods, and both
 * routes end in PlayAudio, which checks the switch. BehaviourStart looks up the scene's objects
 * and starts one load routine per configured file. The decoded files land in m_Dicts, while
 * playback uses the clips handed over through SetClips and SetEndClips.
 */
#include "sound/SoundController.h"

#include <string>

#include "board/Game.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundPool.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/IGameUI.h"
#include "sound/SoundPathData.h"

namespace sound {
namespace {

bool IsSoundOn() { return framework::Components::GameData.isSound; }

}  // namespace

void SoundController::LocateController() { framework::Controllers::Add<SoundController>(this); }

bool SoundController::IsActive() const { return gameObject()->activeSelf(); }

// The handlers capture this, so the controller must still exist whenever the hub raises one of
// these events. Merges, wrong taps and the two skill effects are bound to no event here; they
// sound only when their Play method is called.
void SoundController::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {
  controller.ListenEvent([this](framework::EventParam) { PlayButton(); },
                         {events.UI_NEW_TARGET_OK, events.UI_PAUSE, events.UI_RESUME, events.UI_MORE_STAR_NO,
                          events.UI_MORE_STAR_YES, events.GAME_RESTART, events.PLAY_BREAK_ONE});
  controller.ListenEvent(events.GAME_OVER, [this](framework::EventParam) { PlayGameOver(); });
  controller.ListenEvent(events.UI_SOUND, [this](framework::EventParam) { ToggleSound(); });
}

void SoundController::BehaviourStart() {
  m_SoundPaths = framework::Controllers::Get<SoundPathData>();
  m_AudioSource = gameObject()->GetComponent<engine::AudioSource>();
  std::vector<engine::SoundPool*> pools;
  engine::SceneManager::FindObjectsOfType(pools);
  m_SoundPool = pools.empty() ? nullptr : pools.front();
  // The audio source and the pool are looked up before this exit, so effects can still play when
  // no paths are registered.
  if (!m_SoundPaths) {
    engine::Debug::LogError("SoundController: no sound paths are registered; no sound files are loaded");
    return;
  }
  // Each file has a routine of its own, so a file that fails ends its own load and leaves the
  // others running.
  for (const std::string* file : {&m_SoundPaths->button, &m_SoundPaths->gameOver, &m_SoundPaths->merge,
                                  &m_SoundPaths->skillBreak, &m_SoundPaths->skillUndo, &m_SoundPaths->wrong})
    StartRoutine(IELoadSound(*file));
}

void SoundController::Start() { SoundBg(); }

void SoundController::ToggleSound() {
  // The switch flips before the rest, because the UI, the music and the click all read the new
  // value: turning sound on is heard as a click, turning it off is silent.
  framework::Components::GameData.isSound = !framework::Components::GameData.isSound;
  if (auto* ui = framework::Controllers::Get<framework::IGameUI>()) ui->UpdateSound();
  SoundBg();
  PlayButton();
}

void SoundController::SoundBg() {
  if (!m_AudioBg) return;
  if (IsSoundOn())
    m_AudioBg->Play();
  else
    m_AudioBg->Pause();
}

// The name is ignored and the clip alone decides what is heard. A clip that was never set is null
// and plays nothing.
void SoundController::PlayAudio(const std::string&, const engine::AudioClip* sound) {
  if (!IsSoundOn() || !sound || !m_AudioSource) return;
  m_AudioSource->PlayOneShot(*sound);
}

void SoundController::PlayButton() { PlayAudio("button", button); }
void SoundController::PlayMerge() { PlayAudio("merge", merge); }
// A tap that merges nothing gets a short, soft answer, so that the player knows the tap
// was heard and that a lone tile does not merge.
void SoundController::PlayWrongMerge() { PlayAudio("wrong", wrong); }
void SoundController::PlayGameOver() { PlayAudio("gameOver", gameOver); }
void SoundController::PlaySkillBreak() { PlayAudio("skillBreak", skillBreak); }
void SoundController::PlaySkillUndo() { PlayAudio("skillUndo", skillUndo); }

// The name is taken by value so that it lives in the coroutine's frame across the wait. The
// request lives there too, which keeps the reference in the wait condition valid.
engine::Routine SoundController::IELoadSound(std::string fileName) {
  const std::string path = m_DataFolder + "/" + fileName;
  engine::WebRequest request = engine::WebRequest::Get(path);
  co_await engine::WaitUntil{[&request] { return request.IsDone(); }};
  if (!request.Error().empty()) {
    engine::Debug::LogError(request.Error());
    co_return;
  }
  std::string error;
  auto clip = engine::AudioClip::Decode(fileName, request.Bytes(), error);
  if (!clip) {
    engine::Debug::LogError(fileName + ": " + error);
    co_return;
  }
  // The key is the configured name, not the full path: with folder "Data" and name "fx/a.ogg", the
  // file read is "Data/fx/a.ogg" and the key "fx/a.ogg". Two fields naming the same file leave one
  // entry.
  m_Dicts.insert_or_assign(fileName, std::move(*clip));
  if (engine::Application::isAndroid() && m_SoundPool) m_DictsIdAndroid[fileName] = m_SoundPool->Register(fileName);
}

}  // namespace sound
