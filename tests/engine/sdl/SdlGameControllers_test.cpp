#include "engine/sdl/SdlGameControllers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Input.h"

namespace {

using engine::SdlGameControllers;

// A pad made by SDL's virtual joystick driver: SDL maps a virtual game controller's
// buttons in the order of SDL_GameControllerButton, so a button's index is the button.
// Its events go the way of a real pad's, through SDL's event queue.
class SdlGameControllersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!m_Pads.Init(why)) GTEST_SKIP() << "no game-controller support: " << why;
    m_Device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
    if (m_Device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    m_Joystick = SDL_JoystickOpen(m_Device);
    ASSERT_NE(m_Joystick, nullptr) << SDL_GetError();
    Pump();
    engine::Input::BeginFrame();
  }
  void TearDown() override {
    if (m_Joystick) SDL_JoystickClose(m_Joystick);
    if (m_Device >= 0) SDL_JoystickDetachVirtual(m_Device);
    engine::Input::BeginFrame();
  }

  // Hands every queued event to the pads, as the platform's event pump does.
  void Pump(double now = 0.0) {
    m_Pads.Update(now);
    SDL_Event e;
    while (SDL_PollEvent(&e)) m_Pads.Handle(e);
  }
  void Press(int button) {
    SDL_JoystickSetVirtualButton(m_Joystick, button, SDL_PRESSED);
    Pump();
    SDL_JoystickSetVirtualButton(m_Joystick, button, SDL_RELEASED);
    Pump();
  }

  SdlGameControllers m_Pads;
  int m_Device = -1;
  SDL_Joystick* m_Joystick = nullptr;
};

TEST_F(SdlGameControllersTest, APadPluggedInIsOpenedAndItsButtonsComeAsTheirKeys) {
  ASSERT_EQ(m_Pads.openCount(), 1u);
  struct Case {
    int button;
    const char* key;
  };
  const Case cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
                        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
                        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
                        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
                        {SDL_CONTROLLER_BUTTON_A, "Space"},
                        {SDL_CONTROLLER_BUTTON_B, "B"},
                        {SDL_CONTROLLER_BUTTON_Y, "U"},
                        {SDL_CONTROLLER_BUTTON_START, "Escape"}};
  for (const Case& c : cases) {
    engine::Input::BeginFrame();
    Press(c.button);
    EXPECT_EQ(engine::Input::keysDown(), std::vector<std::string>{c.key}) << "button " << c.button;
  }
  // The buttons the game has no use for say nothing; a release is no second press.
  engine::Input::BeginFrame();
  for (const int button : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER})
    Press(button);
  EXPECT_TRUE(engine::Input::keysDown().empty());
}

TEST_F(SdlGameControllersTest, APadPulledOutIsClosedAndSaysNothingMore) {
  ASSERT_EQ(m_Pads.openCount(), 1u);
  SDL_JoystickClose(m_Joystick);
  m_Joystick = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(m_Device), 0) << SDL_GetError();
  m_Device = -1;
  Pump();
  EXPECT_EQ(m_Pads.openCount(), 0u);
}

// Without a pad the device lists are looked at every kLookSeconds, not every frame; with
// one open its buttons are read every frame.
TEST_F(SdlGameControllersTest, ThePadsAreLookedAtEveryFrameOnlyWhileOneIsOpen) {
  SDL_JoystickClose(m_Joystick);
  m_Joystick = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(m_Device), 0) << SDL_GetError();
  m_Device = -1;
  Pump(10.0);
  ASSERT_EQ(m_Pads.openCount(), 0u);

  // Plugged in a moment after a look.
  m_Device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(m_Device, 0) << SDL_GetError();
  m_Joystick = SDL_JoystickOpen(m_Device);
  ASSERT_NE(m_Joystick, nullptr) << SDL_GetError();
  Pump(10.1);
  ASSERT_EQ(m_Pads.openCount(), 1u);
  engine::Input::BeginFrame();
  SDL_JoystickSetVirtualButton(m_Joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  // Open now: the next frame reads its buttons, well before the next look would fall.
  Pump(10.1);
  EXPECT_EQ(engine::Input::keysDown(), std::vector<std::string>{"Space"});
}

}  // namespace
