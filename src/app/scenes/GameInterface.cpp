#include "app/scenes/GameInterface.h"

#include "app/scenes/DailyButtons.h"
#include "app/scenes/EndScreens.h"
#include "app/scenes/InterfaceKit.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/lang/Translation.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "framework/EventsList.h"
#include "ui/ArtNewController.h"
#include "ui/ArtOldController.h"
#include "ui/AutoFixUIController.h"
#include "ui/DailySwitch.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/PanelAppear.h"
#include "ui/SquareBoxUI.h"
#include "ui/ToastController.h"
#include "ui/UIController.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TrLater;
using engine::Vector2;
using Kit = InterfaceKit;
using Style = InterfaceKit::Style;

// Drawn under the board's tiles (sort orders from 0 up) and over them.
constexpr int kBackCanvasOrder = -20;
constexpr int kFrontCanvasOrder = 50;
// Over the front canvas and the still copy of the final board.
constexpr int kToastCanvasOrder = 200;

// The column the layout is authored in, in reference pixels.
constexpr float kColumnWidth = 540.0f;
// The board's slot is this much taller than wide, so that its width decides the square.
constexpr float kBoardSlotStretch = 1.2f;
// The board's well reaches this far past the board's square.
constexpr float kWellMargin = 16.0f;

// The pause and sound buttons take the column's top corners, as the end screens' buttons
// there do.
constexpr float kCornerButton = GameInterface::kCornerButton;
constexpr float kCornerInset = GameInterface::kCornerInset;
constexpr float kSoundIconSide = 42.0f;
// The best number in the middle, the goal and the score either side of it; the captions
// and figures of the best number and the score at the same heights.
constexpr float kScoreRowY = -168.0f;
constexpr float kScoreFlankX = 180.0f;
constexpr float kScoreBoxHeight = 104.0f;
constexpr float kScoreCaptionY = -16.0f;
constexpr float kScoreFigureY = -12.0f;
// The two skill buttons under the board, and the badges on their lower right.
constexpr float kSkillX = 92.0f;
constexpr float kSkillY = 130.0f;
constexpr float kSkillButton = 88.0f;
constexpr float kSkillBadgeY = -28.0f;

// Beside the board of a wide window: the bar stacked in the left column (the
// best number under the pause button and the stars, the goal and the score under it), the
// sound button and the skills in the right one.
constexpr Vector2 kSideStarsCentre{38, -kCornerInset};
constexpr float kSideBestY = -190.0f;
constexpr float kSideScoreRowY = -310.0f;
constexpr float kSideGoalX = -85.0f;
constexpr float kSideScoreX = 75.0f;
constexpr float kSideSkillX = 70.0f;
constexpr float kSideSkillY = 70.0f;
// The toast over the lower edge of the board.
constexpr float kSideToastY = 40.0f;

// The pause panel's pills (resume, the daily board or the classic game, restart), and its
// row of round buttons.
constexpr Vector2 kPausePillSize{320, 96};
constexpr float kPauseRoundRowY = GameInterface::kPauseRowY;
constexpr float kPauseRoundButton = GameInterface::kPauseRowButton;

// The new goal's badge and the glow behind it.
constexpr Vector2 kGoalBadgeCentre{0, 70};

// The labels and buttons of play, around the board.
void BuildInGame(const Kit& kit, const framework::EventsList& ev, GameObject* column, ui::UIController& ui,
                 ui::KeyboardShortcuts& keys) {
  GameObject* inGame = Kit::Stretch("InGameUI", column);
  ui.m_InGameUI = inGame;

  engine::Button* pause = kit.Round(inGame, "Pause", Kit::kTopLeft, {kCornerInset, -kCornerInset}, kCornerButton,
                                    "icon_pause", ev.UI_PAUSE);
  ui.m_BtnPause = pause;
  Kit::Landscape(pause->gameObject(), Kit::Region::Left, Kit::kTopLeft, {kCornerInset, -kCornerInset});
  engine::Button* sound =
      kit.Round(inGame, "Sound", Kit::kTopRight, {-kCornerInset, -kCornerInset}, kCornerButton, {}, ev.UI_SOUND);
  Kit::Landscape(sound->gameObject(), Kit::Region::Right, Kit::kTopRight, {-kCornerInset, -kCornerInset});
  ui.m_SoundOn = kit.Icon(sound->gameObject(), "SoundOn", "icon_sound_on", kSoundIconSide, Kit::kWhite);
  ui.m_SoundOff = kit.Icon(sound->gameObject(), "SoundOff", "icon_sound_off", kSoundIconSide, Kit::kWhite);

  // The star counter between the corner buttons, level with them.
  GameObject* stars = Kit::Box("Stars", inGame, Kit::kTop, {0, -kCornerInset}, {176, 58});
  Kit::Landscape(stars, Kit::Region::Left, Kit::kTop, kSideStarsCentre);
  kit.Image(stars, "chip", Kit::kWhite);
  kit.Icon(stars, "Icon", "star_coin", 46, Kit::kWhite, {-56, 0});
  ui.m_TextStar = Kit::Caption(stars, "Value", Kit::kCentre, {16, 1}, {104, 40}, "0", 34, Kit::kWhite);

  GameObject* best = Kit::Box("Best", inGame, Kit::kTop, {0, kScoreRowY}, {200, kScoreBoxHeight});
  Kit::Landscape(best, Kit::Region::Left, Kit::kTop, {0, kSideBestY});
  Kit::Caption(best, "Caption", Kit::kTop, {0, kScoreCaptionY}, {180, 26}, TrLater("BEST"), 22, Kit::kSoft);
  ui.m_TextBestNumber = Kit::Caption(best, "Value", Kit::kCentre, {0, kScoreFigureY}, {190, 70}, "0", 64, Kit::kGold);

  // The goal and the score flank the best number, level with its figure.
  GameObject* goal = Kit::Box("Goal", inGame, Kit::kTop, {-kScoreFlankX, kScoreRowY + kScoreFigureY}, {140, 50});
  Kit::Landscape(goal, Kit::Region::Left, Kit::kTop, {kSideGoalX, kSideScoreRowY + kScoreFigureY});
  kit.Image(goal, "chip", Kit::kWhite);
  ui.m_TextGoal = Kit::Caption(goal, "Value", Kit::kCentre, {0, 1}, {116, 32}, "Goal 0", 26, Kit::kWhite);
  GameObject* score = Kit::Box("Score", inGame, Kit::kTop, {kScoreFlankX, kScoreRowY}, {150, kScoreBoxHeight});
  Kit::Landscape(score, Kit::Region::Left, Kit::kTop, {kSideScoreX, kSideScoreRowY});
  Kit::Caption(score, "Caption", Kit::kTop, {0, kScoreCaptionY}, {140, 26}, TrLater("SCORE"), 22, Kit::kSoft);
  ui.m_TextScore = Kit::Caption(score, "Value", Kit::kCentre, {0, kScoreFigureY}, {140, 46}, "0", 40, Kit::kWhite);

  // Over the rim at the top of the board's well, clear of the tiles and the labels.
  GameObject* hint = Kit::Box("BreakHint", inGame, Kit::kTop, {0, -246}, {350, 38});
  Kit::Landscape(hint, Kit::Region::Board, Kit::kTop, {0, kWellMargin});
  kit.Image(hint, "button", Kit::kWhite);
  // No wider than the inside of the pill, so that larger text stays inside it too.
  Kit::Caption(hint, "Label", Kit::kCentre, {0, 1}, {296, 26}, TrLater("Tap a tile to break it"), 22, Kit::kInk);
  ui.m_BreakHint = hint;

  engine::Button* undo =
      kit.Round(inGame, "SkillUndo", Kit::kBottom, {-kSkillX, kSkillY}, kSkillButton, "icon_undo", ev.PLAY_UNDO);
  undo->gameObject()->AddComponent<engine::CanvasGroup>();
  Kit::Landscape(undo->gameObject(), Kit::Region::Right, Kit::kBottom, {-kSideSkillX, kSideSkillY});
  GameObject* video = Kit::Box("Video", undo->gameObject(), Kit::kCentre, {32, kSkillBadgeY}, {38, 38});
  kit.Image(video, "round_button", Kit::kGold)->SetPreserveAspect(true);
  kit.Icon(video, "Icon", "icon_video", 24, Kit::kInk);
  ui.m_BtnSkillUndo = undo;

  engine::Button* breakOne =
      kit.Round(inGame, "SkillBreak", Kit::kBottom, {kSkillX, kSkillY}, kSkillButton, "icon_break", ev.PLAY_BREAK_ONE);
  breakOne->gameObject()->AddComponent<engine::CanvasGroup>();
  Kit::Landscape(breakOne->gameObject(), Kit::Region::Right, Kit::kBottom, {kSideSkillX, kSideSkillY});
  // While armed, a gold ring over the hammer; tapping it, as the hammer, cancels.
  GameObject* armed = Kit::Box("Armed", breakOne->gameObject(), Kit::kCentre, {}, {106, 106});
  kit.Image(armed, "countdown_ring", Kit::kGold, true)->SetPreserveAspect(true);
  engine::Button* cancel = Kit::Raises(armed, ev.PLAY_BREAK_ONE);
  ui.m_BreakArmed = armed;
  // The star and the cost keep clear of the badge's rounded ends.
  GameObject* cost = Kit::Box("Cost", breakOne->gameObject(), Kit::kCentre, {34, kSkillBadgeY}, {104, 34});
  kit.Image(cost, "button", Kit::kWhite);
  kit.Icon(cost, "Icon", "icon_star", 20, Kit::kInk, {-15, 2});
  ui.m_SkillBreakValue = Kit::Caption(cost, "Value", Kit::kCentre, {12, 2}, {28, 26}, "0", 22, Kit::kInk);
  ui.m_BtnSkillBreak = breakOne;
  // While the stars fall short, a clear cover over the hammer answers a tap with the cost.
  GameObject* locked = Kit::Box("Locked", breakOne->gameObject(), Kit::kCentre, {}, {kSkillButton, kSkillButton});
  locked->AddComponent<engine::UIImage>()->SetColor(Color::Clear());
  engine::Button* lockedButton = Kit::Raises(locked, nullptr);
  lockedButton->AddListener([&ui] { ui.OnBreakLocked(); });
  ui.m_BreakLocked = locked;

  // Escape and B cancel an armed skill before anything else.
  keys.m_Escape.push_back(cancel);
  keys.m_Escape.push_back(pause);
  keys.m_Sound.push_back(sound);
  keys.m_Undo.push_back(undo);
  keys.m_Break.push_back(cancel);
  keys.m_Break.push_back(breakOne);
  keys.m_Break.push_back(lockedButton);
}

// The board's well and the tap target over it, in a square fitted to the screen: the
// slot spans the board's share of the column's width and stands taller than that, so the
// square takes the width.
void BuildPlayArea(const Kit& kit, const framework::EventsList& ev, GameObject* column, ui::UIController& ui,
                   const Vector2& centre, float side, GameInterface::Parts& parts) {
  GameObject* playAreaUI = Kit::Stretch("PlayAreaUI", column);
  ui.m_PlayAreaUI = playAreaUI;
  const float inset = (kColumnWidth - side) / 2.0f / kColumnWidth;
  const float halfHeight = side * kBoardSlotStretch / 2.0f;
  GameObject* slot = Kit::Stretch("BoardSlot", playAreaUI, {inset, 0.5f}, {1.0f - inset, 0.5f},
                                  {0.0f, centre.y - halfHeight}, {0.0f, centre.y + halfHeight});
  Kit::LandscapeFill(slot, Kit::Region::Board);
  GameObject* playArea = Kit::Stretch("PlayArea", slot);
  playArea->AddComponent<ui::SquareBoxUI>()->isSquareToSmaller = true;
  parts.playArea = playArea->AddComponent<engine::BoxCollider2D>();
  kit.Image(Kit::Stretch("Well", playArea, {0, 0}, {1, 1}, {-kWellMargin, -kWellMargin}, {kWellMargin, kWellMargin}),
            "board_back", Kit::kWhite);
  GameObject* tap = Kit::Stretch("PlayClick", playArea);
  tap->AddComponent<engine::UIImage>()->SetColor(Color::Clear());
  parts.playClick = Kit::Raises(tap, ev.PLAY_CLICK);
}

void BuildPause(const Kit& kit, const framework::EventsList& ev, GameObject* column, ui::UIController& ui,
                ui::DailySwitch& dailySwitch, ui::KeyboardShortcuts& keys) {
  GameObject* pause = Kit::Panel("Pause", column);
  ui.m_Pause = pause;
  GameObject* card = kit.Card(pause, "Card", {0, 10}, {440, 680});
  // Between the round buttons in the card's top corners.
  Kit::Caption(card, "Title", Kit::kTop, {0, -80}, {270, 70}, TrLater("PAUSED"), 58, Kit::kWhite);
  engine::Button* resume =
      kit.Pill(card, "Resume", Kit::kCentre, {0, 140}, kPausePillSize, TrLater("RESUME"), ev.UI_RESUME, "icon_play");
  DailyButtons::Build(kit, card, Kit::kCentre, {0, 24}, kPausePillSize, dailySwitch);
  engine::Button* restart = kit.Pill(card, "Restart", Kit::kCentre, {0, -92}, kPausePillSize, TrLater("RESTART"),
                                     ev.UI_RESTART, "icon_restart", Style::Secondary);
  ui.m_ButtonRestartAtPause = restart->gameObject();
  // The row's first place is the settings gear's (AccessInterface).
  kit.Round(card, "Rate", Kit::kCentre, {GameInterface::PauseRowX(1), kPauseRoundRowY}, kPauseRoundButton, "icon_rate",
            ev.UI_RATE);
  kit.Round(card, "Share", Kit::kCentre, {GameInterface::PauseRowX(2), kPauseRoundRowY}, kPauseRoundButton,
            "icon_share", ev.UI_SHARE);
  kit.Round(card, "LeaderBoard", Kit::kCentre, {GameInterface::PauseRowX(3), kPauseRoundRowY}, kPauseRoundButton,
            "icon_leaderboard", ev.UI_LEADER_BOARD);
  keys.m_Escape.push_back(resume);
  keys.m_Confirm.push_back(resume);
}

// Restart on a played board asks first; it takes the pause panel's place. The answer
// that keeps the board is the gold one on top, so that a quick tap loses nothing; the
// one that wipes it is the lesser pill below (Enter still gives it, as a key says yes).
void BuildConfirmRestart(const Kit& kit, GameObject* column, ui::UIController& ui, ui::KeyboardShortcuts& keys) {
  GameObject* panel = Kit::Panel("ConfirmRestart", column);
  ui.m_ConfirmRestart = panel;
  GameObject* card = kit.Card(panel, "Card", {0, 10}, {440, 420});
  Kit::Caption(card, "Question", Kit::kTop, {0, -112}, {360, 100},
               TrLater("Start a new game?\nThis board will be lost."), 32, Kit::kWhite);
  engine::Button* no = kit.Pill(card, "No", Kit::kCentre, {0, -22}, {300, 90}, TrLater("NO"), nullptr);
  no->AddListener([&ui] { ui.HideConfirmRestart(); });
  engine::Button* yes = kit.Pill(card, "Yes", Kit::kCentre, {0, -128}, {300, 84}, TrLater("YES"), nullptr,
                                 "icon_restart", Style::Secondary);
  yes->AddListener([&ui] { ui.ConfirmRestart(); });
  keys.m_Escape.insert(keys.m_Escape.begin(), no);
  keys.m_Confirm.insert(keys.m_Confirm.begin(), yes);
}

void BuildGetTarget(const Kit& kit, const framework::EventsList& ev, GameObject* column, ui::UIController& ui,
                    ui::KeyboardShortcuts& keys) {
  GameObject* panel = Kit::Panel("GetTarget", column, 0.7f);
  ui.m_GetTarget = panel;
  GameObject* card = kit.Card(panel, "Card", {0, -10}, {450, 520});
  GameObject* ribbon = Kit::Box("Ribbon", card, Kit::kTop, {0, 0}, {400, 160});
  kit.Image(ribbon, "ribbon", Kit::kWhite)->SetPreserveAspect(true);
  // Inside the band's trim.
  Kit::Caption(ribbon, "Title", Kit::kCentre, {0, 12}, {236, 56}, TrLater("NEW GOAL!"), 44, Kit::kWhite);
  GameObject* effect = Kit::Box("Congrats", card, Kit::kCentre, {0, 80}, {10, 10});
  auto* particles = effect->AddComponent<engine::ParticleEffect>();
  particles->SetSprite(kit.Sprite("particle"));
  particles->SetPalette({Kit::kGold, Color::FromRgb(0xFF7A59), Color::FromRgb(0x7CE3FF), Color::FromRgb(0xB388FF),
                         Color::FromRgb(0x8CF5A6)});
  particles->SetBurst(70, 3.4f, 0.16f, 1.5f);
  particles->SetGravity(-3.0f);
  ui.m_CongratParticle = particles;
  GameObject* glow = Kit::Box("Glow", card, Kit::kCentre, kGoalBadgeCentre, {300, 300});
  kit.Image(glow, "glow", Kit::kGold.WithAlpha(0.55f))->SetPreserveAspect(true);
  GameObject* badge = Kit::Box("Badge", card, Kit::kCentre, kGoalBadgeCentre, {156, 156});
  kit.Image(badge, "round_button", Kit::kGold)->SetPreserveAspect(true);
  // Inside the round face, so that a goal of three digits shrinks to it.
  ui.m_TextTarget = Kit::Caption(badge, "Value", Kit::kCentre, {0, 2}, {104, 100}, "0", 84, Kit::kInk);
  // Narrower than the card's face, so that a long goal shrinks inside its border.
  ui.m_TextNextTarget = Kit::Caption(card, "Message", Kit::kCentre, {0, -72}, {340, 92}, "", 30, Kit::kWhite, false);
  engine::Button* ok = kit.Pill(card, "Ok", Kit::kCentre, {0, -180}, {280, 92}, TrLater("GREAT!"), ev.UI_NEW_TARGET_OK);
  keys.m_Confirm.push_back(ok);
}

// The still copy of the final board: a frame on the front canvas (the interface around
// the view) and the view itself, a square of the world whose tiles are drawn over the
// front canvas. The square is fixed in the world, like the live board, so the board
// controller can read it the moment the screen opens, before any layout has run.
void BuildBoardView(const Kit& kit, GameObject* column, ui::UIController& ui, const Vector2& worldCentre,
                    float worldSide, GameInterface::Parts& parts) {
  const float pixelsPerUnit = 1.0f / engine::Canvas::UnitsPerReferencePixel();
  GameObject* boardUI = Kit::Stretch("BoardUI", column);
  const float frame = worldSide * pixelsPerUnit + 2.0f * GameInterface::kViewFrameMargin;
  kit.Image(Kit::Box("Frame", boardUI, Kit::kCentre, worldCentre * pixelsPerUnit, {frame, frame}), "board_back",
            Kit::kWhite);
  ui.m_BoardUI = boardUI;

  GameObject* boardView = GameObject::Create("BoardView");
  ui.m_BoardView = boardView;
  GameObject* viewArea = GameObject::Create("ViewArea", boardView->transform());
  viewArea->transform()->SetPosition({worldCentre.x, worldCentre.y, 0.0f});
  parts.viewAreaGameOver = viewArea->AddComponent<engine::BoxCollider2D>();
  parts.viewAreaGameOver->SetSize({worldSide, worldSide});
  parts.tilesGameOverRoot = GameObject::Create("TilesGameOver", boardView->transform())->transform();
}

// The toast's chip, low on the column: in play just above the skill buttons, over the
// board's lower edge; over a panel or an end screen it floats on what is there for its two
// seconds, taking no tap.
void BuildToast(const Kit& kit, GameInterface::Parts& parts) {
  GameObject* canvas = Kit::Canvas("Canvas Toast", kToastCanvasOrder);
  GameObject* column = Kit::Column(canvas);
  parts.toastObject = GameObject::Create("ToastController");
  ui::ToastController& toast = *parts.toastObject->AddComponent<ui::ToastController>();
  parts.toast = &toast;
  GameObject* chip = Kit::Box("Toast", column, Kit::kBottom, {0, 232}, {360, 62});
  Kit::Landscape(chip, Kit::Region::Board, Kit::kBottom, {0, kSideToastY});
  chip->AddComponent<engine::CanvasGroup>();
  chip->AddComponent<ui::PanelAppear>()->m_StartScale = 0.9f;
  kit.Image(chip, "chip", Kit::kWhite);
  // A second layer, so that the board does not show through the message.
  kit.Image(Kit::Stretch("Back", chip), "chip", Kit::kWhite);
  toast.m_Root = chip;
  toast.m_Text = Kit::Text(Kit::Stretch("Text", chip, {0, 0}, {1, 1}, {26, 8}, {-26, -6}), "", 28, Kit::kWhite, false);
  toast.m_MaxWidth = kColumnWidth - 40.0f;
  chip->SetActive(false);
}

}  // namespace

GameInterface::Parts GameInterface::Build(engine::GameObject* boardPlay, Art art, const framework::EventsList& events,
                                          const SpriteLookup& sprites, const Placement& placement) {
  const Kit kit(sprites);
  const float pixelsPerUnit = 1.0f / engine::Canvas::UnitsPerReferencePixel();
  Parts parts;

  parts.uiObject = GameObject::Create("UIController");
  ui::UIController& ui = *parts.uiObject->AddComponent<ui::UIController>();
  parts.ui = &ui;
  ui.m_BoardPlay = boardPlay;
  parts.dailySwitchObject = GameObject::Create("DailySwitch");
  ui::DailySwitch& dailySwitch = *parts.dailySwitchObject->AddComponent<ui::DailySwitch>();
  parts.dailySwitch = &dailySwitch;

  GameObject* back = Kit::Canvas("Canvas", kBackCanvasOrder);
  kit.Image(Kit::Stretch("Background", back), "background", Kit::kWhite);
  GameObject* backColumn = Kit::Column(back);

  GameObject* front = Kit::Canvas("Canvas Front", kFrontCanvasOrder);
  ui::KeyboardShortcuts& keys = *front->AddComponent<ui::KeyboardShortcuts>();
  parts.keyboard = &keys;

  BuildPlayArea(kit, events, backColumn, ui, placement.playAreaCenter * pixelsPerUnit,
                placement.playAreaSize * pixelsPerUnit, parts);
  BuildInGame(kit, events, backColumn, ui, keys);

  GameObject* block = Kit::Panel("Block", front, 1.0f);
  kit.Image(block, "overlay", Kit::kOverlay, true);
  ui.m_Block = block;
  GameObject* frontColumn = Kit::Column(front);
  BuildPause(kit, events, frontColumn, ui, dailySwitch, keys);
  BuildConfirmRestart(kit, frontColumn, ui, keys);
  BuildGetTarget(kit, events, frontColumn, ui, keys);

  const Vector2 viewCentre = placement.viewAreaCenter * pixelsPerUnit;
  const float viewSide = placement.viewAreaSize * pixelsPerUnit;
  if (art == Art::New) {
    parts.artObject = GameObject::Create("ArtNewController");
    auto& artNew = *parts.artObject->AddComponent<ui::ArtNewController>();
    EndScreens::BuildNew(kit, events, frontColumn, artNew, dailySwitch, keys);
    parts.art = &artNew;
  } else {
    parts.artObject = GameObject::Create("ArtOldController");
    auto& artOld = *parts.artObject->AddComponent<ui::ArtOldController>();
    EndScreens::BuildOld(kit, events, frontColumn, artOld, viewCentre, viewSide, dailySwitch, keys);
    parts.art = &artOld;
  }
  BuildBoardView(kit, frontColumn, ui, placement.viewAreaCenter, placement.viewAreaSize, parts);
  BuildToast(kit, parts);

  // Everything that opens later starts closed.
  for (GameObject* closed :
       {ui.m_Block, ui.m_Pause, ui.m_ConfirmRestart, ui.m_GetTarget, ui.m_BreakArmed, ui.m_BreakHint, ui.m_BreakLocked,
        ui.m_BoardView, ui.m_BoardUI, parts.art->m_GetMoreStar, parts.art->m_GameOver})
    closed->SetActive(false);
  return parts;
}

void GameInterface::AttachControllers(const Parts& parts, engine::GameObject& hub) {
  for (GameObject* controller : {parts.uiObject, parts.artObject, parts.toastObject, parts.dailySwitchObject})
    if (controller) controller->transform()->SetParent(hub.transform(), false);
}

ui::AutoFixUIController* GameInterface::AddFitController(engine::GameObject& hub, const Parts& parts,
                                                         const Placement& placement) {
  auto* fit = GameObject::Create("AutoFixUIController", hub.transform())->AddComponent<ui::AutoFixUIController>();
  fit->m_BoardCentre = placement.playAreaCenter;
  fit->m_BoardSide = placement.playAreaSize;
  fit->m_ViewCentre = placement.viewAreaCenter;
  fit->m_ViewSide = placement.viewAreaSize;
  fit->m_ViewArea = parts.viewAreaGameOver;
  fit->m_ViewTiles = parts.tilesGameOverRoot;
  return fit;
}

}  // namespace app
