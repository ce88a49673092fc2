#include "app/scenes/EndScreens.h"

#include <cmath>

#include "app/scenes/DailyButtons.h"
#include "app/scenes/GameInterface.h"
#include "app/scenes/InterfaceKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/lang/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "framework/EventsList.h"
#include "ui/ArtNewController.h"
#include "ui/ArtOldController.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/TapGuard.h"

namespace app {
namespace {

using engine::GameObject;
using engine::TrLater;
using engine::Vector2;
using Kit = InterfaceKit;
using Style = InterfaceKit::Style;

// The offer's decline button sits this far under its accept button.
constexpr float kDeclineDrop = 92.0f;

// The new art's offer: the star and its glow at one centre.
constexpr Vector2 kNewStarCentre{0, 70};
// The new art's game-over screen: the title and the new-best ribbon share a width that
// keeps them clear of the trophy in the top-right corner.
constexpr float kNewTitleWidth = 330.0f;
// Its row of four stats, centred at these distances either side of the middle.
constexpr Vector2 kNewStatSize{126, 84};
constexpr float kNewStatRowY = -168.0f;
constexpr float kNewStatNearX = 66.0f;
constexpr float kNewStatFarX = 198.0f;
constexpr float kNewStatValueSize = 36.0f;
// The row of buttons under the board: the daily board (or the classic game), play again
// and share, edge to edge; rate goes to the top-left corner, across from the trophy. The
// pills are lower than elsewhere, so that the longest names of the daily board and of play
// again fit side by side.
constexpr float kNewButtonRowY = 130.0f;
constexpr float kNewSideButtonX = 231.0f;
constexpr float kNewSideButton = 62.0f;
constexpr Vector2 kNewDailySize{206, 64};
constexpr float kNewDailyX = -159.0f;
constexpr Vector2 kNewRestartSize{244, 64};
constexpr float kNewRestartX = 72.0f;
// Beside the board of a wide window: the title over the four stats, two by
// two, in the left column; play again over rate and share in the right one, the trophy in
// its corner.
constexpr float kSideTitleY = -70.0f;
constexpr float kSideStatX = 68.0f;
constexpr float kSideStatTopY = -190.0f;
constexpr float kSideStatLowY = -300.0f;
constexpr float kSideNewBestY = -360.0f;
constexpr float kSideRoundX = 60.0f;
constexpr float kSideRoundY = -110.0f;
constexpr float kSideDailyY = -210.0f;

// The old art's game-over card reaches this far above and below the framed board.
constexpr float kOldCardAboveView = 206.0f;
constexpr float kOldCardBelowView = 220.0f;
constexpr float kOldCardWidth = 496.0f;
// The three columns over the board: the game's score, the top tile, the best score.
constexpr float kOldSideColumnX = 150.0f;
constexpr float kOldSideColumnWidth = 124.0f;
constexpr float kOldCaptionRowY = -118.0f;
constexpr float kOldValueRowY = -154.0f;
// Play again beside the daily board (or the classic game) over the row of round buttons
// at the card's foot.
constexpr float kOldPillRowY = 150.0f;
constexpr Vector2 kOldDailySize{206, 64};
constexpr float kOldDailyX = -127.0f;
constexpr Vector2 kOldRestartSize{244, 64};
constexpr float kOldRestartX = 108.0f;
// The row of round buttons at the card's foot.
constexpr float kOldRoundRowY = 56.0f;
constexpr float kOldRoundPitch = 110.0f;
constexpr float kOldRoundButton = 66.0f;

// The countdown ring with the star inside it; returns the star.
GameObject* StarRing(const Kit& kit, GameObject* parent, Vector2 centre, float ringSide, float starSide,
                     ui::ArtController& art) {
  GameObject* ringBack = Kit::Box("RingBack", parent, Kit::kCentre, centre, {ringSide, ringSide});
  kit.Image(ringBack, "countdown_ring", Kit::kWhite.WithAlpha(0.14f))->SetPreserveAspect(true);
  GameObject* ring = Kit::Box("CountDown", parent, Kit::kCentre, centre, {ringSide, ringSide});
  engine::UIImage* fill = kit.Image(ring, "countdown_ring", Kit::kGold);
  fill->SetPreserveAspect(true);
  fill->SetType(engine::UIImage::Type::Filled);
  fill->SetFillMethod(engine::UIImage::FillMethod::Radial360);
  art.m_CountDown = fill;
  GameObject* star = Kit::Box("Star", parent, Kit::kCentre, centre, {starSide, starSide});
  kit.Image(star, "icon_star", Kit::kGold)->SetPreserveAspect(true);
  return star;
}

// The small gold tag under a score that is the new best: wide enough that its label
// keeps clear of the pill's rounded ends.
GameObject* NewBestTag(const Kit& kit, GameObject* parent, Vector2 centre, float height) {
  const Vector2 size{height * 5.4f + 12.0f, height};
  GameObject* tag = Kit::Box("NewBestScore", parent, Kit::kTop, centre, size);
  kit.Image(tag, "button", Kit::kWhite);
  Kit::Caption(tag, "Label", Kit::kCentre, {0, 1}, {size.x - 2.0f * Kit::kPillPadding, height * 0.7f},
               TrLater("NEW BEST"), height * 0.6f, Kit::kInk);
  return tag;
}

engine::Button* MoreStarButtons(const Kit& kit, const framework::EventsList& ev, GameObject* parent, float y) {
  engine::Button* yes =
      // Translators: takes the game's stars a second time, after a video.
      kit.Pill(parent, "Yes", Kit::kCentre, {0, y}, {320, 96}, TrLater("GET THEM"), ev.UI_MORE_STAR_YES, "icon_video");
  Kit::TextButton(parent, "No", Kit::kCentre, {0, y - kDeclineDrop}, {260, 56}, TrLater("No, thanks"),
                  ev.UI_MORE_STAR_NO);
  return yes;
}

}  // namespace

void EndScreens::BuildNew(const InterfaceKit& kit, const framework::EventsList& ev, GameObject* column,
                          ui::ArtNewController& art, ui::DailySwitch& dailySwitch, ui::KeyboardShortcuts& keys) {
  // The offer: the board is hidden, the star takes the screen.
  GameObject* offer = Kit::Panel("GetMoreStar", column, 0.8f);
  art.m_GetMoreStar = offer;
  Kit::Caption(offer, "Title", Kit::kCentre, {0, 300}, {460, 70}, TrLater("MORE STARS!"), 58, Kit::kGold);
  GameObject* glow = Kit::Box("Glow", offer, Kit::kCentre, kNewStarCentre, {460, 460});
  kit.Image(glow, "glow", Kit::kGold.WithAlpha(0.35f))->SetPreserveAspect(true);
  GameObject* star = StarRing(kit, offer, kNewStarCentre, 330, 230, art);
  art.m_StarTrans = star->transform();
  art.m_TextGetStar = Kit::Caption(star, "Value", Kit::kCentre, {0, -8}, {120, 80}, "0", 66, Kit::kInk);
  Kit::Caption(offer, "Message", Kit::kCentre, {0, -140}, {440, 80},
               TrLater("Watch a short video\nand get them again!"), 30, Kit::kWhite, false);
  keys.m_Confirm.push_back(MoreStarButtons(kit, ev, offer, -250));

  // The game-over screen frames the live final board.
  GameObject* gameOver = Kit::Panel("GameOver", column, 1.0f);
  gameOver->AddComponent<ui::TapGuard>();
  art.m_GameOver = gameOver;
  art.m_NormalLabel =
      Kit::Caption(gameOver, "Normal", Kit::kTop, {0, -66}, {kNewTitleWidth, 80}, TrLater("GAME OVER"), 60, Kit::kWhite)
          ->gameObject();
  Kit::Landscape(art.m_NormalLabel, Kit::Region::Left, Kit::kTop, {0, kSideTitleY});
  GameObject* ribbon = Kit::Box("NewBest", gameOver, Kit::kTop, {0, -62}, {kNewTitleWidth, 104});
  Kit::Landscape(ribbon, Kit::Region::Left, Kit::kTop, {0, kSideTitleY + 4.0f});
  kit.Image(ribbon, "badge_new_best", Kit::kWhite)->SetPreserveAspect(true);
  // Inside the band's trim.
  Kit::Caption(ribbon, "Label", Kit::kCentre, {0, 9}, {156, 40}, TrLater("NEW BEST!"), 30, Kit::kWhite);
  art.m_BestLabel = ribbon;
  // Translators: the highest number of this game, over a small box; TrLater("BEST") is the highest
  // of any game, TrLater("BEST SCORE") the record score.
  // One row of four between the title and the board, which fills the rest: the numbers,
  // then the scores, the game's tagged when it is the new best.
  Kit::Landscape(kit.Stat(gameOver, "Score", Kit::kTop, {-kNewStatFarX, kNewStatRowY}, kNewStatSize,
                          TrLater("TOP TILE"), art.m_Score, kNewStatValueSize),
                 Kit::Region::Left, Kit::kTop, {-kSideStatX, kSideStatTopY});
  Kit::Landscape(kit.Stat(gameOver, "Best", Kit::kTop, {-kNewStatNearX, kNewStatRowY}, kNewStatSize, TrLater("BEST"),
                          art.m_Best, kNewStatValueSize),
                 Kit::Region::Left, Kit::kTop, {kSideStatX, kSideStatTopY});
  Kit::Landscape(kit.Stat(gameOver, "GameScore", Kit::kTop, {kNewStatNearX, kNewStatRowY}, kNewStatSize,
                          TrLater("SCORE"), art.m_TextScoreGameOver, kNewStatValueSize),
                 Kit::Region::Left, Kit::kTop, {-kSideStatX, kSideStatLowY});
  art.m_NewBestScore = NewBestTag(kit, gameOver, {kNewStatNearX, -228}, 30);
  Kit::Landscape(art.m_NewBestScore, Kit::Region::Left, Kit::kTop, {-kSideStatX, kSideNewBestY});
  Kit::Landscape(kit.Stat(gameOver, "BestScore", Kit::kTop, {kNewStatFarX, kNewStatRowY}, kNewStatSize,
                          TrLater("BEST SCORE"), art.m_TextBestScoreGameOver, kNewStatValueSize),
                 Kit::Region::Left, Kit::kTop, {kSideStatX, kSideStatLowY});
  engine::Button* restart = kit.Pill(gameOver, "Restart", Kit::kBottom, {kNewRestartX, kNewButtonRowY}, kNewRestartSize,
                                     TrLater("PLAY AGAIN"), ev.UI_RESTART, "icon_restart");
  art.m_ButtonRestartGameOver = restart->gameObject();
  Kit::Landscape(restart->gameObject(), Kit::Region::Right, Kit::kCentre, {});
  DailyButtons::Landscape(
      DailyButtons::Build(kit, gameOver, Kit::kBottom, {kNewDailyX, kNewButtonRowY}, kNewDailySize, dailySwitch),
      Kit::Region::Right, Kit::kCentre, {0, kSideDailyY});
  const Vector2 corner{-GameInterface::kCornerInset, -GameInterface::kCornerInset};
  const Vector2 leftCorner{GameInterface::kCornerInset, -GameInterface::kCornerInset};
  engine::Button* rate =
      kit.Round(gameOver, "Rate", Kit::kTopLeft, leftCorner, GameInterface::kCornerButton, "icon_rate", ev.UI_RATE);
  Kit::Landscape(rate->gameObject(), Kit::Region::Right, Kit::kCentre, {-kSideRoundX, kSideRoundY});
  engine::Button* share = kit.Round(gameOver, "Share", Kit::kBottom, {kNewSideButtonX, kNewButtonRowY}, kNewSideButton,
                                    "icon_share", ev.UI_SHARE);
  Kit::Landscape(share->gameObject(), Kit::Region::Right, Kit::kCentre, {kSideRoundX, kSideRoundY});
  // The trophy takes the sound button's corner.
  engine::Button* trophy = kit.Round(gameOver, "LeaderBoard", Kit::kTopRight, corner, GameInterface::kCornerButton,
                                     "icon_leaderboard", ev.UI_LEADER_BOARD);
  Kit::Landscape(trophy->gameObject(), Kit::Region::Right, Kit::kTopRight, corner);
  keys.m_Confirm.push_back(restart);
}

void EndScreens::BuildOld(const InterfaceKit& kit, const framework::EventsList& ev, GameObject* column,
                          ui::ArtOldController& art, const Vector2& viewCentre, float viewSide,
                          ui::DailySwitch& dailySwitch, ui::KeyboardShortcuts& keys) {
  // The offer opens over the board, under the overlay.
  GameObject* offer = Kit::Panel("GetMoreStar", column);
  art.m_GetMoreStar = offer;
  GameObject* card = kit.Card(offer, "Card", {0, 0}, {460, 660});
  Kit::Caption(card, "Title", Kit::kTop, {0, -76}, {380, 56}, TrLater("MORE STARS"), 44, Kit::kGold);
  StarRing(kit, card, {0, 120}, 210, 124, art);
  art.m_TextGetStar = Kit::Caption(card, "Value", Kit::kCentre, {0, -22}, {200, 60}, "+0", 52, Kit::kGold);
  Kit::Caption(card, "Message", Kit::kCentre, {0, -74}, {380, 36}, TrLater("Watch a video to double them"), 24,
               Kit::kWhite, false);
  keys.m_Confirm.push_back(MoreStarButtons(kit, ev, card, -160));

  // The game-over screen: a card with the top tile above the still copy of the final
  // board and the buttons below it.
  GameObject* gameOver = Kit::Panel("GameOver", column);
  gameOver->AddComponent<ui::TapGuard>();
  art.m_GameOver = gameOver;
  const float viewTop = viewCentre.y + viewSide / 2.0f + GameInterface::kViewFrameMargin;
  const float viewBottom = viewCentre.y - viewSide / 2.0f - GameInterface::kViewFrameMargin;
  // Whole pixels, so that the card's slices meet without a seam.
  const float cardTop = std::round(viewTop + kOldCardAboveView);
  const float cardBottom = std::round(viewBottom - kOldCardBelowView);
  GameObject* sheet =
      kit.Card(gameOver, "Card", {viewCentre.x, (cardTop + cardBottom) / 2.0f}, {kOldCardWidth, cardTop - cardBottom});
  art.m_NormalGameOver =
      Kit::Caption(sheet, "Normal", Kit::kTop, {0, -62}, {420, 70}, TrLater("GAME OVER"), 54, Kit::kWhite)
          ->gameObject();
  GameObject* ribbon = Kit::Box("NewBest", sheet, Kit::kTop, {0, -60}, {360, 114});
  kit.Image(ribbon, "badge_new_best", Kit::kWhite)->SetPreserveAspect(true);
  Kit::Caption(ribbon, "Label", Kit::kCentre, {0, 10}, {172, 42}, TrLater("NEW BEST!"), 32, Kit::kWhite);
  art.m_NewBestGameOver = ribbon;
  // The top tile between the game's score and the best score.
  Kit::Caption(sheet, "Caption", Kit::kTop, {0, kOldCaptionRowY}, {150, 28}, TrLater("TOP TILE"), 22, Kit::kSoft);
  art.m_TextNumberGameOver = Kit::Caption(sheet, "Number", Kit::kTop, {0, -162}, {150, 64}, "0", 60, Kit::kGold);
  Kit::Caption(sheet, "ScoreCaption", Kit::kTop, {-kOldSideColumnX, kOldCaptionRowY}, {kOldSideColumnWidth, 26},
               TrLater("SCORE"), 20, Kit::kSoft);
  art.m_TextScoreGameOver = Kit::Caption(sheet, "Score", Kit::kTop, {-kOldSideColumnX, kOldValueRowY},
                                         {kOldSideColumnWidth, 44}, "0", 36, Kit::kWhite);
  art.m_NewBestScore = NewBestTag(kit, sheet, {-kOldSideColumnX, -192}, 26);
  Kit::Caption(sheet, "BestCaption", Kit::kTop, {kOldSideColumnX, kOldCaptionRowY}, {kOldSideColumnWidth, 26},
               TrLater("BEST SCORE"), 20, Kit::kSoft);
  art.m_TextBestScoreGameOver = Kit::Caption(sheet, "BestScore", Kit::kTop, {kOldSideColumnX, kOldValueRowY},
                                             {kOldSideColumnWidth, 44}, "0", 36, Kit::kWhite);
  engine::Button* restart = kit.Pill(sheet, "Restart", Kit::kBottom, {kOldRestartX, kOldPillRowY}, kOldRestartSize,
                                     TrLater("PLAY AGAIN"), ev.UI_RESTART, "icon_restart");
  art.m_ButtonRestartAtGameOver = restart->gameObject();
  DailyButtons::Build(kit, sheet, Kit::kBottom, {kOldDailyX, kOldPillRowY}, kOldDailySize, dailySwitch);
  kit.Round(sheet, "Rate", Kit::kBottom, {-kOldRoundPitch, kOldRoundRowY}, kOldRoundButton, "icon_rate", ev.UI_RATE);
  kit.Round(sheet, "Share", Kit::kBottom, {0, kOldRoundRowY}, kOldRoundButton, "icon_share", ev.UI_SHARE);
  kit.Round(sheet, "LeaderBoard", Kit::kBottom, {kOldRoundPitch, kOldRoundRowY}, kOldRoundButton, "icon_leaderboard",
            ev.UI_LEADER_BOARD);
  keys.m_Confirm.push_back(restart);
}

}  // namespace app
