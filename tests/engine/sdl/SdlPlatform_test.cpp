#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Input.h"
#include "support/VectorPrint.h"

namespace {

using engine::Vector2;

// The window's own event path, in a window of SDL's offscreen driver (no display needed).
// No window made here can be high-DPI, so the game's drawing is set to twice the window,
// as such a screen makes it: every pointer event SDL gives in window units must reach
// the game in drawn pixels.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    engine::Platform::Options options;
    options.width = 300;
    options.height = 500;
    options.renderer = "software";
    if (!m_Platform.Init(options)) GTEST_SKIP() << "no offscreen window: " << m_Platform.error();
    // The window's first events (shown, exposed) set the drawing's size once more.
    m_Platform.PumpEvents(0.0);
    engine::Screen::SetSize(600, 1000);
    engine::Input::ForgetPointers();
    engine::Input::BeginFrame();
  }
  void TearDown() override {
    engine::Input::ForgetPointers();
    engine::Input::BeginFrame();
    engine::Screen::SetSize(540, 960);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

  engine::SdlPlatform m_Platform;
};

SDL_Event MouseEvent(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event FingerEvent(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 3;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST_F(SdlPlatformTest, PointerEventsReachTheGameInDrawnPixels) {
  struct Case {
    const char* what;
    SDL_Event event;
    Vector2 drawn;  // from the lower left, as the game reads it
  };
  const std::vector<Case> cases = {
      {"mouse moved", MouseEvent(SDL_MOUSEMOTION, 30, 40), {60, 920}},
      {"mouse pressed", MouseEvent(SDL_MOUSEBUTTONDOWN, 150, 250), {300, 500}},
      {"mouse released", MouseEvent(SDL_MOUSEBUTTONUP, 299, 499), {598, 2}},
      {"finger down", FingerEvent(SDL_FINGERDOWN, 0.25f, 0.1f), {150, 900}},
      {"finger moved", FingerEvent(SDL_FINGERMOTION, 0.5f, 0.5f), {300, 500}},
      {"finger up", FingerEvent(SDL_FINGERUP, 1.0f, 1.0f), {600, 0}},
  };
  for (const Case& c : cases) {
    SDL_Event e = c.event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    m_Platform.PumpEvents(0.0);
    const engine::Vector3 at = engine::Input::mousePosition();
    EXPECT_EQ((Vector2{at.x, at.y}), c.drawn) << c.what;
  }
}

}  // namespace
