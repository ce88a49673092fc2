#include "app/scenes/GameInterface.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/art/InterfaceArt.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIImage.h"
#include "framework/EventButton.h"
#include "framework/EventsList.h"
#include "ui/ArtNewController.h"
#include "ui/ArtOldController.h"
#include "ui/AutoFixUIController.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/PanelAppear.h"
#include "ui/PotraitUI.h"
#include "ui/SquareBoxUI.h"
#include "ui/TapGuard.h"
#include "ui/ToastController.h"
#include "ui/UIController.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Drawn under the board's tiles (sort orders from 0 up) and over them.
constexpr int kBackCanvasOrder = -20;
constexpr int kFrontCanvasOrder = 50;
// Over the front canvas and the still copy of the final board.
constexpr int kToastCanvasOrder = 200;

// The column the layout is authored in, in reference pixels.
constexpr float kColumnWidth = 540.0f;
// The board's slot is this much taller than wide, so that its width decides the square.
constexpr float kBoardSlotStretch = 1.2f;
// The frame around the still copy of the final board reaches this far past it.
constexpr float kFrameMargin = 14.0f;

constexpr Color kGold = Color::FromRgb(0xFCC113);
constexpr Color kInk = Color::FromRgb(0x3B2500);
constexpr Color kWhite = Color::White();
constexpr Color kSoft = Color::FromRgb(0xB8C2EA);
constexpr Color kOverlay = Color(0.03f, 0.04f, 0.10f, 0.68f);

const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1.0f};
const Vector2 kBottom{0.5f, 0.0f};
const Vector2 kTopLeft{0.0f, 1.0f};
const Vector2 kTopRight{1.0f, 1.0f};

enum class Style { Primary, Secondary };

// Space between a pill's edge and its content; the width of a bold capital per unit of
// font size, for centring a label beside its icon.
constexpr float kPillPadding = 26.0f;
constexpr float kCapitalWidth = 0.74f;

// The pieces of the interface, in its own look.
class Kit {
 public:
  Kit(const framework::EventsList& events, const GameInterface::SpriteLookup& sprites)
      : m_Events(events), m_Sprites(sprites) {}

  const framework::EventsList& events() const { return m_Events; }

  const engine::Sprite* Sprite(std::string_view name) const { return m_Sprites ? m_Sprites(name) : nullptr; }

  // An element stretched between two anchors of its parent, with pixel insets.
  static GameObject* Stretch(const char* name, GameObject* parent, Vector2 anchorMin = {0, 0},
                             Vector2 anchorMax = {1, 1}, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    GameObject* g = GameObject::Create(name, parent->transform());
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsets(offsetMin, offsetMax);
    return g;
  }

  // An element of a fixed size whose centre sits at a pixel offset from an anchor point.
  static GameObject* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre, Vector2 size) {
    const Vector2 half = size * 0.5f;
    return Stretch(name, parent, anchor, anchor, centre - half, centre + half);
  }

  engine::UIImage* Image(GameObject* g, std::string_view sprite, const Color& color, bool raycast = false) const {
    auto* image = g->AddComponent<engine::UIImage>();
    image->SetSprite(Sprite(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    if (image->sprite() && image->sprite()->HasBorder()) {
      image->SetType(engine::UIImage::Type::Sliced);
      image->SetBorderScale(app::art::InterfaceArt::kScale);
    }
    return image;
  }

  static engine::TextLabel* Text(GameObject* g, const std::string& text, float size, const Color& color,
                                 bool bold = true) {
    auto* label = g->AddComponent<engine::TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetFitWidth(true);
    return label;
  }

  static engine::TextLabel* Caption(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre,
                                    Vector2 size, const std::string& text, float fontSize, const Color& color,
                                    bool bold = true) {
    return Text(Box(name, parent, anchor, centre, size), text, fontSize, color, bold);
  }

  // A button raising event; with no event, one that only calls its listeners.
  static engine::Button* Raises(GameObject* g, const framework::EventObject* event) {
    auto* button = g->AddComponent<engine::Button>();
    if (event) g->AddComponent<framework::EventButton>(event);
    return button;
  }

  GameObject* Icon(GameObject* parent, const char* name, std::string_view sprite, float side, const Color& color,
                   Vector2 centre = {}) const {
    GameObject* g = Box(name, parent, kCentre, centre, {side, side});
    Image(g, sprite, color)->SetPreserveAspect(true);
    return g;
  }

  // A pill button with a label and an icon before it: gold with dark type for a panel's
  // main action, periwinkle with white type for the lesser choice.
  engine::Button* Pill(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre, Vector2 size,
                       const std::string& label, const framework::EventObject* event, std::string_view icon = {},
                       Style style = Style::Primary) const {
    GameObject* g = Box(name, parent, anchor, centre, size);
    const bool primary = style == Style::Primary;
    Image(g, primary ? "button" : "button_secondary", kWhite, true);
    engine::Button* button = Raises(g, event);
    const Color ink = primary ? kInk : kWhite;
    const float fontSize = size.y * 0.40f;
    const float room = size.x - 2.0f * kPillPadding;
    const float iconSide = icon.empty() ? 0.0f : size.y * 0.42f;
    const float gap = icon.empty() ? 0.0f : kPillPadding * 0.5f;
    // Icon and label are centred together; the label's width is estimated from its
    // letters (bold capitals), and the label shrinks to its box when it runs wider.
    const float textWidth = std::min(room - iconSide - gap, kCapitalWidth * fontSize * static_cast<float>(label.size()));
    const float left = -(iconSide + gap + textWidth) / 2.0f;
    const float lift = size.y * 0.04f;
    Caption(g, "Label", kCentre, {left + iconSide + gap + textWidth / 2.0f, lift}, {textWidth, size.y * 0.6f}, label,
            fontSize, ink);
    if (!icon.empty()) Icon(g, "Icon", icon, iconSide, ink, {left + iconSide / 2.0f, lift});
    return button;
  }

  // A round button with a white icon.
  engine::Button* Round(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre, float diameter,
                        std::string_view icon, const framework::EventObject* event) const {
    GameObject* g = Box(name, parent, anchor, centre, {diameter, diameter});
    Image(g, "round_button", kWhite, true)->SetPreserveAspect(true);
    engine::Button* button = Raises(g, event);
    if (!icon.empty()) Icon(g, "Icon", icon, diameter * 0.52f, kWhite);
    return button;
  }

  // A quiet text-only button.
  static engine::Button* TextButton(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre,
                                    Vector2 size, const std::string& label, const framework::EventObject* event) {
    GameObject* g = Box(name, parent, anchor, centre, size);
    auto* hit = g->AddComponent<engine::UIImage>();
    hit->SetColor(Color::Clear());
    engine::Button* button = Raises(g, event);
    Caption(g, "Label", kCentre, {}, size, label, size.y * 0.5f, kSoft);
    return button;
  }

  // A dark rounded card.
  GameObject* Card(GameObject* parent, const char* name, Vector2 centre, Vector2 size) const {
    GameObject* g = Box(name, parent, kCentre, centre, size);
    Image(g, "panel", kWhite, true);
    return g;
  }

  // A panel that is switched on and off: it arrives with a little pop and a fade.
  static GameObject* Panel(const char* name, GameObject* parent, float startScale = 0.86f) {
    GameObject* g = Stretch(name, parent);
    g->AddComponent<engine::CanvasGroup>();
    g->AddComponent<ui::PanelAppear>()->m_StartScale = startScale;
    return g;
  }

  // A small dark chip with a caption over a value.
  GameObject* Stat(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre, Vector2 size,
                   const std::string& caption, engine::TextLabel*& value, float valueSize) const {
    GameObject* g = Box(name, parent, anchor, centre, size);
    Image(g, "chip", kWhite);
    Caption(g, "Caption", kTop, {0.0f, -size.y * 0.24f}, {size.x - 24.0f, size.y * 0.26f}, caption,
            size.y * 0.21f, kSoft);
    value = Caption(g, "Value", kCentre, {0.0f, -size.y * 0.13f}, {size.x - 24.0f, size.y * 0.55f}, "0", valueSize,
                    kGold);
    return g;
  }

 private:
  const framework::EventsList& m_Events;
  const GameInterface::SpriteLookup& m_Sprites;
};

GameObject* BuildCanvas(const char* name, int order) {
  GameObject* g = GameObject::Create(name);
  g->AddComponent<engine::RectTransform>();
  g->AddComponent<engine::Canvas>()->SetSortingOrder(order);
  return g;
}

GameObject* Column(GameObject* canvas) {
  GameObject* column = Kit::Stretch("Column", canvas);
  column->AddComponent<ui::PotraitUI>();
  return column;
}

// The labels and buttons of play, around the board.
void BuildInGame(const Kit& kit, GameObject* column, ui::UIController& ui, ui::KeyboardShortcuts& keys) {
  const auto& ev = kit.events();
  GameObject* inGame = Kit::Stretch("InGameUI", column);
  ui.m_InGameUI = inGame;

  engine::Button* pause = kit.Round(inGame, "Pause", kTopLeft, {60, -60}, 78, "icon_pause", ev.UI_PAUSE);
  engine::Button* sound = kit.Round(inGame, "Sound", kTopRight, {-60, -60}, 78, {}, ev.UI_SOUND);
  ui.m_SoundOn = kit.Icon(sound->gameObject(), "SoundOn", "icon_sound_on", 42, kWhite);
  ui.m_SoundOff = kit.Icon(sound->gameObject(), "SoundOff", "icon_sound_off", 42, kWhite);

  GameObject* stars = Kit::Box("Stars", inGame, kTop, {0, -60}, {176, 58});
  kit.Image(stars, "chip", kWhite);
  kit.Icon(stars, "Icon", "star_coin", 46, kWhite, {-56, 0});
  ui.m_TextStar = Kit::Caption(stars, "Value", kCentre, {16, 1}, {104, 40}, "0", 34, kWhite);

  GameObject* best = Kit::Box("Best", inGame, kTop, {0, -168}, {200, 104});
  Kit::Caption(best, "Caption", kTop, {0, -16}, {180, 26}, "BEST", 22, kSoft);
  ui.m_TextBestNumber = Kit::Caption(best, "Value", kCentre, {0, -12}, {190, 70}, "0", 64, kGold);

  // The goal and the score flank the best number, level with its figure.
  GameObject* goal = Kit::Box("Goal", inGame, kTop, {-180, -180}, {140, 50});
  kit.Image(goal, "chip", kWhite);
  ui.m_TextGoal = Kit::Caption(goal, "Value", kCentre, {0, 1}, {116, 32}, "Goal 0", 26, kWhite);
  GameObject* score = Kit::Box("Score", inGame, kTop, {180, -168}, {150, 104});
  Kit::Caption(score, "Caption", kTop, {0, -16}, {140, 26}, "SCORE", 22, kSoft);
  ui.m_TextScore = Kit::Caption(score, "Value", kCentre, {0, -12}, {140, 46}, "0", 40, kWhite);

  // Over the rim at the top of the board's well, clear of the tiles and the labels.
  GameObject* hint = Kit::Box("BreakHint", inGame, kTop, {0, -246}, {330, 38});
  kit.Image(hint, "button", kWhite);
  Kit::Caption(hint, "Label", kCentre, {0, 1}, {296, 26}, "Tap a tile to break it", 22, kInk);
  ui.m_BreakHint = hint;

  engine::Button* undo = kit.Round(inGame, "SkillUndo", kBottom, {-92, 130}, 88, "icon_undo", ev.PLAY_UNDO);
  undo->gameObject()->AddComponent<engine::CanvasGroup>();
  GameObject* video = Kit::Box("Video", undo->gameObject(), kCentre, {32, -28}, {38, 38});
  kit.Image(video, "round_button", kGold)->SetPreserveAspect(true);
  kit.Icon(video, "Icon", "icon_video", 24, kInk);
  ui.m_BtnSkillUndo = undo;

  engine::Button* breakOne = kit.Round(inGame, "SkillBreak", kBottom, {92, 130}, 88, "icon_break", ev.PLAY_BREAK_ONE);
  breakOne->gameObject()->AddComponent<engine::CanvasGroup>();
  // While armed, a gold ring over the hammer; tapping it, as the hammer, cancels.
  GameObject* armed = Kit::Box("Armed", breakOne->gameObject(), kCentre, {}, {106, 106});
  kit.Image(armed, "countdown_ring", kGold, true)->SetPreserveAspect(true);
  engine::Button* cancel = Kit::Raises(armed, ev.PLAY_BREAK_ONE);
  ui.m_BreakArmed = armed;
  GameObject* cost = Kit::Box("Cost", breakOne->gameObject(), kCentre, {40, -28}, {80, 34});
  kit.Image(cost, "button", kWhite);
  kit.Icon(cost, "Icon", "icon_star", 20, kInk, {-18, 2});
  ui.m_SkillBreakValue = Kit::Caption(cost, "Value", kCentre, {12, 2}, {44, 26}, "0", 22, kInk);
  ui.m_BtnSkillBreak = breakOne;
  // While the stars fall short, a clear cover over the hammer answers a tap with the cost.
  GameObject* locked = Kit::Box("Locked", breakOne->gameObject(), kCentre, {}, {88, 88});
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
void BuildPlayArea(const Kit& kit, GameObject* column, ui::UIController& ui, const Vector2& centre, float side,
                   GameInterface::Parts& parts) {
  GameObject* playAreaUI = Kit::Stretch("PlayAreaUI", column);
  ui.m_PlayAreaUI = playAreaUI;
  const float inset = (kColumnWidth - side) / 2.0f / kColumnWidth;
  const float halfHeight = side * kBoardSlotStretch / 2.0f;
  GameObject* slot = Kit::Stretch("BoardSlot", playAreaUI, {inset, 0.5f}, {1.0f - inset, 0.5f},
                                  {0.0f, centre.y - halfHeight}, {0.0f, centre.y + halfHeight});
  GameObject* playArea = Kit::Stretch("PlayArea", slot);
  playArea->AddComponent<ui::SquareBoxUI>()->isSquareToSmaller = true;
  parts.playArea = playArea->AddComponent<engine::BoxCollider2D>();
  kit.Image(Kit::Stretch("Well", playArea, {0, 0}, {1, 1}, {-16, -16}, {16, 16}), "board_back", kWhite);
  GameObject* tap = Kit::Stretch("PlayClick", playArea);
  tap->AddComponent<engine::UIImage>()->SetColor(Color::Clear());
  parts.playClick = Kit::Raises(tap, kit.events().PLAY_CLICK);
}

void BuildPause(const Kit& kit, GameObject* column, ui::UIController& ui, ui::KeyboardShortcuts& keys) {
  const auto& ev = kit.events();
  GameObject* pause = Kit::Panel("Pause", column);
  ui.m_Pause = pause;
  GameObject* card = kit.Card(pause, "Card", {0, 10}, {440, 560});
  Kit::Caption(card, "Title", kTop, {0, -80}, {380, 70}, "PAUSED", 58, kWhite);
  engine::Button* resume = kit.Pill(card, "Resume", kCentre, {0, 80}, {320, 96}, "RESUME", ev.UI_RESUME, "icon_play");
  engine::Button* restart = kit.Pill(card, "Restart", kCentre, {0, -36}, {320, 96}, "RESTART", ev.UI_RESTART,
                                     "icon_restart", Style::Secondary);
  ui.m_ButtonRestartAtPause = restart->gameObject();
  kit.Round(card, "Rate", kCentre, {-112, -170}, 84, "icon_rate", ev.UI_RATE);
  kit.Round(card, "Share", kCentre, {0, -170}, 84, "icon_share", ev.UI_SHARE);
  kit.Round(card, "LeaderBoard", kCentre, {112, -170}, 84, "icon_leaderboard", ev.UI_LEADER_BOARD);
  keys.m_Escape.push_back(resume);
  keys.m_Confirm.push_back(resume);
}

// Restart on a played board asks first; it takes the pause panel's place.
void BuildConfirmRestart(const Kit& kit, GameObject* column, ui::UIController& ui, ui::KeyboardShortcuts& keys) {
  GameObject* panel = Kit::Panel("ConfirmRestart", column);
  ui.m_ConfirmRestart = panel;
  GameObject* card = kit.Card(panel, "Card", {0, 10}, {440, 420});
  Kit::Caption(card, "Question", kTop, {0, -112}, {360, 100}, "Start a new game?\nThis board will be lost.", 32,
               kWhite);
  engine::Button* yes = kit.Pill(card, "Yes", kCentre, {0, -22}, {300, 90}, "YES", nullptr, "icon_restart");
  yes->AddListener([&ui] { ui.ConfirmRestart(); });
  engine::Button* no = kit.Pill(card, "No", kCentre, {0, -128}, {300, 84}, "NO", nullptr, {}, Style::Secondary);
  no->AddListener([&ui] { ui.HideConfirmRestart(); });
  keys.m_Escape.insert(keys.m_Escape.begin(), no);
  keys.m_Confirm.insert(keys.m_Confirm.begin(), yes);
}

void BuildGetTarget(const Kit& kit, GameObject* column, ui::UIController& ui, ui::KeyboardShortcuts& keys) {
  GameObject* panel = Kit::Panel("GetTarget", column, 0.7f);
  ui.m_GetTarget = panel;
  GameObject* card = kit.Card(panel, "Card", {0, -10}, {450, 520});
  GameObject* ribbon = Kit::Box("Ribbon", card, kTop, {0, 0}, {400, 160});
  kit.Image(ribbon, "ribbon", kWhite)->SetPreserveAspect(true);
  Kit::Caption(ribbon, "Title", kCentre, {0, 12}, {260, 56}, "NEW GOAL!", 44, kWhite);
  GameObject* effect = Kit::Box("Congrats", card, kCentre, {0, 80}, {10, 10});
  auto* particles = effect->AddComponent<engine::ParticleEffect>();
  particles->SetSprite(kit.Sprite("particle"));
  particles->SetPalette({kGold, Color::FromRgb(0xFF7A59), Color::FromRgb(0x7CE3FF), Color::FromRgb(0xB388FF),
                         Color::FromRgb(0x8CF5A6)});
  particles->SetBurst(70, 3.4f, 0.16f, 1.5f);
  particles->SetGravity(-3.0f);
  ui.m_CongratParticle = particles;
  GameObject* glow = Kit::Box("Glow", card, kCentre, {0, 70}, {300, 300});
  kit.Image(glow, "glow", kGold.WithAlpha(0.55f))->SetPreserveAspect(true);
  GameObject* badge = Kit::Box("Badge", card, kCentre, {0, 70}, {156, 156});
  kit.Image(badge, "round_button", kGold)->SetPreserveAspect(true);
  ui.m_TextTarget = Kit::Caption(badge, "Value", kCentre, {0, 2}, {130, 100}, "0", 84, kInk);
  // Narrower than the card's face, so that a long goal shrinks inside its border.
  ui.m_TextNextTarget = Kit::Caption(card, "Message", kCentre, {0, -72}, {340, 92}, "", 30, kWhite, false);
  engine::Button* ok = kit.Pill(card, "Ok", kCentre, {0, -180}, {280, 92}, "GREAT!", kit.events().UI_NEW_TARGET_OK);
  keys.m_Confirm.push_back(ok);
}

// The countdown ring with the star inside it; returns the star.
GameObject* StarRing(const Kit& kit, GameObject* parent, Vector2 centre, float ringSide, float starSide,
                     ui::ArtController& art) {
  GameObject* ringBack = Kit::Box("RingBack", parent, kCentre, centre, {ringSide, ringSide});
  kit.Image(ringBack, "countdown_ring", kWhite.WithAlpha(0.14f))->SetPreserveAspect(true);
  GameObject* ring = Kit::Box("CountDown", parent, kCentre, centre, {ringSide, ringSide});
  engine::UIImage* fill = kit.Image(ring, "countdown_ring", kGold);
  fill->SetPreserveAspect(true);
  fill->SetType(engine::UIImage::Type::Filled);
  fill->SetFillMethod(engine::UIImage::FillMethod::Radial360);
  art.m_CountDown = fill;
  GameObject* star = Kit::Box("Star", parent, kCentre, centre, {starSide, starSide});
  kit.Image(star, "icon_star", kGold)->SetPreserveAspect(true);
  return star;
}

// The small gold tag under a score that is the new best.
GameObject* NewBestTag(const Kit& kit, GameObject* parent, Vector2 centre, float height) {
  const Vector2 size{height * 4.6f, height};
  GameObject* tag = Kit::Box("NewBestScore", parent, kTop, centre, size);
  kit.Image(tag, "button", kWhite);
  // Clear of the pill's round ends.
  Kit::Caption(tag, "Label", kCentre, {0, 1}, {size.x - height, height * 0.7f}, "NEW BEST", height * 0.6f, kInk);
  return tag;
}

engine::Button* MoreStarButtons(const Kit& kit, GameObject* parent, float y) {
  const auto& ev = kit.events();
  engine::Button* yes =
      kit.Pill(parent, "Yes", kCentre, {0, y}, {320, 96}, "GET THEM", ev.UI_MORE_STAR_YES, "icon_video");
  Kit::TextButton(parent, "No", kCentre, {0, y - 92}, {260, 56}, "No, thanks", ev.UI_MORE_STAR_NO);
  return yes;
}

void BuildNewArt(const Kit& kit, GameObject* column, ui::ArtNewController& art,
                 ui::KeyboardShortcuts& keys) {
  const auto& ev = kit.events();
  // The offer: the board is hidden, the star takes the screen.
  GameObject* offer = Kit::Panel("GetMoreStar", column, 0.8f);
  art.m_GetMoreStar = offer;
  Kit::Caption(offer, "Title", kCentre, {0, 300}, {460, 70}, "MORE STARS!", 58, kGold);
  GameObject* glow = Kit::Box("Glow", offer, kCentre, {0, 70}, {460, 460});
  kit.Image(glow, "glow", kGold.WithAlpha(0.35f))->SetPreserveAspect(true);
  GameObject* star = StarRing(kit, offer, {0, 70}, 330, 230, art);
  art.m_StarTrans = star->transform();
  art.m_TextGetStar = Kit::Caption(star, "Value", kCentre, {0, -8}, {120, 80}, "0", 66, kInk);
  Kit::Caption(offer, "Message", kCentre, {0, -140}, {440, 80}, "Watch a short video\nand get them again!", 30,
               kWhite, false);
  keys.m_Confirm.push_back(MoreStarButtons(kit, offer, -250));

  // The game-over screen frames the live final board.
  GameObject* gameOver = Kit::Panel("GameOver", column, 1.0f);
  gameOver->AddComponent<ui::TapGuard>();
  art.m_GameOver = gameOver;
  // The title and the ribbon stay clear of the trophy in the top-right corner.
  art.m_NormalLabel = Kit::Caption(gameOver, "Normal", kTop, {0, -66}, {330, 80}, "GAME OVER", 60, kWhite)->gameObject();
  GameObject* ribbon = Kit::Box("NewBest", gameOver, kTop, {0, -62}, {330, 104});
  kit.Image(ribbon, "badge_new_best", kWhite)->SetPreserveAspect(true);
  Kit::Caption(ribbon, "Label", kCentre, {0, 9}, {178, 40}, "NEW BEST!", 30, kWhite);
  art.m_BestLabel = ribbon;
  // One row of four between the title and the board, which fills the rest: the numbers,
  // then the scores, the game's tagged when it is the new best.
  const Vector2 stat{126, 84};
  kit.Stat(gameOver, "Score", kTop, {-198, -168}, stat, "TOP TILE", art.m_Score, 36);
  kit.Stat(gameOver, "Best", kTop, {-66, -168}, stat, "BEST", art.m_Best, 36);
  kit.Stat(gameOver, "GameScore", kTop, {66, -168}, stat, "SCORE", art.m_TextScoreGameOver, 36);
  art.m_NewBestScore = NewBestTag(kit, gameOver, {66, -228}, 30);
  kit.Stat(gameOver, "BestScore", kTop, {198, -168}, stat, "BEST SCORE", art.m_TextBestScoreGameOver, 36);
  engine::Button* restart =
      kit.Pill(gameOver, "Restart", kBottom, {0, 130}, {290, 84}, "PLAY AGAIN", ev.UI_RESTART, "icon_restart");
  art.m_ButtonRestartGameOver = restart->gameObject();
  kit.Round(gameOver, "Rate", kBottom, {-210, 130}, 70, "icon_rate", ev.UI_RATE);
  kit.Round(gameOver, "Share", kBottom, {210, 130}, 70, "icon_share", ev.UI_SHARE);
  kit.Round(gameOver, "LeaderBoard", kTopRight, {-60, -60}, 78, "icon_leaderboard", ev.UI_LEADER_BOARD);
  keys.m_Confirm.push_back(restart);
}

void BuildOldArt(const Kit& kit, GameObject* column, ui::ArtOldController& art, const Vector2& viewCentre,
                 float viewSide, ui::KeyboardShortcuts& keys) {
  const auto& ev = kit.events();
  // The offer opens over the board, under the overlay.
  GameObject* offer = Kit::Panel("GetMoreStar", column);
  art.m_GetMoreStar = offer;
  GameObject* card = kit.Card(offer, "Card", {0, 0}, {460, 660});
  Kit::Caption(card, "Title", kTop, {0, -64}, {380, 56}, "MORE STARS", 44, kGold);
  StarRing(kit, card, {0, 120}, 210, 124, art);
  art.m_TextGetStar = Kit::Caption(card, "Value", kCentre, {0, -22}, {200, 60}, "+0", 52, kGold);
  Kit::Caption(card, "Message", kCentre, {0, -74}, {400, 36}, "Watch a video to double them", 24, kWhite, false);
  keys.m_Confirm.push_back(MoreStarButtons(kit, card, -160));

  // The game-over screen: a card with the top tile above the still copy of the final
  // board and the buttons below it.
  GameObject* gameOver = Kit::Panel("GameOver", column);
  gameOver->AddComponent<ui::TapGuard>();
  art.m_GameOver = gameOver;
  const float viewTop = viewCentre.y + viewSide / 2.0f + kFrameMargin;
  const float viewBottom = viewCentre.y - viewSide / 2.0f - kFrameMargin;
  // Whole pixels, so that the card's slices meet without a seam.
  const float cardTop = std::round(viewTop + 206.0f);
  const float cardBottom = std::round(viewBottom - 220.0f);
  GameObject* sheet = kit.Card(gameOver, "Card", {viewCentre.x, (cardTop + cardBottom) / 2.0f}, {496, cardTop - cardBottom});
  art.m_NormalGameOver = Kit::Caption(sheet, "Normal", kTop, {0, -62}, {440, 70}, "GAME OVER", 54, kWhite)->gameObject();
  GameObject* ribbon = Kit::Box("NewBest", sheet, kTop, {0, -60}, {360, 114});
  kit.Image(ribbon, "badge_new_best", kWhite)->SetPreserveAspect(true);
  Kit::Caption(ribbon, "Label", kCentre, {0, 10}, {188, 42}, "NEW BEST!", 32, kWhite);
  art.m_NewBestGameOver = ribbon;
  // The top tile between the game's score and the best score.
  Kit::Caption(sheet, "Caption", kTop, {0, -118}, {150, 28}, "TOP TILE", 22, kSoft);
  art.m_TextNumberGameOver = Kit::Caption(sheet, "Number", kTop, {0, -162}, {150, 64}, "0", 60, kGold);
  Kit::Caption(sheet, "ScoreCaption", kTop, {-150, -118}, {124, 26}, "SCORE", 20, kSoft);
  art.m_TextScoreGameOver = Kit::Caption(sheet, "Score", kTop, {-150, -154}, {124, 44}, "0", 36, kWhite);
  art.m_NewBestScore = NewBestTag(kit, sheet, {-150, -192}, 26);
  Kit::Caption(sheet, "BestCaption", kTop, {150, -118}, {124, 26}, "BEST SCORE", 20, kSoft);
  art.m_TextBestScoreGameOver = Kit::Caption(sheet, "BestScore", kTop, {150, -154}, {124, 44}, "0", 36, kWhite);
  engine::Button* restart =
      kit.Pill(sheet, "Restart", kBottom, {0, 150}, {300, 84}, "PLAY AGAIN", ev.UI_RESTART, "icon_restart");
  art.m_ButtonRestartAtGameOver = restart->gameObject();
  kit.Round(sheet, "Rate", kBottom, {-110, 56}, 66, "icon_rate", ev.UI_RATE);
  kit.Round(sheet, "Share", kBottom, {0, 56}, 66, "icon_share", ev.UI_SHARE);
  kit.Round(sheet, "LeaderBoard", kBottom, {110, 56}, 66, "icon_leaderboard", ev.UI_LEADER_BOARD);
  keys.m_Confirm.push_back(restart);
}

// The still copy of the final board: a frame on the front canvas (the interface around
// the view) and the view itself, a square of the world whose tiles are drawn over the
// front canvas. The square is fixed in the world, like the live board, so the board
// controller can read it the moment the screen opens, before any layout has run.
void BuildBoardView(const Kit& kit, GameObject* column, ui::UIController& ui, const Vector2& worldCentre,
                    float worldSide, GameInterface::Parts& parts) {
  const float pixelsPerUnit = 1.0f / engine::Canvas::UnitsPerReferencePixel();
  GameObject* boardUI = Kit::Stretch("BoardUI", column);
  const float frame = worldSide * pixelsPerUnit + 2.0f * kFrameMargin;
  kit.Image(Kit::Box("Frame", boardUI, kCentre, worldCentre * pixelsPerUnit, {frame, frame}), "board_back", kWhite);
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
  GameObject* canvas = BuildCanvas("Canvas Toast", kToastCanvasOrder);
  GameObject* column = Column(canvas);
  parts.toastObject = GameObject::Create("ToastController");
  ui::ToastController& toast = *parts.toastObject->AddComponent<ui::ToastController>();
  parts.toast = &toast;
  GameObject* chip = Kit::Box("Toast", column, kBottom, {0, 232}, {360, 62});
  chip->AddComponent<engine::CanvasGroup>();
  chip->AddComponent<ui::PanelAppear>()->m_StartScale = 0.9f;
  kit.Image(chip, "chip", kWhite);
  // A second layer, so that the board does not show through the message.
  kit.Image(Kit::Stretch("Back", chip), "chip", kWhite);
  toast.m_Root = chip;
  toast.m_Text = Kit::Text(Kit::Stretch("Text", chip, {0, 0}, {1, 1}, {26, 8}, {-26, -6}), "", 28, kWhite, false);
  toast.m_MaxWidth = kColumnWidth - 40.0f;
  chip->SetActive(false);
}

}  // namespace

GameInterface::Parts GameInterface::Build(engine::GameObject* boardPlay, Art art, const framework::EventsList& events,
                                          const SpriteLookup& sprites, const Placement& placement) {
  const Kit kit(events, sprites);
  const float pixelsPerUnit = 1.0f / engine::Canvas::UnitsPerReferencePixel();
  Parts parts;

  parts.uiObject = GameObject::Create("UIController");
  ui::UIController& ui = *parts.uiObject->AddComponent<ui::UIController>();
  parts.ui = &ui;
  ui.m_BoardPlay = boardPlay;

  GameObject* back = BuildCanvas("Canvas", kBackCanvasOrder);
  kit.Image(Kit::Stretch("Background", back), "background", kWhite);
  GameObject* backColumn = Column(back);

  GameObject* front = BuildCanvas("Canvas Front", kFrontCanvasOrder);
  ui::KeyboardShortcuts& keys = *front->AddComponent<ui::KeyboardShortcuts>();
  parts.keyboard = &keys;

  BuildPlayArea(kit, backColumn, ui, placement.playAreaCenter * pixelsPerUnit, placement.playAreaSize * pixelsPerUnit,
                parts);
  BuildInGame(kit, backColumn, ui, keys);

  GameObject* block = Kit::Panel("Block", front, 1.0f);
  kit.Image(block, "overlay", kOverlay, true);
  ui.m_Block = block;
  GameObject* frontColumn = Column(front);
  BuildPause(kit, frontColumn, ui, keys);
  BuildConfirmRestart(kit, frontColumn, ui, keys);
  BuildGetTarget(kit, frontColumn, ui, keys);

  const Vector2 viewCentre = placement.viewAreaCenter * pixelsPerUnit;
  const float viewSide = placement.viewAreaSize * pixelsPerUnit;
  if (art == Art::New) {
    parts.artObject = GameObject::Create("ArtNewController");
    auto& artNew = *parts.artObject->AddComponent<ui::ArtNewController>();
    BuildNewArt(kit, frontColumn, artNew, keys);
    parts.art = &artNew;
  } else {
    parts.artObject = GameObject::Create("ArtOldController");
    auto& artOld = *parts.artObject->AddComponent<ui::ArtOldController>();
    BuildOldArt(kit, frontColumn, artOld, viewCentre, viewSide, keys);
    parts.art = &artOld;
  }
  BuildBoardView(kit, frontColumn, ui, placement.viewAreaCenter, placement.viewAreaSize, parts);
  BuildToast(kit, parts);

  // Everything that opens later starts closed.
  for (GameObject* closed : {ui.m_Block, ui.m_Pause, ui.m_ConfirmRestart, ui.m_GetTarget, ui.m_BreakArmed,
                             ui.m_BreakHint, ui.m_BreakLocked, ui.m_BoardView, ui.m_BoardUI,
                             parts.art->m_GetMoreStar, parts.art->m_GameOver})
    closed->SetActive(false);
  return parts;
}

void GameInterface::AttachControllers(const Parts& parts, engine::GameObject& hub) {
  for (GameObject* controller : {parts.uiObject, parts.artObject, parts.toastObject})
    if (controller) controller->transform()->SetParent(hub.transform(), false);
}

ui::AutoFixUIController* GameInterface::AddFitController(engine::GameObject& hub) {
  return GameObject::Create("AutoFixUIController", hub.transform())->AddComponent<ui::AutoFixUIController>();
}

}  // namespace app
