#include "engine/ui/LabelLayout.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SoftwareGraphics.h"
#include "engine/ui/TextLabel.h"

namespace {

// Labels set with the game's own font through the software device.
class LabelLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string font = engine::SdlGraphics::FindFont();
    if (font.empty() || TTF_Init() != 0) GTEST_SKIP() << "no font or text renderer";
    m_Graphics = std::make_unique<engine::SoftwareGraphics>(nullptr, font, 64, 64);
    m_Rect = m_Label->AddComponent<engine::RectTransform>();
    m_Text = m_Label->AddComponent<engine::TextLabel>();
    m_Text->SetFitWidth(true);
  }

  void TearDown() override {
    if (!m_Graphics) return;
    m_Graphics.reset();
    TTF_Quit();
  }

  std::unique_ptr<engine::SoftwareGraphics> m_Graphics;
  std::unique_ptr<engine::GameObject> m_Label = engine::GameObject::CreateDetached("Label");
  engine::RectTransform* m_Rect = nullptr;
  engine::TextLabel* m_Text = nullptr;
};

// Screen pixels per unit of a label's space such that, without a camera, a reference
// pixel of the interface is a screen pixel.
constexpr float kPixelsPerLocal = 96.0f;

TEST_F(LabelLayoutTest, AFittedLabelTakesTheLargestSizeWhoseGlyphsFit) {
  for (const char* text : {"Watch a video to double them", "NEW BEST", "Tap two or more equal numbers\nthat touch"}) {
    m_Text->SetText(text);
    for (const float fontSize : {18.0f, 24.0f, 32.0f}) {
      m_Text->SetFontSize(fontSize);
      const int natural = engine::LabelLayout::BucketPixelSize(fontSize);
      const float full = engine::LabelLayout::Widest(*m_Graphics, *m_Text, natural);
      // Every room from a little under the text's full width down to a third of it.
      for (float room = full + 2.0f; room > full / 3.0f; room -= 1.0f) {
        SCOPED_TRACE(std::string(text) + " at " + std::to_string(fontSize) + " in " + std::to_string(room));
        m_Rect->SetRect({0.0f, 0.0f, room / kPixelsPerLocal, 1.0f});
        const int fitted = engine::LabelLayout::PixelSize(*m_Graphics, *m_Text, kPixelsPerLocal, true);
        ASSERT_GE(fitted, engine::LabelLayout::kSmallestPixelSize);
        ASSERT_LE(fitted, natural);
        const float available = m_Rect->rect().width * kPixelsPerLocal;
        EXPECT_LE(engine::LabelLayout::Widest(*m_Graphics, *m_Text, fitted), available);
        // No larger size among those drawn would have fitted.
        const int larger = fitted >= 24 ? fitted + 2 : fitted + 1;
        if (fitted < natural) {
          EXPECT_GT(engine::LabelLayout::Widest(*m_Graphics, *m_Text, larger), available);
        }
      }
    }
  }
}

TEST_F(LabelLayoutTest, ALabelThatDoesNotFitItsWidthKeepsItsSize) {
  m_Text->SetText("Watch a video to double them");
  m_Text->SetFontSize(24.0f);
  m_Text->SetFitWidth(false);
  m_Rect->SetRect({0.0f, 0.0f, 20.0f / kPixelsPerLocal, 1.0f});
  EXPECT_EQ(engine::LabelLayout::PixelSize(*m_Graphics, *m_Text, kPixelsPerLocal, true), 24);
  // Too small to be read: not drawn at all.
  m_Text->SetFitWidth(true);
  EXPECT_EQ(engine::LabelLayout::PixelSize(*m_Graphics, *m_Text, kPixelsPerLocal, true), 0);
}

}  // namespace
