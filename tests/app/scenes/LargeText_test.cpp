// Larger text in the real game scene, with the game's own font: every interface label is
// set a step larger, and each keeps inside its box, across the screens a player meets
// most: play, the pause panel, the settings card, the restart question and the new goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/sdl/SoftwareGraphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "support/TextSceneFixture.h"
#include "ui/SettingsController.h"
#include "ui/UIController.h"

namespace {

using framework::Components;

class LargeTextTest : public testsupport::TextSceneFixture {
 protected:
  void SetUp() override {
    TextSceneFixture::SetUp();
    if (IsSkipped()) return;
    Clean();
    UseWindow(540, 960);
    LoadGame(app::GameScene::Build);
  }

  float WidestLine(const engine::TextLabel& label, int pixelSize) const {
    float widest = 0.0f;
    for (const auto& line : label.lines()) {
      float width = 0.0f;
      for (const auto& run : line.runs)
        if (!run.text.empty()) width += static_cast<float>(m_Graphics->GetTextRun(run.text, pixelSize).width);
      widest = std::max(widest, width);
    }
    return widest;
  }

  // Every shown interface label of the screen now: a step larger than it was given, and,
  // set at that size, its lines stand inside the height of the picture they sit on. A
  // label whose text is too wide at that size for its box is fitted to the width by the
  // renderer; most have the room to take the whole step.
  void CheckScreen(const std::string& screen) {
    int checked = 0;
    for (const engine::TextLabel* label : ShownTexts()) {
      const engine::GameObject& object = *label->gameObject();
      const auto* rect = object.GetComponent<engine::RectTransform>();
      if (!rect) {
        EXPECT_EQ(label->fontSize(), label->givenFontSize()) << "the board's numbers fill their faces already";
        continue;
      }
      ++checked;
      // The whole step, or as much of it as the box's height has room for.
      const float perLine = rect->rect().height / engine::Canvas::UnitsPerReferencePixel() /
                            static_cast<float>(std::max<std::size_t>(label->lines().size(), 1));
      EXPECT_FLOAT_EQ(label->fontSize(), std::clamp(perLine, label->givenFontSize(),
                                                    label->givenFontSize() * engine::TextLabel::kLargeTextStep))
          << screen << ": " << label->plainText();
      const float perLocal = PixelsPerLocal(*label->transform());
      const int pixels =
          static_cast<int>(std::lround(label->fontSize() * engine::Canvas::UnitsPerReferencePixel() * perLocal));
      if (WidestLine(*label, pixels) <= rect->rect().width * perLocal) ++m_FullStep;
      ++m_Labels;
      const engine::UIImage* box = BoxOf(object);
      if (!box) continue;
      const auto* boxRect = box->gameObject()->GetComponent<engine::RectTransform>();
      const float lines =
          static_cast<float>(m_Graphics->LineHeight(pixels)) * static_cast<float>(label->lines().size());
      const float room = boxRect->rect().height * PixelsPerLocal(*box->transform());
      EXPECT_LE(lines, room + 1.0f) << screen << ": \"" << label->plainText() << "\" on " << box->gameObject()->name();
    }
    EXPECT_GT(checked, 0) << screen;
  }

  int m_Labels = 0;
  int m_FullStep = 0;
};

TEST_F(LargeTextTest, EveryLabelIsAStepLargerAndStillStandsInsideItsBox) {
  board::PlayerSettings settings = Components::Settings;
  settings.largeText = true;
  auto& card = *framework::Controllers::Get<ui::SettingsController>();
  card.Change(settings);
  ui::UIController& game = *framework::Controllers::Get<ui::UIController>();
  Components::GameData.score = 1234;
  Components::GameData.star = 42;
  game.UpdateStar();
  engine::FrameLoop::StepFrames(240);
  CheckScreen("in play");

  Hub().RaiseEvent(Events().UI_PAUSE, framework::EventParam(nullptr));
  engine::FrameLoop::StepFrames(30);
  CheckScreen("paused");
  card.Show();
  engine::FrameLoop::StepFrames(30);
  CheckScreen("the settings card");
  card.Hide();
  game.ShowConfirmRestart();
  engine::FrameLoop::StepFrames(30);
  CheckScreen("the restart question");
  game.HideConfirmRestart();
  Hub().RaiseEvent(Events().UI_RESUME, framework::EventParam(nullptr));
  game.ShowGetTarget(9);
  engine::FrameLoop::StepFrames(30);
  CheckScreen("the new goal");

  EXPECT_GE(m_FullStep * 4, m_Labels * 3) << m_FullStep << " of " << m_Labels << " labels took the whole step";
}

}  // namespace
