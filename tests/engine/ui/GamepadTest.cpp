// A game controller (SDL's virtual one, read by the InputSystem as a real pad): its left stick
// with a dead zone, the on-screen stick it steers, and the focus ring that plays buttons.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Input.h"
#include "engine/render/InputSystem.h"
#include "engine/render/VirtualGamepad.h"
#include "engine/ui/Button.h"
#include "engine/ui/GamepadFocus.h"
#include "engine/ui/Joystick.h"

namespace {

using namespace engine;

struct GamepadTest : uitest::UiFixture {
  std::unique_ptr<VirtualGamepad> pad;

  GamepadTest() {
    // The InputSystem reads SDL's events only with video up (the dummy driver here).
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Input::Reset();
    Runtime::Get().AddSystem(std::make_unique<InputSystem>());
    pad = std::make_unique<VirtualGamepad>();
    EXPECT_TRUE(pad->valid());
    rt.RunFrames(2);  // the pad is plugged in and opened
  }
  ~GamepadTest() override {
    pad.reset();
    Input::Reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void Press(GamepadButton b) {
    pad->SetButton(b, true);
    rt.Frame();
    pad->SetButton(b, false);
    rt.Frame();
  }
};

TEST_F(GamepadTest, TheLeftStickReadsWithADeadZoneAndButtonsArePressedOnce) {
  struct Case {
    Vec2 tilt, reads;
  };
  const Case cases[] = {
      {{0.1f, -0.1f}, {0, 0}},  // resting a little off centre
      {{1, 0}, {1, 0}},
      {{0.6f, 0}, {0.5f, 0}},  // past the fifth of dead travel, stretched to the full range
      {{-0.6f, 0.8f}, {-0.6f, 0.8f}},
  };
  for (const Case& c : cases) {
    pad->SetStick(c.tilt);
    rt.Frame();
    EXPECT_NEAR(Input::GamepadStick().x, c.reads.x, 2e-3f) << c.tilt.x << "," << c.tilt.y;
    EXPECT_NEAR(Input::GamepadStick().y, c.reads.y, 2e-3f) << c.tilt.x << "," << c.tilt.y;
  }
  pad->SetButton(GamepadButton::South, true);
  rt.Frame();
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
  rt.Frame();
  EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::South)) << "still held";
  EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::South)) << "pressed once";
  pad->SetButton(GamepadButton::South, false);
  rt.Frame();
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::South));
  pad.reset();
  rt.Frame();
  EXPECT_EQ(Input::GamepadStick(), (Vec2{})) << "a pad pulled out lets go of its stick";
}

TEST_F(GamepadTest, TheLeftStickSteersTheOnScreenStickUnlessAFingerOrAKeyDoes) {
  auto* area = Box("Area", {-500, 0}, {600, 600});
  auto* base = Box("Base", area->transform(), {0, 0}, {200, 200});
  auto* stick = area->gameObject()->AddComponent<Joystick>();
  stick->background = base;
  stick->handle = Box("Knob", base->transform(), {0, 0}, {80, 80});
  stick->floating = false;
  pad->SetStick({-1, 0});
  rt.Frame();
  EXPECT_NEAR(stick->Direction().x, -1, 2e-3f);
  Input::SimulateKey(Key::Right, true);
  rt.Frame();
  EXPECT_NEAR(stick->Direction().x, 1, 1e-4f) << "a key held wins over the pad";
  Input::SimulateKey(Key::Right, false);
  const Vec2 centre = Screen({-500, 0});
  events->InjectPointerDown(0, centre + Vec2{0, 50});
  EXPECT_NEAR(stick->Direction().y, 0.5f, 1e-4f) << "a finger on the stick wins";
  events->InjectPointerUp(0, centre);
  stick->gamepad = false;
  rt.Frame();
  EXPECT_EQ(stick->Direction(), (Vec2{}));
}

// Three buttons in a row and a Back button above the first; the ring starts on the one nearest
// the middle, moves to the nearest one each way, and presses.
TEST_F(GamepadTest, TheFocusRingMovesBetweenButtonsAndPressesThem) {
  std::vector<std::string> pressed;
  auto button = [&](const std::string& name, Vec2 at) {
    auto* b = Box(name, at, {200, 100})->gameObject()->AddComponent<Button>();
    b->onClick += [&pressed, name] { pressed.push_back(name); };
  };
  button("Left", {-400, 0});
  button("Middle", {30, 0});
  button("Right", {400, 0});
  button("Back", {-400, 300});
  auto* focus = GameObject::Create("Focus")->AddComponent<GamepadFocus>();
  rt.Frame();
  EXPECT_EQ(focus->focused(), nullptr) << "no ring before the pad is used";
  auto on = [&] { return focus->focused() ? focus->focused()->name() : std::string("(none)"); };

  Press(GamepadButton::South);
  EXPECT_EQ(on(), "Middle");
  EXPECT_TRUE(pressed.empty()) << "the first press only shows the ring";
  Press(GamepadButton::DpadRight);
  EXPECT_EQ(on(), "Right");
  Press(GamepadButton::DpadRight);
  EXPECT_EQ(on(), "Right") << "nothing further right";
  Press(GamepadButton::DpadLeft);
  Press(GamepadButton::DpadLeft);
  EXPECT_EQ(on(), "Left");
  Press(GamepadButton::DpadUp);
  EXPECT_EQ(on(), "Back");
  Press(GamepadButton::DpadDown);
  Press(GamepadButton::South);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Left"}));
  Press(GamepadButton::East);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Left", "Back"})) << "East presses Back wherever the ring is";
  Input::SimulateMouseButton(0, true, Screen({400, 0}));
  rt.Frame();
  EXPECT_EQ(focus->focused(), nullptr) << "a touch puts the ring away";
}

}  // namespace
