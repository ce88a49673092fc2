#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/GameInterface.h"
#include "app/scenes/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/lang/LanguageChoice.h"
#include "engine/lang/TextFormat.h"
#include "engine/lang/Translation.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SoftwareGraphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "support/GameSceneFixture.h"
#include "ui/LeaderboardController.h"
#include "ui/PillLabel.h"
#include "ui/ToastController.h"
#include "ui/UIController.h"

namespace {

using Art = app::GameInterface::Art;

// A text may shrink to fit its box's width (interface labels do) down to this share of its
// size: below it a translation is too long for its place, however the label copes.
// Where the English already shrinks more (a long message in a short chip), a translation
// may shrink a little further than it.
constexpr float kSmallestShrink = 0.72f;
constexpr float kShrinkBeyondEnglish = 0.85f;

struct Shape {
  int width;
  int height;
};
// The screenshots' shapes: a phone, a tablet, a desktop window.
constexpr Shape kShapes[] = {{540, 960}, {1536, 2048}, {1280, 720}};

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* up = object.transform()->parent(); up; up = up->parent())
    path = up->gameObject()->name() + "/" + path;
  return path;
}

// Every label under object, shown or not: a panel closed now opens later.
void CollectLabels(const engine::GameObject& object, std::vector<engine::TextLabel*>& out) {
  if (auto* label = object.GetComponent<engine::TextLabel>()) out.push_back(label);
  for (const auto& child : object.children()) CollectLabels(*child, out);
}

std::vector<engine::TextLabel*> AllLabels() {
  std::vector<engine::TextLabel*> labels;
  for (engine::Scene* scene : {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()})
    for (const auto& root : scene->roots()) CollectLabels(*root, labels);
  return labels;
}

// Lays out what the canvases left out as hidden, as it is laid out once it shows.
void LayoutTree(engine::GameObject& object, const engine::RectTransform::Rect& parent) {
  if (auto* pill = object.GetComponent<ui::PillLabel>()) pill->Arrange();
  auto* box = object.GetComponent<engine::RectTransform>();
  if (!box) return;
  box->Layout(parent, engine::Canvas::UnitsPerReferencePixel());
  for (const auto& child : object.children()) LayoutTree(*child, box->rect());
}
void LayoutHidden(engine::GameObject& object) {
  // A pill lays its label out for the language when it shows.
  if (auto* pill = object.GetComponent<ui::PillLabel>()) pill->Arrange();
  const auto* box = object.GetComponent<engine::RectTransform>();
  for (const auto& child : object.children()) {
    if (box && !child->activeSelf()) {
      LayoutTree(*child, box->rect());
    } else {
      LayoutHidden(*child);
    }
  }
}

bool HasLetters(const std::string& text) {
  for (const char c : text)
    if (std::isalpha(static_cast<unsigned char>(c))) return true;
  return false;
}

// The game scene built headless at each shape in both arts, with a device that draws text
// in the game's font and its fallbacks, so that texts are measured as they are drawn.
class LanguageFitTest : public testsupport::GameSceneFixture {
 protected:
  void SetUp() override {
    m_Font = engine::SdlGraphics::FindFont();
    if (m_Font.empty()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  void TearDown() override {
    engine::TextLabel::SetLargeText(false);
    engine::Graphics::SetCurrent(nullptr);
    m_Graphics.reset();
    engine::Translation::Reset();
    Clean();
    if (TTF_WasInit()) TTF_Quit();
  }

  void Load(Art art, Shape shape) {
    Clean(false);
    engine::Translation::Reset();
    engine::Screen::SetSize(shape.width, shape.height);
    m_Graphics = std::make_unique<engine::SoftwareGraphics>(nullptr, m_Font, shape.width, shape.height);
    engine::Graphics::SetCurrent(m_Graphics.get());
    std::string error;
    ASSERT_TRUE(app::GameScene::Prepare(board::BoardData::PackagedPath(), Sprites, error)) << error;
    engine::SceneManager::Register("game", [art](engine::Scene& scene) { app::GameScene::BuildWithArt(scene, art); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    ASSERT_TRUE(StepUntilAtRest());
    Layout();
  }

  // Every box laid out, of what shows and of what is hidden now.
  static void Layout() {
    engine::Canvas::LayoutAll();
    for (engine::Scene* scene : {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()})
      for (const auto& root : scene->roots()) LayoutHidden(*root);
  }

  // The width of the label's widest line at a pixel size.
  int Widest(const engine::TextLabel& label, int pixelSize) {
    int widest = 0;
    for (const auto& line : label.lines()) {
      int width = 0;
      for (const auto& run : line.runs)
        if (!run.text.empty()) width += m_Graphics->GetTextRun(run.text, pixelSize).width;
      widest = std::max(widest, width);
    }
    return widest;
  }

  // What is wrong with the label's text in its box, measured in reference pixels (the
  // box's own scale cancels out), or "".
  // The share of its given size the label's text is shown at, to fit its box's width (at
  // most the whole: larger text may take less than its step, never less than the size
  // given).
  float Shrink(const engine::TextLabel& label) {
    const auto* box = label.gameObject()->GetComponent<engine::RectTransform>();
    if (!box || label.lines().empty() || label.text().empty() || !label.fitWidth()) return 1.0f;
    const float boxWidth = box->rect().width / engine::Canvas::UnitsPerReferencePixel();
    const int natural = Widest(label, static_cast<int>(std::lround(label.fontSize())));
    const float fit = natural > boxWidth ? boxWidth / static_cast<float>(natural) : 1.0f;
    return std::min(1.0f, fit * label.fontSize() / label.givenFontSize());
  }

  // smallest: the least share of its size the text may shrink to here.
  std::string Misfit(const engine::TextLabel& label, float smallest) {
    const auto* box = label.gameObject()->GetComponent<engine::RectTransform>();
    if (!box || label.lines().empty() || label.text().empty()) return {};
    const float perPixel = engine::Canvas::UnitsPerReferencePixel();
    const float boxWidth = box->rect().width / perPixel;
    const float boxHeight = box->rect().height / perPixel;
    const int size = static_cast<int>(std::lround(label.fontSize()));
    const int natural = Widest(label, size);
    float shrink = 1.0f;
    if (label.fitWidth() && natural > boxWidth) shrink = boxWidth / static_cast<float>(natural);
    const int shown = static_cast<int>(std::lround(static_cast<float>(size) * shrink));
    const float height = static_cast<float>(m_Graphics->LineHeight(shown) * static_cast<int>(label.lines().size()));
    char line[256];
    if (!label.fitWidth() && natural > boxWidth * 1.02f) {
      std::snprintf(line, sizeof line, "%d px wide in a box %.0f px wide", natural, boxWidth);
      return line;
    }
    // Larger text measured against the size given: it may give up its step, not more.
    if (shrink * label.fontSize() < label.givenFontSize() * smallest) {
      std::snprintf(line, sizeof line, "%d px wide in a box %.0f px wide: shrunk to %.0f%%", natural, boxWidth,
                    shrink * 100.0f);
      return line;
    }
    // A line or two of a label may reach past a tight box by a little, as the English does.
    if (height > boxHeight * 1.2f + 4.0f) {
      std::snprintf(line, sizeof line, "%zu lines %.0f px high in a box %.0f px high", label.lines().size(), height,
                    boxHeight);
      return line;
    }
    return {};
  }

  std::string m_Font;
  std::unique_ptr<engine::SoftwareGraphics> m_Graphics;
};

}  // namespace

TEST_F(LanguageFitTest, EveryTextOnScreenComesFromTheCatalogue) {
  for (const Art art : {Art::New, Art::Old}) {
    Load(art, kShapes[0]);
    std::vector<std::pair<const engine::TextLabel*, std::string>> english;
    for (const engine::TextLabel* label : AllLabels()) english.emplace_back(label, label->text());
    ASSERT_TRUE(engine::Translation::Load("de", engine::Translation::PackagedFolder()));
    engine::FrameLoop::Step();
    for (const auto& [label, text] : english) {
      if (!HasLetters(text) || text == "numrise") continue;
      // German differs from English in every text the game has: one still English is one
      // the catalogue does not hold.
      EXPECT_NE(label->text(), text) << PathOf(*label->gameObject()) << ": \"" << text << "\" is not translated";
    }
  }
}

TEST_F(LanguageFitTest, AChangeOfLanguageInPlayTakesAtOnceOnWhatShows) {
  Load(Art::New, kShapes[0]);
  auto* ui = framework::Controllers::Get<ui::UIController>();
  ASSERT_NE(ui, nullptr);
  ui->ShowPausePanel();
  engine::FrameLoop::Step();
  engine::Canvas::LayoutAll();
  const auto labelAt = [](engine::GameObject* root, const std::string& path) {
    engine::GameObject* at = root;
    std::size_t from = 0;
    while (at && from <= path.size()) {
      const std::size_t end = std::min(path.find('/', from), path.size());
      at = at->FindChild(path.substr(from, end - from));
      from = end + 1;
    }
    return at ? at->GetComponent<engine::TextLabel>() : nullptr;
  };
  const engine::TextLabel* title = labelAt(ui->m_Pause, "Card/Title");
  const engine::TextLabel* resume = labelAt(ui->m_Pause, "Card/Resume/Label");
  ASSERT_TRUE(title && resume && ui->m_TextGoal);
  EXPECT_EQ(title->text(), "PAUSED");
  EXPECT_EQ(ui->m_TextGoal->text(), "Goal 8");
  const float englishWidth = resume->gameObject()->GetComponent<engine::RectTransform>()->rect().width;

  // The pause panel open, as the settings card will be over it.
  ASSERT_TRUE(engine::Translation::Load("es", engine::Translation::PackagedFolder()));
  engine::FrameLoop::Step();
  engine::Canvas::LayoutAll();
  EXPECT_EQ(title->text(), "PAUSA");
  EXPECT_EQ(resume->text(), "CONTINUAR");
  EXPECT_EQ(ui->m_TextGoal->text(), "Meta 8");
  // The pill's label has the room of the longer word, beside its icon.
  EXPECT_GT(resume->gameObject()->GetComponent<engine::RectTransform>()->rect().width, englishWidth * 1.2f);
}

// The pause card's title stands between the round buttons in the card's top corners, not
// under them, in both arts and every shape: a translation that fits its box then stays
// clear of them too.
TEST_F(LanguageFitTest, ThePauseTitleStandsClearOfTheCornerButtons) {
  for (const Art art : {Art::New, Art::Old}) {
    for (const Shape shape : kShapes) {
      Load(art, shape);
      auto* ui = framework::Controllers::Get<ui::UIController>();
      ASSERT_NE(ui, nullptr);
      engine::GameObject* card = ui->m_Pause->FindChild("Card");
      ASSERT_NE(card, nullptr);
      // A box among the card's children, in the card's own units.
      const auto span = [card](const char* name) {
        const engine::GameObject* child = card->FindChild(name);
        const auto* box = child ? child->GetComponent<engine::RectTransform>() : nullptr;
        const float x = box ? box->transform()->localPosition().x + box->rect().x : 0.0f;
        return std::pair<float, float>{x, box ? x + box->rect().width : 0.0f};
      };
      const auto title = span("Title");
      ASSERT_GT(title.second, title.first);
      for (const char* corner : {"Stats", "Help"}) {
        const auto button = span(corner);
        ASSERT_GT(button.second, button.first) << corner;
        EXPECT_TRUE(button.second <= title.first || button.first >= title.second)
            << shape.width << "x" << shape.height << ": the title (" << title.first << " to " << title.second
            << ") under " << corner << " (" << button.first << " to " << button.second << ")";
      }
    }
  }
}

// The two tabs of the list of best games name themselves in full, at the size of the
// labels beside them, in every language: a tab's label set smaller than its neighbour's
// looks like a lesser choice.
TEST_F(LanguageFitTest, TheBestGamesTabsKeepTheirLabelSizeInEveryLanguage) {
  Load(Art::New, kShapes[0]);
  auto* list = framework::Controllers::Get<ui::LeaderboardController>();
  ASSERT_NE(list, nullptr);
  engine::GameObject* card = list->m_Panel->FindChild("Column")->FindChild("Card");
  ASSERT_NE(card, nullptr);
  for (const auto& language : engine::LanguageChoice::Known()) {
    ASSERT_TRUE(engine::Translation::Load(std::string(language.code), engine::Translation::PackagedFolder()));
    engine::FrameLoop::Step();
    Layout();
    for (const char* tab : {"TabMine", "TabEveryone"}) {
      const engine::GameObject* button = card->FindChild(tab);
      ASSERT_NE(button, nullptr) << tab;
      const auto* label = button->FindChild("Label")->GetComponent<engine::TextLabel>();
      EXPECT_GE(Shrink(*label), 0.999f) << language.code << ": " << tab << " \"" << label->text() << "\"";
    }
  }
}

TEST_F(LanguageFitTest, EveryTextOfEveryLanguageFitsItsBoxAtEveryShapeInBothArtsWithAndWithoutLargerText) {
  // The messages the game shows while it plays, in the toast that sizes its chip to them.
  const auto messages = [] {
    return std::vector<std::string>{
        engine::FormatText(engine::TrN("%d star needed", "%d stars needed", 30), {"30"}),
        engine::Tr("No browser to open the store page"),
        engine::Tr("No clipboard to copy to"),
        engine::Tr("Copied"),
        engine::FormatText(engine::Tr("Progress can't be saved: %s"), {engine::Tr("database or disk is full")}),
    };
  };
  int checked = 0;
  for (const Art art : {Art::New, Art::Old}) {
    for (const Shape shape : kShapes) {
      Load(art, shape);
      const std::string place = std::string(art == Art::New ? "new" : "old") + " art, " + std::to_string(shape.width) +
                                "x" + std::to_string(shape.height) + ", ";
      // How far the English shrinks, label by label and message by message.
      std::map<std::string, float> english;
      const auto measure = [&](const std::string& language) {
        for (const engine::TextLabel* label : AllLabels()) {
          const std::string path = PathOf(*label->gameObject());
          if (language == "en") english[path] = Shrink(*label);
          const float smallest = std::min(kSmallestShrink, english[path] * kShrinkBeyondEnglish);
          EXPECT_EQ(Misfit(*label, smallest), "")
              << place << language << ": " << path << " \"" << label->text() << "\"";
          ++checked;
        }
        auto* toast = framework::Controllers::Get<ui::ToastController>();
        ASSERT_NE(toast, nullptr);
        const std::vector<std::string> shown = messages();
        for (std::size_t i = 0; i < shown.size(); ++i) {
          toast->Show(shown[i]);
          engine::Canvas::LayoutAll();
          const std::string key = "toast " + std::to_string(i);
          if (language == "en") english[key] = Shrink(*toast->m_Text);
          const float smallest = std::min(kSmallestShrink, english[key] * kShrinkBeyondEnglish);
          EXPECT_EQ(Misfit(*toast->m_Text, smallest), "") << place << language << ": the toast \"" << shown[i] << "\"";
        }
        toast->Hide();
        toast->m_Text->SetText("");
      };
      // Every language with the text as given, then with larger text, held to the English
      // as given: larger text may give up its step where the room is short, never more.
      for (const bool large : {false, true}) {
        engine::TextLabel::SetLargeText(large);
        for (const auto& language : engine::LanguageChoice::Known()) {
          ASSERT_TRUE(engine::Translation::Load(std::string(language.code), engine::Translation::PackagedFolder()));
          engine::FrameLoop::Step();
          Layout();
          measure(std::string(language.code) + (large ? ", larger text" : ""));
        }
      }
      engine::TextLabel::SetLargeText(false);
    }
  }
  EXPECT_GT(checked, 2000);
}
