#include "ui/UIController.h"

#include <any>
#include <charconv>
#include <iterator>
#include <string>
#include <utility>

#include "board/BoardData.h"
#include "engine/ads/AdMediation.h"
#include "engine/core/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/lang/TextFormat.h"
#include "engine/lang/Translation.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/MotionHelper.h"
#include "framework/StringHelper.h"
#include "framework/Systems.h"
#include "gameplay/SpawnController.h"
#include "persistence/DataController.h"
#include "ui/IArtTest.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/ObjectSwitch.h"
#include "ui/ToastController.h"

namespace ui {
namespace {

constexpr float kUsableAlpha = 1.0f;
constexpr float kUnusableAlpha = 0.5f;

bool IsEditorOrRewardedReady() {
  return engine::Application::isEditor() || engine::AdMediation::IsRewardedVideoAvailable();
}

void SetText(engine::TextLabel* label, std::int32_t number) {
  if (label) label->SetText(framework::StringHelper::GetNumber(number));
}

}  // namespace

void UIController::LocateController() {
  framework::Controllers::Add<UIController>(this);
  framework::Controllers::Add<framework::IGameUI>(this);
}

bool UIController::IsActive() const { return gameObject()->activeSelf(); }

void UIController::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {
  controller.ListenEvent(events.GAME_INIT, [this](framework::EventParam) { OnGameInit(); });
  controller.ListenEvent(events.UI_RESTART, [this](framework::EventParam param) { OnRestart(param); });
  controller.ListenEvent(events.GAME_OVER, [this](framework::EventParam) { OnGameOver(); });
  controller.ListenEvent(events.GAME_RESTART, [this](framework::EventParam) { OnGameRestart(); });
  controller.ListenEvent(events.UI_PAUSE, [this](framework::EventParam) { ShowPause(); });
  controller.ListenEvent(events.UI_RESUME, [this](framework::EventParam) { OnResume(); });
  controller.ListenEvent(events.UI_RATE, [this](framework::EventParam) { Rate(); });
  controller.ListenEvent(events.UI_MORE_STAR_YES, [this](framework::EventParam) { OnMoreStarYes(); });
  controller.ListenEvent(events.UI_MORE_STAR_NO, [this](framework::EventParam) { OnMoreStarNo(); });
  controller.ListenEvent(events.GAME_GET_TARGET, [this](framework::EventParam param) {
    const auto* target = std::any_cast<std::int32_t>(&param.p0);
    ShowGetTarget(target ? *target : 0);
  });
  controller.ListenEvent(events.UI_NEW_TARGET_OK, [this](framework::EventParam) { OnNewTargetOk(); });
}

void UIController::BehaviourAwake() {
  m_ArtTest = framework::Controllers::Get<IArtTest>();
  if (m_ArtTest) m_ArtTest->SetCommonUI(m_PlayAreaUI, m_BoardView, m_BoardUI, m_BoardPlay);
  ObjectSwitch::On(m_PlayAreaUI);
}

void UIController::BehaviourStart() {
  UpdateStar();
  UpdateSound();
  UpdateUndo();
  if (const auto* boardData = framework::Controllers::Get<board::BoardData>())
    SetText(m_SkillBreakValue, boardData->starSkillBreakRequire);
}

void UIController::Update() {
  PauseWhileAway();
  const board::Game& game = framework::Components::GameData;
  const std::int32_t score = m_ScoreCounter.Step(game.score, engine::FrameTime::unscaledDeltaTime());
  if (score != m_ScoreShown && m_TextScore) {
    m_ScoreShown = score;
    // Written into a buffer kept for it, not through the number cache: a count-up shows a
    // new number every frame, and the cache would keep each one for ever.
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), score).ptr;
    m_ScoreText.assign(digits, end);
    m_TextScore->SetText(m_ScoreText);
  }
  // The goal chip is made of a word and a number: made again when either changes.
  if (game.targetNumber != m_GoalShown || engine::Translation::Generation() != m_GoalLanguage) {
    m_GoalShown = game.targetNumber;
    m_GoalLanguage = engine::Translation::Generation();
    if (m_TextGoal) m_TextGoal->SetText(GoalText());
  }
  UpdateBreakLook();
}

void UIController::OnApplicationPause(bool paused) {
  // A player back before the move settled finds the game as it was left.
  m_PauseWhenSettled = paused;
  PauseWhileAway();
}

void UIController::PauseWhileAway() {
  // A move may still end in the new-goal notice or the end of the game, which would open
  // over the pause panel.
  if (!m_PauseWhenSettled || framework::Components::GameData.state == board::GameState::MOVE_DOWN) return;
  m_PauseWhenSettled = false;
  // Only where the pause button itself could be pressed: over a panel that is open (a
  // notice, an offer, the lesson, an ad) nothing new opens, and the panel's timers wait.
  // No interstitial either: nobody is there to see it.
  if (m_BtnPause && KeyboardShortcuts::IsReachable(*m_BtnPause)) ShowPausePanel();
}

void UIController::UpdateBreakLook() {
  const board::Game& game = framework::Components::GameData;
  const bool armed = game.state == board::GameState::BREAK_ONE;
  ObjectSwitch::Set(m_BreakArmed, armed);
  ObjectSwitch::Set(m_BreakHint, armed);
  const auto* boardData = framework::Controllers::Get<board::BoardData>();
  ObjectSwitch::Set(m_BreakLocked, !armed && boardData && game.star < boardData->starSkillBreakRequire);
}

std::string UIController::GoalText() {
  // Translators: the chip naming the goal number; a short word, the chip is small.
  return engine::FormatText(engine::Tr("Goal %d"),
                            {framework::StringHelper::GetNumber(framework::Components::GameData.targetNumber)});
}

void UIController::SetUsable(engine::Button* button, bool usable) {
  if (!button) return;
  button->SetInteractable(usable);
  if (auto* group = button->gameObject()->GetComponent<engine::CanvasGroup>())
    group->SetAlpha(usable ? kUsableAlpha : kUnusableAlpha);
}

void UIController::UpdateStar() {
  const std::int32_t star = framework::Components::GameData.star;
  SetText(m_TextStar, star);
  const auto* boardData = framework::Controllers::Get<board::BoardData>();
  SetUsable(m_BtnSkillBreak, boardData && star >= boardData->starSkillBreakRequire);
  // At once, not at the next frame, so that a tap right after the stars came meets the hammer.
  UpdateBreakLook();
}

void UIController::UpdateUndo() {
  // The undo skill is paid for with a rewarded video.
  SetUsable(m_BtnSkillUndo, IsEditorOrRewardedReady() && framework::Systems::BoardTile().IsHaveSavedUndo());
}

void UIController::UpdateSound() {
  const bool isSound = framework::Components::GameData.isSound;
  ObjectSwitch::Set(m_SoundOn, isSound);
  ObjectSwitch::Set(m_SoundOff, !isSound);
}

void UIController::UpdateBestNumber() { SetText(m_TextBestNumber, framework::Components::GameData.bestNumber); }

void UIController::ShowBlock() { ObjectSwitch::On(m_Block); }

void UIController::HideBlock() { ObjectSwitch::Off(m_Block); }

void UIController::ShowPause() {
  if (engine::Application::isAndroid() && engine::AdMediation::IsInterstitialAvailable()) {
    engine::AdMediation::ShowInterstitial([this] { ShowPausePanel(); });
    return;
  }
  ShowPausePanel();
}

void UIController::ShowPausePanel() {
  ShowBlock();
  ObjectSwitch::On(m_Pause);
}

void UIController::HidePause() {
  HideBlock();
  ObjectSwitch::Off(m_Pause);
  ObjectSwitch::Off(m_ConfirmRestart);
}

bool UIController::IsPauseShown() const { return ObjectSwitch::IsOn(m_Pause) || ObjectSwitch::IsOn(m_ConfirmRestart); }

void UIController::ShowInGame() {
  ObjectSwitch::On(m_BoardPlay);
  ObjectSwitch::On(m_PlayAreaUI);
  ObjectSwitch::On(m_InGameUI);
}

void UIController::HideInGame() {
  ObjectSwitch::Off(m_BoardPlay);
  ObjectSwitch::Off(m_PlayAreaUI);
  ObjectSwitch::Off(m_InGameUI);
}

void UIController::ShowGetTarget(std::int32_t target) {
  if (IsPauseShown()) {
    m_TargetAfterPause = target;
    return;
  }
  ShowBlock();
  ObjectSwitch::On(m_GetTarget);
  SetText(m_TextTarget, target);
  if (m_TextNextTarget) {
    // The colour tag stays out of the catalogue: the translation places the number whole.
    m_TextNextTarget->SetText(
        engine::FormatText(engine::Tr("You made %d\nNow %s is your new goal!"),
                           {framework::StringHelper::GetNumber(target),
                            "<color=#FCC113>" + framework::StringHelper::GetNumber(target + 1) + "</color>"}));
  }
  if (m_CongratParticle && !framework::MotionHelper::IsReduced()) m_CongratParticle->Play();
}

void UIController::HideGetTarget() {
  m_TargetAfterPause.reset();
  HideBlock();
  ObjectSwitch::Off(m_GetTarget);
  if (m_CongratParticle) m_CongratParticle->Stop();
}

void UIController::CallBackMoreStar(bool complete) {
  // A video closed early gives nothing; the game-over screen still follows, so that the
  // player is never left on an empty screen with no way to a new game.
  if (complete) CreditMoreStar();
  if (m_ArtTest) m_ArtTest->ShowGameOver();
}

void UIController::CreditMoreStar() {
  framework::Systems::Record().Add(board::RecordAction::Offer(true));
  auto* data = framework::Controllers::Get<persistence::DataController>();
  if (data) data->AddMoreStar();
  UpdateStar();
  if (data) data->SaveData();
}

bool UIController::IsSendFromPauseRestart(const engine::GameObject* sender) const {
  return sender && sender == m_ButtonRestartAtPause;
}

void UIController::Rate() {
  // Without a browser the tap would otherwise go unanswered. The answer may come frames
  // later, when a scene load may have taken this interface away.
  const std::int32_t identity = GetInstanceID();
  engine::Application::OpenURL(StoreLink(), [identity](bool opened) {
    if (opened || !engine::Object::IsAlive(identity)) return;
    if (auto* toast = framework::Controllers::Get<ToastController>()) toast->Show(kNoBrowser);
  });
}

std::string UIController::StoreLink() const {
  return m_StoreAddress + "/store/apps/details?id=" + engine::Application::identifier();
}

void UIController::OnResume() {
  HidePause();
  // The game goes on where the move that reached the goal left it: at its notice.
  const std::optional<std::int32_t> target = std::exchange(m_TargetAfterPause, std::nullopt);
  if (target) ShowGetTarget(*target);
}

void UIController::OnGameInit() {
  m_TargetAfterPause.reset();
  HidePause();
  if (!m_ArtTest) return;
  m_ArtTest->HideGameOver();
  m_ArtTest->HideGetStar();
}

void UIController::ShowConfirmRestart() {
  // The question takes the pause panel's place; the overlay stays.
  ObjectSwitch::Off(m_Pause);
  ObjectSwitch::On(m_ConfirmRestart);
}

void UIController::HideConfirmRestart() {
  if (!ObjectSwitch::IsOn(m_ConfirmRestart)) return;
  ObjectSwitch::Off(m_ConfirmRestart);
  ObjectSwitch::On(m_Pause);
}

void UIController::ConfirmRestart() {
  if (!ObjectSwitch::IsOn(m_ConfirmRestart)) return;
  ObjectSwitch::Off(m_ConfirmRestart);
  HidePause();
  Restart();
}

void UIController::OnBreakLocked() {
  const auto* boardData = framework::Controllers::Get<board::BoardData>();
  auto* toast = framework::Controllers::Get<ToastController>();
  if (!boardData || !toast) return;
  const std::int32_t cost = boardData->starSkillBreakRequire;
  // Translators: the hammer pressed without the stars it costs.
  toast->Show(engine::FormatText(engine::TrN("%d star needed", "%d stars needed", static_cast<std::uint64_t>(cost)),
                                 {framework::StringHelper::GetNumber(cost)}));
}

void UIController::OnRestart(const framework::EventParam& param) {
  if (IsSendFromPauseRestart(param.sender)) {
    // Every merge adds to the score, so a score means the board holds play to lose.
    if (m_ConfirmRestart && framework::Components::GameData.score > 0) {
      ShowConfirmRestart();
      return;
    }
    HidePause();
  } else if (m_ArtTest) {
    m_ArtTest->HideGameOver();
  }
  Restart();
}

void UIController::Restart() {
  auto* hub = framework::Controllers::Get<framework::EventController>();
  const auto* events = framework::Controllers::Get<framework::EventsList>();
  if (hub && events) hub->RaiseEvent(events->GAME_RESTART, framework::EventParam(gameObject()));
}

void UIController::OnGameRestart() {
  // A notice held for the pause panel belonged to the game thrown away.
  m_TargetAfterPause.reset();
  UpdateUndo();
  UpdateStar();
  // A new game that did not come through a restart button (a script, a test) may find the
  // more-stars offer still open: close it, so that its countdown cannot decline the last
  // game's offer and open a game-over screen in the middle of the new game.
  if (!m_ArtTest) return;
  m_ArtTest->StopGetMoreStar();
  m_ArtTest->HideGetStar();
}

void UIController::OnGameOver() {
  UpdateStar();
  // A game paused during its last move has nothing left to pause: its end screens take
  // the pause panel's place rather than open over it.
  if (IsPauseShown()) HidePause();
  if (!m_ArtTest) return;
  if (IsEditorOrRewardedReady())
    m_ArtTest->ShowGetStar();
  else
    m_ArtTest->ShowGameOver();
}

void UIController::OnMoreStarYes() {
  if (!m_ArtTest) return;
  m_ArtTest->StopGetMoreStar();
  m_ArtTest->HideGetStar();
  // Off Android the offer pays without a video; on Android only a watched video does,
  // in CallBackMoreStar.
  if (!engine::Application::isAndroid()) {
    CreditMoreStar();
    m_ArtTest->ShowGameOver();
    return;
  }
  if (engine::AdMediation::IsRewardedVideoAvailable()) {
    engine::AdMediation::ShowRewardedVideo([this](bool complete) { CallBackMoreStar(complete); });
    return;
  }
  // Nothing to watch after all, so nothing is paid: go on to the game-over screen rather
  // than leave the player on an empty screen.
  m_ArtTest->ShowGameOver();
}

void UIController::OnMoreStarNo() {
  if (!m_ArtTest) return;
  framework::Systems::Record().Add(board::RecordAction::Offer(false));
  m_ArtTest->StopGetMoreStar();
  m_ArtTest->HideGetStar();
  m_ArtTest->ShowGameOver();
}

void UIController::OnNewTargetOk() {
  HideGetTarget();
  if (auto* spawn = framework::Controllers::Get<gameplay::SpawnController>()) spawn->CheckGameOverAfterShowGetTarget();
}

}  // namespace ui
