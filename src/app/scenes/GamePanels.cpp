#include "app/scenes/GamePanels.h"

#include <initializer_list>
#include <string>

#include "app/art/TileArt.h"
#include "app/art/TilePalette.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/InterfaceKit.h"
#include "board/BoardData.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/lang/TextFormat.h"
#include "engine/lang/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "services/LeaderboardClient.h"
#include "ui/DailyResultController.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/LeaderboardController.h"
#include "ui/LessonController.h"
#include "ui/PanelAppear.h"
#include "ui/ReplayController.h"
#include "ui/ShareController.h"
#include "ui/StatsController.h"
#include "ui/UIController.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TrLater;
using engine::Vector2;
using Kit = InterfaceKit;

// Over the end-of-game screens (front canvas 50) and the still copy of the final board,
// whose tiles are drawn at 110 and 111.
constexpr int kPanelsCanvasOrder = 120;

constexpr Color kLessonOverlay = Color(0.03f, 0.04f, 0.10f, 0.80f);

// The leaderboard's lines, in reference pixels.
constexpr float kRowHeight = 46.0f;
constexpr float kFirstRowY = 144.0f;
// Column centres of the leaderboard's lines, from the card's centre.
constexpr float kRankX = -166.0f;
constexpr float kScoreX = -82.0f;
constexpr float kNumberX = 20.0f;
constexpr float kDateX = 122.0f;
constexpr float kPlayX = 184.0f;

// A column's heading, in the row over the leaderboard's first line.
struct ColumnHeading {
  const char* name;
  float x;
  float width;
  const char* text;
};

void ColumnHeadings(GameObject* parent, std::initializer_list<ColumnHeading> headings) {
  for (const ColumnHeading& h : headings)
    Kit::Caption(parent, h.name, Kit::kCentre, {h.x, kFirstRowY + kRowHeight}, {h.width, 24}, h.text, 20, Kit::kSoft);
}

// A round button with a label where the kit's has an icon.
engine::Button* LabelledRound(const Kit& kit, GameObject* parent, const char* name, Vector2 anchor, Vector2 centre,
                              float diameter, const std::string& label) {
  engine::Button* button = kit.Round(parent, name, anchor, centre, diameter, {}, nullptr);
  Kit::Caption(button->gameObject(), "Label", Kit::kCentre, {0, 2}, {diameter, diameter * 0.7f}, label, diameter * 0.5f,
               Kit::kWhite);
  return button;
}

// A tile of the lesson's pictures, in the board's own face and number colours.
void LessonTile(const Kit& kit, GameObject* parent, const char* name, Vector2 centre, std::int32_t number,
                float alpha = 1.0f) {
  constexpr float kSide = 74.0f;
  const int look = art::TilePalette::LookIndex(number);
  GameObject* g = Kit::Box(name, parent, Kit::kCentre, centre, {kSide, kSide});
  kit.Image(g, "tile_" + std::to_string(look + 1), Kit::kWhite.WithAlpha(alpha), false)->SetPreserveAspect(true);
  Color ink = Kit::kWhite;
  const board::BoardData* data = GameScene::boardData();
  if (data && look >= 0 && static_cast<std::size_t>(look) < data->colorNumbersInside.size())
    ink = data->colorNumbersInside[static_cast<std::size_t>(look)];
  Kit::Caption(g, "Number", Kit::kCentre, {0, kSide * art::TileArt::kLabelOffset}, {64, 54}, std::to_string(number), 40,
               ink.WithAlpha(alpha));
}

// A panel over the whole screen that pops in: a backdrop that takes every tap that
// misses the panel's content (its button is the returned one), and the content's column.
GameObject* Panel(const Kit& kit, const char* name, GameObject* canvas, const Color& shade, engine::Button*& backdrop,
                  GameObject*& column) {
  GameObject* panel = Kit::Stretch(name, canvas);
  GameObject* back = Kit::Stretch("Backdrop", panel);
  kit.Image(back, "overlay", shade, true);
  backdrop = back->AddComponent<engine::Button>();
  // Only the content pops in: the backdrop covers the whole screen from the first frame.
  column = Kit::Column(panel);
  column->AddComponent<engine::CanvasGroup>();
  column->AddComponent<ui::PanelAppear>();
  return panel;
}

// Everyone's board of the day: a line for each of the top games, the player's own line
// under them, and the tabs that switch between it and the player's own best games.
void BuildEveryone(const Kit& kit, GameObject* card, ui::LeaderboardController& board) {
  constexpr float kLineHeight = 40.0f;
  constexpr float kNameX = -62.0f;
  constexpr float kEveryoneScoreX = 70.0f;
  constexpr float kTileX = 152.0f;
  const auto line = [&](GameObject* parent, const char* name, float y, const Color& ink) {
    ui::LeaderboardController::EveryoneRow row;
    row.root = Kit::Stretch(name, parent);
    row.rank = Kit::Caption(row.root, "Rank", Kit::kCentre, {kRankX, y}, {48, 30}, "0", 22, Kit::kSoft);
    row.name = Kit::Caption(row.root, "Name", Kit::kCentre, {kNameX, y}, {170, 30}, "", 22, ink, false);
    row.score = Kit::Caption(row.root, "Score", Kit::kCentre, {kEveryoneScoreX, y}, {90, 30}, "0", 24, Kit::kGold);
    row.topTile = Kit::Caption(row.root, "Tile", Kit::kCentre, {kTileX, y}, {80, 30}, "0", 24, Kit::kWhite);
    return row;
  };
  GameObject* everyone = Kit::Stretch("Everyone", card);
  board.m_Everyone = everyone;
  ColumnHeadings(everyone, {{"Rank", kRankX, 48, "#"},
                            {"Name", kNameX, 170, TrLater("NAME")},
                            {"Score", kEveryoneScoreX, 90, TrLater("SCORE")},
                            {"Tile", kTileX, 80, TrLater("TILE")}});
  for (int i = 0; i < services::LeaderboardClient::kTopLines; ++i) {
    const float y = kFirstRowY - kLineHeight * static_cast<float>(i);
    GameObject* stripe = Kit::Stretch(("Line" + std::to_string(i + 1)).c_str(), everyone);
    if (i % 2 == 0)
      kit.Image(Kit::Box("Stripe", stripe, Kit::kCentre, {0, y}, {384, kLineHeight - 4}), "chip",
                Kit::kWhite.WithAlpha(0.35f), false);
    ui::LeaderboardController::EveryoneRow row = line(stripe, "Entry", y, Kit::kWhite);
    row.root = stripe;
    board.m_EveryoneRows.push_back(row);
  }
  const float ownY = kFirstRowY - kLineHeight * static_cast<float>(services::LeaderboardClient::kTopLines) - 14.0f;
  board.m_Own = line(everyone, "Own", ownY, Kit::kGold);
  kit.Image(Kit::Box("Frame", board.m_Own.root, Kit::kCentre, {0, ownY}, {384, kLineHeight}), "chip",
            Kit::kGold.WithAlpha(0.25f), false);
  board.m_Status = Kit::Caption(everyone, "Status", Kit::kCentre, {0, 10}, {380, 90}, "", 26, Kit::kSoft, false);

  ui::LeaderboardController* const list = &board;
  constexpr Vector2 kTab{188, 44};
  const auto tab = [&](const char* name, float x, const char* label, ui::LeaderboardController::Tab which) {
    GameObject* mark = Kit::Box((std::string(name) + "Mark").c_str(), card, Kit::kBottom, {x, 44}, kTab);
    kit.Image(mark, "chip", Kit::kGold.WithAlpha(0.35f), false);
    engine::Button* button = Kit::TextButton(card, name, Kit::kBottom, {x, 44}, kTab, label, nullptr);
    button->AddListener([list, which] { list->ShowTab(which); });
    return mark;
  };
  // Translators: the tab of the player's own best games; the tab holds about 15 letters.
  board.m_MineMark = tab("TabMine", -98, TrLater("Your best"), ui::LeaderboardController::Tab::Mine);
  // Translators: the tab of everyone's best games of the day; the tab holds about 15 letters.
  board.m_EveryoneMark = tab("TabEveryone", 98, TrLater("Today's top"), ui::LeaderboardController::Tab::Everyone);
}

void BuildLeaderboard(const Kit& kit, GameObject* canvas, ui::LeaderboardController& board,
                      ui::KeyboardShortcuts& keys) {
  ui::LeaderboardController* const list = &board;
  engine::Button* backdrop = nullptr;
  GameObject* column = nullptr;
  GameObject* panel = Panel(kit, "Leaderboard", canvas, Kit::kOverlay, backdrop, column);
  board.m_Panel = panel;
  // A tap beside the card closes the panel.
  backdrop->AddListener([&board] { board.Hide(); });

  GameObject* card = kit.Card(column, "Card", {0, 0}, {470, 720}, true);
  kit.Icon(card, "Crown", "icon_crown", 54, Kit::kGold, {0, 300});
  Kit::Caption(card, "Title", Kit::kTop, {0, -118}, {380, 56}, TrLater("BEST GAMES"), 44, Kit::kWhite);
  engine::Button* close = kit.Round(card, "Close", Kit::kTopRight, {-44, -44}, 64, "icon_close", nullptr);
  close->AddListener([&board] { board.Hide(); });
  keys.m_Escape.push_back(close);
  keys.m_Confirm.push_back(close);

  // Each tab's contents; only the one on show is on.
  GameObject* mine = Kit::Stretch("Mine", card);
  board.m_Mine = mine;
  ColumnHeadings(mine, {{"Rank", kRankX, 40, "#"},
                        {"Score", kScoreX, 120, TrLater("SCORE")},
                        {"Number", kNumberX, 90, TrLater("TOP TILE")},
                        {"Date", kDateX, 110, TrLater("DATE")}});
  for (std::size_t i = 0; i < persistence::BestGames::kLimit; ++i) {
    const float y = kFirstRowY - kRowHeight * static_cast<float>(i);
    ui::LeaderboardController::Row row;
    row.root = Kit::Stretch(("Line" + std::to_string(i + 1)).c_str(), mine);
    if (i % 2 == 0)
      kit.Image(Kit::Box("Stripe", row.root, Kit::kCentre, {0, y}, {384, kRowHeight - 4}), "chip",
                Kit::kWhite.WithAlpha(0.35f), false);
    Kit::Caption(row.root, "Rank", Kit::kCentre, {kRankX, y}, {40, 30}, std::to_string(i + 1), 24, Kit::kSoft);
    row.score = Kit::Caption(row.root, "Score", Kit::kCentre, {kScoreX, y}, {120, 32}, "0", 28, Kit::kGold);
    row.bestNumber = Kit::Caption(row.root, "Number", Kit::kCentre, {kNumberX, y}, {90, 32}, "0", 28, Kit::kWhite);
    row.date = Kit::Caption(row.root, "Date", Kit::kCentre, {kDateX, y}, {110, 28}, "", 20, Kit::kSoft, false);
    // The whole line is the button that plays its game back; the mark shows it can.
    row.playMark = Kit::Caption(row.root, "Mark", Kit::kCentre, {kPlayX, y}, {24, 28}, "\xE2\x96\xB6", 18, Kit::kGold)
                       ->gameObject();
    GameObject* hit = Kit::Box("Play", row.root, Kit::kCentre, {0, y}, {384, kRowHeight - 4});
    kit.Image(hit, "chip", Color::Clear(), true);
    row.play = Kit::Raises(hit, nullptr);
    row.play->AddListener([list, i] { list->PlayBack(i); });
    board.m_Rows.push_back(row);
  }
  board.m_Empty = Kit::Caption(mine, "Empty", Kit::kCentre, {0, 10}, {380, 90},
                               TrLater("No games yet.\nYour best games will be listed here."), 26, Kit::kSoft, false)
                      ->gameObject();
  BuildEveryone(kit, card, board);
  panel->SetActive(false);
}

// The playback of a kept game, over the list: a board of the configured size on a card.
void BuildReplay(const Kit& kit, GameObject* canvas, ui::ReplayController& replay, ui::KeyboardShortcuts& keys) {
  engine::Button* backdrop = nullptr;
  GameObject* column = nullptr;
  GameObject* panel = Panel(kit, "Replay", canvas, Kit::kOverlay, backdrop, column);
  replay.m_Panel = panel;
  backdrop->AddListener([&replay] { replay.Close(); });

  GameObject* card = kit.Card(column, "Card", {0, 0}, {470, 620}, true);
  Kit::Caption(card, "Title", Kit::kTop, {0, -56}, {300, 56}, TrLater("REPLAY"), 44, Kit::kWhite);
  replay.m_Caption = Kit::Caption(card, "Caption", Kit::kTop, {0, -110}, {380, 32}, "", 24, Kit::kSoft, false);
  engine::Button* close = kit.Round(card, "Close", Kit::kTopRight, {-44, -44}, 64, "icon_close", nullptr);
  close->AddListener([&replay] { replay.Close(); });
  // Ahead of the list's own close: Escape closes the playback first.
  keys.m_Escape.insert(keys.m_Escape.begin(), close);

  const board::BoardData* data = GameScene::boardData();
  const std::int32_t size = data ? data->size : 0;
  replay.m_Size = size;
  constexpr float kBoardSide = 410.0f;
  const float cell = size > 0 ? kBoardSide / static_cast<float>(size) : 0.0f;
  const float tile = cell * (data ? data->tileGridRatio : 1.0f);
  GameObject* grid = Kit::Box("Board", card, Kit::kCentre, {0, -60}, {kBoardSide, kBoardSide});
  for (std::int32_t row = 0; row < size; ++row) {
    for (std::int32_t col = 0; col < size; ++col) {
      const Vector2 centre{cell * (static_cast<float>(col) + 0.5f) - kBoardSide / 2.0f,
                           cell * (static_cast<float>(row) + 0.5f) - kBoardSide / 2.0f};
      GameObject* g = Kit::Box("Cell", grid, Kit::kCentre, centre, {tile, tile});
      ui::ReplayController::Cell view;
      view.face = kit.Image(g, "tile_1", Kit::kWhite, false);
      view.face->SetPreserveAspect(true);
      view.number = Kit::Caption(g, "Number", Kit::kCentre, {0, tile * art::TileArt::kLabelOffset},
                                 {tile * 0.9f, tile * 0.7f}, "", tile * 0.54f, Kit::kWhite);
      replay.m_Cells.push_back(view);
    }
  }
  panel->SetActive(false);
}

// The stats card: the numbers on chips, a bar for each of the highest top tiles reached
// and a dotted line of the last scores, all drawn from the interface's own sprites.
void BuildStats(const Kit& kit, GameObject* canvas, ui::StatsController& stats, ui::KeyboardShortcuts& keys) {
  engine::Button* backdrop = nullptr;
  GameObject* column = nullptr;
  GameObject* panel = Panel(kit, "Stats", canvas, Kit::kOverlay, backdrop, column);
  stats.m_Panel = panel;
  backdrop->AddListener([&stats] { stats.Hide(); });

  constexpr Vector2 kCard{470, 780};
  GameObject* cardBack = kit.Card(column, "Card", {0, 0}, kCard, true);
  stats.m_Card = cardBack->GetComponent<engine::RectTransform>();
  stats.m_CardSize = kCard;
  // The part of the card's foot kept for the name's line: without the line the card ends
  // that much sooner, a little below the line of scores.
  stats.m_NameRoom = 22.0f;
  // The contents at the card's full height, hung from its top, so that the card can end
  // sooner without moving them.
  GameObject* card = Kit::Box("Body", cardBack, Kit::kTop, {0, -kCard.y / 2.0f}, kCard);
  kit.Icon(card, "Chart", "icon_chart", 54, Kit::kGold, {0, 340});
  Kit::Caption(card, "Title", Kit::kTop, {0, -108}, {380, 56}, TrLater("STATS"), 44, Kit::kWhite);
  engine::Button* close = kit.Round(card, "Close", Kit::kTopRight, {-44, -44}, 64, "icon_close", nullptr);
  close->AddListener([&stats] { stats.Hide(); });
  keys.m_Escape.push_back(close);
  keys.m_Confirm.push_back(close);

  constexpr Vector2 kChip{128, 84};
  kit.Stat(card, "Games", Kit::kCentre, {-140, 196}, kChip, TrLater("GAMES"), stats.m_Games, 34);
  // The best score here, which the interface's "BEST" (the best number) is not.
  kit.Stat(card, "BestScore", Kit::kCentre, {0, 196}, kChip, "", stats.m_BestScore, 34)
      ->FindChild("Caption")
      ->GetComponent<engine::TextLabel>()
      ->SetTextMaker([] {
        // Translators: over the best score of all games, in the stats card.
        return engine::TrC("best score", "BEST");
      });
  kit.Stat(card, "Average", Kit::kCentre, {140, 196}, kChip, TrLater("AVG 30"), stats.m_Average, 34);
  kit.Stat(card, "Streak", Kit::kCentre, {-70, 102}, kChip, TrLater("STREAK"), stats.m_Streak, 34);
  kit.Stat(card, "BestStreak", Kit::kCentre, {70, 102}, kChip, TrLater("BEST STREAK"), stats.m_BestStreak, 34);

  GameObject* charts = Kit::Stretch("Charts", card);
  stats.m_Charts = charts;
  Kit::Caption(charts, "TopTiles", Kit::kCentre, {0, 38}, {380, 26}, TrLater("TOP TILES"), 20, Kit::kSoft);
  // Each bar's column: its count over the track and its tile under it.
  constexpr float kTrackHeight = 104.0f;
  const Vector2 barColumn{400.0f / static_cast<float>(ui::StatsController::kBars), kTrackHeight + 72.0f};
  stats.m_BarColumn = barColumn;
  stats.m_BarsY = -66.0f;
  stats.m_TrackHeight = kTrackHeight;
  for (std::size_t i = 0; i < ui::StatsController::kBars; ++i) {
    ui::StatsController::Bar bar;
    GameObject* column = Kit::Box(("Bar" + std::to_string(i + 1)).c_str(), charts, Kit::kCentre, {0, -66}, barColumn);
    bar.column = column->GetComponent<engine::RectTransform>();
    GameObject* track = Kit::Box("Track", column, Kit::kCentre, {0, 0}, {30, kTrackHeight});
    kit.Image(track, "chart_bar", Kit::kWhite.WithAlpha(0.12f), false);
    GameObject* fill = Kit::Stretch("Fill", track, {0, 0}, {1, 0});
    kit.Image(fill, "chart_bar", Kit::kGold, false);
    bar.fill = fill->GetComponent<engine::RectTransform>();
    bar.count = Kit::Caption(column, "Count", Kit::kTop, {0, -12}, {barColumn.x, 22}, "0", 18, Kit::kSoft, false);
    bar.tile = Kit::Caption(column, "Tile", Kit::kBottom, {0, 16}, {barColumn.x, 28}, "0", 24, Kit::kWhite);
    stats.m_Bars.push_back(bar);
  }

  Kit::Caption(charts, "LastScores", Kit::kCentre, {0, -172}, {380, 26}, TrLater("LAST 30 SCORES"), 20, Kit::kSoft);
  const Vector2 area{400, 100};
  GameObject* line = Kit::Box("Line", charts, Kit::kCentre, {0, -262}, area);
  kit.Image(Kit::Stretch("Base", line, {0, 0}, {1, 0}, {-8, -10}, {8, -6}), "chart_bar", Kit::kWhite.WithAlpha(0.12f),
            false);
  stats.m_LineArea = area;
  stats.m_MarkSide = 12.0f;
  stats.m_StepSide = 5.0f;
  const auto dot = [&](const char* name, const Color& colour) {
    GameObject* g = Kit::Stretch(name, line, {0, 0}, {0, 0});
    kit.Image(g, "chart_dot", colour, false);
    return g->GetComponent<engine::RectTransform>();
  };
  constexpr std::size_t kBetween = ui::StatsController::kLineSteps - 1;
  for (std::size_t i = 0; i + 1 < persistence::PlayerStats::kRecent; ++i)
    for (std::size_t step = 0; step < kBetween; ++step) stats.m_Steps.push_back(dot("Step", Kit::kSoft));
  for (std::size_t i = 0; i < persistence::PlayerStats::kRecent; ++i) stats.m_Marks.push_back(dot("Score", Kit::kGold));

  // The player's name on everyone's board, and the way to change it.
  GameObject* nameLine = Kit::Stretch("NameLine", card);
  stats.m_NameLine = nameLine;
  stats.m_Name = Kit::Caption(nameLine, "Name", Kit::kBottom, {-60, 38}, {250, 36}, "", 24, Kit::kGold, false);
  ui::StatsController* const statsCard = &stats;
  Kit::TextButton(nameLine, "Rename", Kit::kBottom, {140, 38}, {130, 44}, TrLater("Rename"), nullptr)
      ->AddListener([statsCard] { statsCard->Rename(); });
  stats.m_Empty = Kit::Caption(card, "Empty", Kit::kCentre, {0, -120}, {380, 90},
                               TrLater("No games yet.\nYour stats will be shown here."), 26, Kit::kSoft, false)
                      ->gameObject();
  panel->SetActive(false);
}

// The end of a daily game: its day and numbers on chips, whether it counted, and Share.
void BuildDailyResult(const Kit& kit, GameObject* canvas, ui::DailyResultController& result,
                      ui::KeyboardShortcuts& keys) {
  engine::Button* backdrop = nullptr;
  GameObject* column = nullptr;
  GameObject* panel = Panel(kit, "DailyResult", canvas, Kit::kOverlay, backdrop, column);
  result.m_Panel = panel;
  backdrop->AddListener([&result] { result.Hide(); });

  GameObject* card = kit.Card(column, "Card", {0, 0}, {470, 600}, true);
  kit.Icon(card, "Chart", "icon_crown", 54, Kit::kGold, {0, 250});
  Kit::Caption(card, "Title", Kit::kTop, {0, -108}, {380, 56}, TrLater("DAILY"), 44, Kit::kWhite);
  result.m_Day = Kit::Caption(card, "Day", Kit::kTop, {0, -156}, {380, 30}, "", 26, Kit::kSoft);
  engine::Button* close = kit.Round(card, "Close", Kit::kTopRight, {-44, -44}, 64, "icon_close", nullptr);
  close->AddListener([&result] { result.Hide(); });
  // Ahead of the end screen's own keys: Escape and Enter close the card first.
  keys.m_Escape.insert(keys.m_Escape.begin(), close);
  keys.m_Confirm.insert(keys.m_Confirm.begin(), close);

  constexpr Vector2 kChip{180, 84};
  kit.Stat(card, "TopTile", Kit::kCentre, {-98, 86}, kChip, TrLater("TOP TILE"), result.m_TopTile, 34);
  kit.Stat(card, "Score", Kit::kCentre, {98, 86}, kChip, TrLater("SCORE"), result.m_Score, 34);
  kit.Stat(card, "Moves", Kit::kCentre, {-98, -10}, kChip, TrLater("MOVES"), result.m_Moves, 34);
  kit.Stat(card, "Streak", Kit::kCentre, {98, -10}, kChip, TrLater("STREAK"), result.m_Streak, 34);
  result.m_Note = Kit::Caption(card, "Note", Kit::kCentre, {0, -84}, {400, 30}, "", 22, Kit::kSoft, false);
  kit.Pill(card, "Share", Kit::kCentre, {0, -178}, {280, 84}, TrLater("SHARE"), nullptr, "icon_share")
      ->AddListener([&result] { result.Share(); });
  panel->SetActive(false);
}

// One card of the lesson: its number, a title, a picture and a line of text.
GameObject* LessonStep(const Kit& kit, GameObject* column, const char* name, int number, int count,
                       const std::string& title, const std::string& text) {
  GameObject* card = kit.Card(column, name, {0, 20}, {470, 500}, false);
  Kit::Caption(card, "Step", Kit::kTop, {0, -50}, {200, 28}, "", 22, Kit::kSoft)->SetTextMaker([number, count] {
    return engine::FormatText(engine::Tr("STEP %d OF %d"), {std::to_string(number), std::to_string(count)});
  });
  Kit::Caption(card, "Title", Kit::kTop, {0, -100}, {410, 56}, title, 42, Kit::kGold);
  Kit::Caption(card, "Text", Kit::kCentre, {0, -100}, {370, 110}, text, 28, Kit::kWhite, false);
  Kit::Caption(card, "Hint", Kit::kBottom, {0, 44}, {300, 28}, TrLater("Tap to go on"), 22, Kit::kSoft, false);
  return card;
}

void BuildLesson(const Kit& kit, GameObject* canvas, ui::LessonController& lesson, ui::KeyboardShortcuts& keys) {
  engine::Button* next = nullptr;
  GameObject* column = nullptr;
  GameObject* panel = Panel(kit, "Lesson", canvas, kLessonOverlay, next, column);
  lesson.m_Lesson = panel;
  // The cards take no taps: the whole screen is the backdrop's button, so every tap
  // goes on and none reaches the board.
  next->AddListener([&lesson] { lesson.Next(); });
  keys.m_Confirm.push_back(next);

  GameObject* merge = LessonStep(kit, column, "Merge", 1, 3, TrLater("MERGE"),
                                 TrLater("Tap two or more equal numbers\nthat touch to merge them."));
  LessonTile(kit, merge, "A", {-150, 0}, 2);
  LessonTile(kit, merge, "B", {-72, 0}, 2);
  LessonTile(kit, merge, "C", {-72, 78}, 2);
  Kit::Caption(merge, "Arrow", Kit::kCentre, {26, 39}, {80, 60}, "\xE2\x86\x92", 56, Kit::kSoft);
  LessonTile(kit, merge, "D", {124, 39}, 3);

  // Translators: the title of the lesson card on a new highest number.
  GameObject* clear = LessonStep(kit, column, "Clear", 2, 3, TrLater("NEW HIGH"),
                                 TrLater("A new highest number clears\nthe smallest from the board."));
  LessonTile(kit, clear, "High", {-120, 39}, 8);
  Kit::Caption(clear, "Arrow", Kit::kCentre, {-20, 39}, {80, 60}, "\xE2\x86\x92", 56, Kit::kSoft);
  LessonTile(kit, clear, "A", {70, 39}, 1, 0.3f);
  LessonTile(kit, clear, "B", {148, 39}, 1, 0.3f);

  // Stars are paid when a game ends, by the highest number it reached.
  GameObject* stars = LessonStep(kit, column, "Stars", 3, 3, TrLater("STARS"),
                                 TrLater("Aim past the goal: at the end,\nthe highest number earns stars.\nThe hammer "
                                         "spends them\nto break any tile."));
  GameObject* goal = Kit::Box("Goal", stars, Kit::kCentre, {-124, 39}, {130, 56});
  kit.Image(goal, "chip", Kit::kWhite, false);
  lesson.m_GoalLabel = Kit::Caption(goal, "Label", Kit::kCentre, {0, 2}, {110, 40}, "Goal 0", 28, Kit::kGold);
  kit.Icon(stars, "Star", "star_coin", 74, Kit::kWhite, {6, 39});
  GameObject* hammer = Kit::Box("Hammer", stars, Kit::kCentre, {128, 39}, {84, 84});
  kit.Image(hammer, "round_button", Kit::kWhite, false)->SetPreserveAspect(true);
  kit.Icon(hammer, "Icon", "icon_break", 44, Kit::kWhite);
  lesson.m_Steps = {merge, clear, stars};

  // The sound button's corner, in either layout.
  const Vector2 corner{-GameInterface::kCornerInset, -GameInterface::kCornerInset};
  engine::Button* skip =
      kit.Round(column, "Skip", Kit::kTopRight, corner, GameInterface::kCornerButton, "icon_close", nullptr);
  Kit::Landscape(skip->gameObject(), Kit::Region::Right, Kit::kTopRight, corner);
  skip->AddListener([&lesson] { lesson.Skip(); });
  keys.m_Escape.push_back(skip);
  panel->SetActive(false);
}

}  // namespace

GamePanels::Parts GamePanels::Build(const GameInterface::Parts& interface, const GameInterface::SpriteLookup& sprites) {
  const Kit kit(sprites);
  Parts parts;
  parts.leaderboardObject = GameObject::Create("LeaderboardController");
  parts.leaderboard = parts.leaderboardObject->AddComponent<ui::LeaderboardController>();
  parts.shareObject = GameObject::Create("ShareController");
  parts.share = parts.shareObject->AddComponent<ui::ShareController>();
  parts.replayObject = GameObject::Create("ReplayController");
  parts.replay = parts.replayObject->AddComponent<ui::ReplayController>();
  parts.statsObject = GameObject::Create("StatsController");
  parts.stats = parts.statsObject->AddComponent<ui::StatsController>();
  parts.dailyResultObject = GameObject::Create("DailyResultController");
  parts.dailyResult = parts.dailyResultObject->AddComponent<ui::DailyResultController>();
  parts.lessonObject = GameObject::Create("LessonController");
  parts.lesson = parts.lessonObject->AddComponent<ui::LessonController>();

  ui::KeyboardShortcuts& keys = *interface.keyboard;
  GameObject* canvas = Kit::Canvas("Canvas Panels", kPanelsCanvasOrder);
  BuildLeaderboard(kit, canvas, *parts.leaderboard, keys);
  BuildReplay(kit, canvas, *parts.replay, keys);
  BuildStats(kit, canvas, *parts.stats, keys);
  BuildDailyResult(kit, canvas, *parts.dailyResult, keys);
  BuildLesson(kit, canvas, *parts.lesson, keys);

  if (GameObject* card = interface.ui->m_Pause ? interface.ui->m_Pause->FindChild("Card") : nullptr) {
    ui::LessonController& lesson = *parts.lesson;
    LabelledRound(kit, card, "Help", Kit::kTopRight, {-52, -52}, 66, "?")->AddListener([&lesson] { lesson.Show(); });
    ui::StatsController& stats = *parts.stats;
    kit.Round(card, "Stats", Kit::kTopLeft, {52, -52}, 66, "icon_chart", nullptr)->AddListener([&stats] {
      stats.Show();
    });
  }
  return parts;
}

void GamePanels::AttachControllers(const Parts& parts, engine::GameObject& hub) {
  for (GameObject* controller : {parts.leaderboardObject, parts.replayObject, parts.shareObject, parts.statsObject,
                                 parts.dailyResultObject, parts.lessonObject})
    if (controller) controller->transform()->SetParent(hub.transform(), false);
}

}  // namespace app
