#include "app/scenes/GamePanels.h"

#include <string>
#include <string_view>

#include "app/art/InterfaceArt.h"
#include "app/art/TileArt.h"
#include "app/art/TilePalette.h"
#include "app/scenes/GameScene.h"
#include "board/BoardData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/LeaderboardController.h"
#include "ui/LessonController.h"
#include "ui/PanelAppear.h"
#include "ui/PotraitUI.h"
#include "ui/ShareController.h"
#include "ui/UIController.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Over the end-of-game screens (front canvas 50) and the still copy of the final board,
// whose tiles are drawn at 110 and 111.
constexpr int kPanelsCanvasOrder = 120;

constexpr Color kGold = Color::FromRgb(0xFCC113);
constexpr Color kWhite = Color::White();
constexpr Color kSoft = Color::FromRgb(0xB8C2EA);
constexpr Color kOverlay = Color(0.03f, 0.04f, 0.10f, 0.68f);
constexpr Color kLessonOverlay = Color(0.03f, 0.04f, 0.10f, 0.80f);

const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1.0f};
const Vector2 kTopRight{1.0f, 1.0f};
const Vector2 kBottom{0.5f, 0.0f};

// The leaderboard's lines, in reference pixels.
constexpr float kRowHeight = 46.0f;
constexpr float kFirstRowY = 144.0f;
// Column centres of the leaderboard's lines, from the card's centre.
constexpr float kRankX = -166.0f;
constexpr float kScoreX = -82.0f;
constexpr float kNumberX = 20.0f;
constexpr float kDateX = 122.0f;

// The pieces the panels are made of, in the look of the rest of the interface.
class Pieces {
 public:
  explicit Pieces(const GameInterface::SpriteLookup& sprites) : m_Sprites(sprites) {}

  static GameObject* Stretch(const char* name, GameObject* parent, Vector2 anchorMin = {0, 0},
                             Vector2 anchorMax = {1, 1}, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    GameObject* g = GameObject::Create(name, parent->transform());
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsets(offsetMin, offsetMax);
    return g;
  }

  static GameObject* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre, Vector2 size) {
    const Vector2 half = size * 0.5f;
    return Stretch(name, parent, anchor, anchor, centre - half, centre + half);
  }

  engine::UIImage* Image(GameObject* g, std::string_view sprite, const Color& color, bool raycast) const {
    auto* image = g->AddComponent<engine::UIImage>();
    image->SetSprite(m_Sprites ? m_Sprites(sprite) : nullptr);
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    if (image->sprite() && image->sprite()->HasBorder()) {
      image->SetType(engine::UIImage::Type::Sliced);
      image->SetBorderScale(art::InterfaceArt::kScale);
    }
    return image;
  }

  static engine::TextLabel* Caption(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre,
                                    Vector2 size, const std::string& text, float fontSize, const Color& color,
                                    bool bold = true) {
    auto* label = Box(name, parent, anchor, centre, size)->AddComponent<engine::TextLabel>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetFitWidth(true);
    return label;
  }

  GameObject* Icon(GameObject* parent, const char* name, std::string_view sprite, float side, const Color& color,
                   Vector2 centre = {}) const {
    GameObject* g = Box(name, parent, kCentre, centre, {side, side});
    Image(g, sprite, color, false)->SetPreserveAspect(true);
    return g;
  }

  // A round button with a white icon, or a label where there is no icon.
  engine::Button* Round(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre, float diameter,
                        std::string_view icon, const std::string& label = {}) const {
    GameObject* g = Box(name, parent, anchor, centre, {diameter, diameter});
    Image(g, "round_button", kWhite, true)->SetPreserveAspect(true);
    auto* button = g->AddComponent<engine::Button>();
    if (!icon.empty()) Icon(g, "Icon", icon, diameter * 0.52f, kWhite);
    if (!label.empty()) Caption(g, "Label", kCentre, {0, 2}, {diameter, diameter * 0.7f}, label, diameter * 0.5f, kWhite);
    return button;
  }

  // A dark rounded card; raycast decides whether it keeps taps from what lies under it.
  GameObject* Card(GameObject* parent, const char* name, Vector2 centre, Vector2 size, bool raycast) const {
    GameObject* g = Box(name, parent, kCentre, centre, size);
    Image(g, "panel", kWhite, raycast);
    return g;
  }

  // A tile of the lesson's pictures, in the board's own face and number colours.
  void Tile(GameObject* parent, const char* name, Vector2 centre, std::int32_t number, float alpha = 1.0f) const {
    constexpr float kSide = 74.0f;
    const int look = art::TilePalette::LookIndex(number);
    GameObject* g = Box(name, parent, kCentre, centre, {kSide, kSide});
    Image(g, "tile_" + std::to_string(look + 1), kWhite.WithAlpha(alpha), false)->SetPreserveAspect(true);
    Color ink = kWhite;
    const board::BoardData* data = GameScene::boardData();
    if (data && look >= 0 && static_cast<std::size_t>(look) < data->colorNumbersInside.size())
      ink = data->colorNumbersInside[static_cast<std::size_t>(look)];
    Caption(g, "Number", kCentre, {0, kSide * art::TileArt::kLabelOffset}, {64, 54}, std::to_string(number), 40,
            ink.WithAlpha(alpha));
  }

 private:
  const GameInterface::SpriteLookup& m_Sprites;
};

GameObject* PanelsCanvas() {
  GameObject* g = GameObject::Create("Canvas Panels");
  g->AddComponent<engine::RectTransform>();
  g->AddComponent<engine::Canvas>()->SetSortingOrder(kPanelsCanvasOrder);
  return g;
}

// A panel over the whole screen that pops in: a backdrop that takes every tap that
// misses the panel's content (its button is the returned one), and the content's column.
GameObject* Panel(const Pieces& pieces, const char* name, GameObject* canvas, const Color& shade,
                  engine::Button*& backdrop, GameObject*& column) {
  GameObject* panel = Pieces::Stretch(name, canvas);
  GameObject* back = Pieces::Stretch("Backdrop", panel);
  pieces.Image(back, "overlay", shade, true);
  backdrop = back->AddComponent<engine::Button>();
  // Only the content pops in: the backdrop covers the whole screen from the first frame.
  column = Pieces::Stretch("Column", panel);
  column->AddComponent<ui::PotraitUI>();
  column->AddComponent<engine::CanvasGroup>();
  column->AddComponent<ui::PanelAppear>();
  return panel;
}

void BuildLeaderboard(const Pieces& pieces, GameObject* canvas, ui::LeaderboardController& board,
                      ui::KeyboardShortcuts& keys) {
  engine::Button* backdrop = nullptr;
  GameObject* column = nullptr;
  GameObject* panel = Panel(pieces, "Leaderboard", canvas, kOverlay, backdrop, column);
  board.m_Panel = panel;
  // A tap beside the card closes the panel.
  backdrop->AddListener([&board] { board.Hide(); });

  GameObject* card = pieces.Card(column, "Card", {0, 0}, {470, 720}, true);
  pieces.Icon(card, "Crown", "icon_crown", 54, kGold, {0, 300});
  Pieces::Caption(card, "Title", kTop, {0, -118}, {380, 56}, "BEST GAMES", 44, kWhite);
  engine::Button* close = pieces.Round(card, "Close", kTopRight, {-44, -44}, 64, "icon_close");
  close->AddListener([&board] { board.Hide(); });
  keys.m_Escape.push_back(close);
  keys.m_Confirm.push_back(close);

  const float headerY = kFirstRowY + kRowHeight;
  Pieces::Caption(card, "Rank", kCentre, {kRankX, headerY}, {40, 24}, "#", 20, kSoft);
  Pieces::Caption(card, "Score", kCentre, {kScoreX, headerY}, {120, 24}, "SCORE", 20, kSoft);
  Pieces::Caption(card, "Number", kCentre, {kNumberX, headerY}, {90, 24}, "TOP TILE", 20, kSoft);
  Pieces::Caption(card, "Date", kCentre, {kDateX, headerY}, {110, 24}, "DATE", 20, kSoft);
  for (std::size_t i = 0; i < persistence::BestGames::kLimit; ++i) {
    const float y = kFirstRowY - kRowHeight * static_cast<float>(i);
    ui::LeaderboardController::Row row;
    row.root = Pieces::Stretch(("Line" + std::to_string(i + 1)).c_str(), card);
    if (i % 2 == 0) pieces.Image(Pieces::Box("Stripe", row.root, kCentre, {0, y}, {384, kRowHeight - 4}), "chip",
                                 kWhite.WithAlpha(0.35f), false);
    Pieces::Caption(row.root, "Rank", kCentre, {kRankX, y}, {40, 30}, std::to_string(i + 1), 24, kSoft);
    row.score = Pieces::Caption(row.root, "Score", kCentre, {kScoreX, y}, {120, 32}, "0", 28, kGold);
    row.bestNumber = Pieces::Caption(row.root, "Number", kCentre, {kNumberX, y}, {90, 32}, "0", 28, kWhite);
    row.date = Pieces::Caption(row.root, "Date", kCentre, {kDateX, y}, {110, 28}, "", 20, kSoft, false);
    board.m_Rows.push_back(row);
  }
  board.m_Empty = Pieces::Caption(card, "Empty", kCentre, {0, 10}, {400, 90},
                                  "No games yet.\nYour best games will be listed here.", 26, kSoft, false)
                      ->gameObject();
  panel->SetActive(false);
}

// One card of the lesson: its number, a title, a picture and a line of text.
GameObject* LessonStep(const Pieces& pieces, GameObject* column, const char* name, int number, int count,
                       const std::string& title, const std::string& text) {
  GameObject* card = pieces.Card(column, name, {0, 20}, {470, 500}, false);
  Pieces::Caption(card, "Step", kTop, {0, -50}, {200, 28},
                  "STEP " + std::to_string(number) + " OF " + std::to_string(count), 22, kSoft);
  Pieces::Caption(card, "Title", kTop, {0, -100}, {410, 56}, title, 42, kGold);
  Pieces::Caption(card, "Text", kCentre, {0, -100}, {370, 110}, text, 28, kWhite, false);
  Pieces::Caption(card, "Hint", kBottom, {0, 44}, {300, 28}, "Tap to go on", 22, kSoft, false);
  return card;
}

void BuildLesson(const Pieces& pieces, GameObject* canvas, ui::LessonController& lesson,
                 ui::KeyboardShortcuts& keys) {
  engine::Button* next = nullptr;
  GameObject* column = nullptr;
  GameObject* panel = Panel(pieces, "Lesson", canvas, kLessonOverlay, next, column);
  lesson.m_Lesson = panel;
  // The cards take no taps: the whole screen is the backdrop's button, so every tap
  // goes on and none reaches the board.
  next->AddListener([&lesson] { lesson.Next(); });
  keys.m_Confirm.push_back(next);

  GameObject* merge = LessonStep(pieces, column, "Merge", 1, 3, "MERGE",
                                 "Tap two or more equal numbers\nthat touch to merge them.");
  pieces.Tile(merge, "A", {-150, 0}, 2);
  pieces.Tile(merge, "B", {-72, 0}, 2);
  pieces.Tile(merge, "C", {-72, 78}, 2);
  Pieces::Caption(merge, "Arrow", kCentre, {26, 39}, {80, 60}, "\xE2\x86\x92", 56, kSoft);
  pieces.Tile(merge, "D", {124, 39}, 3);

  GameObject* clear = LessonStep(pieces, column, "Clear", 2, 3, "NEW HIGH",
                                 "A new highest number clears\nthe smallest from the board.");
  pieces.Tile(clear, "High", {-120, 39}, 8);
  Pieces::Caption(clear, "Arrow", kCentre, {-20, 39}, {80, 60}, "\xE2\x86\x92", 56, kSoft);
  pieces.Tile(clear, "A", {70, 39}, 1, 0.3f);
  pieces.Tile(clear, "B", {148, 39}, 1, 0.3f);

  GameObject* stars = LessonStep(pieces, column, "Stars", 3, 3, "STARS",
                                 "Reach the goal to earn stars.\nThe hammer spends them\nto break any tile.");
  GameObject* goal = Pieces::Box("Goal", stars, kCentre, {-124, 39}, {130, 56});
  pieces.Image(goal, "chip", kWhite, false);
  Pieces::Caption(goal, "Label", kCentre, {0, 2}, {110, 40}, "Goal 8", 28, kGold);
  pieces.Icon(stars, "Star", "star_coin", 74, kWhite, {6, 39});
  GameObject* hammer = Pieces::Box("Hammer", stars, kCentre, {128, 39}, {84, 84});
  pieces.Image(hammer, "round_button", kWhite, false)->SetPreserveAspect(true);
  pieces.Icon(hammer, "Icon", "icon_break", 44, kWhite);
  lesson.m_Steps = {merge, clear, stars};

  engine::Button* skip = pieces.Round(column, "Skip", kTopRight, {-60, -60}, 78, "icon_close");
  skip->AddListener([&lesson] { lesson.Skip(); });
  keys.m_Escape.push_back(skip);
  panel->SetActive(false);
}

}  // namespace

GamePanels::Parts GamePanels::Build(const GameInterface::Parts& interface, const GameInterface::SpriteLookup& sprites) {
  const Pieces pieces(sprites);
  Parts parts;
  parts.leaderboardObject = GameObject::Create("LeaderboardController");
  parts.leaderboard = parts.leaderboardObject->AddComponent<ui::LeaderboardController>();
  parts.shareObject = GameObject::Create("ShareController");
  parts.share = parts.shareObject->AddComponent<ui::ShareController>();
  parts.lessonObject = GameObject::Create("LessonController");
  parts.lesson = parts.lessonObject->AddComponent<ui::LessonController>();

  ui::KeyboardShortcuts& keys = *interface.keyboard;
  GameObject* canvas = PanelsCanvas();
  BuildLeaderboard(pieces, canvas, *parts.leaderboard, keys);
  BuildLesson(pieces, canvas, *parts.lesson, keys);

  if (GameObject* card = interface.ui->m_Pause ? interface.ui->m_Pause->FindChild("Card") : nullptr) {
    ui::LessonController& lesson = *parts.lesson;
    pieces.Round(card, "Help", kTopRight, {-52, -52}, 66, {}, "?")->AddListener([&lesson] { lesson.Show(); });
  }
  return parts;
}

void GamePanels::AttachControllers(const Parts& parts, engine::GameObject& hub) {
  for (GameObject* controller : {parts.leaderboardObject, parts.shareObject, parts.lessonObject})
    if (controller) controller->transform()->SetParent(hub.transform(), false);
}

}  // namespace app
