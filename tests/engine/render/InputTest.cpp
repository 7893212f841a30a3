/*
 * Feeds keys, mouse and touches into Input and checks what a game would read after each frame.
 * Simulated events wait until rt.Frame() lets the InputSystem apply them, so the tests alternate
 * between queueing and running a frame. Input is static and outlives a single test, which is why
 * each one starts from Reset. The last test replaces the simulated calls with real SDL events.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Runtime.h"
#include "engine/render/Input.h"
#include "engine/render/InputSystem.h"

namespace engine {
namespace {

using Type = PointerEvent::Type;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    // The runtime owns the system, and input is a plain pointer that is valid as long as rt.
    input = rt.AddSystem(std::make_unique<InputSystem>());
  }
  Runtime rt;
  InputSystem* input = nullptr;
};

TEST_F(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
  Input::SimulateKey(Key::Space, true);
  EXPECT_FALSE(Input::GetKey(Key::Space)) << "applied with the next frame";
  rt.Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  rt.Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  Input::SimulateKey(Key::Space, false);
  rt.Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
  rt.Frame();
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputTest, ArrowsAndWasdMakeADirection) {
  Input::SimulateKey(Key::Left, true);
  Input::SimulateKey(Key::W, true);
  rt.Frame();
  EXPECT_EQ(Input::KeyboardDirection(), (Vec2{-1, 1}));
  Input::SimulateKey(Key::D, true);
  rt.Frame();
  // Left is still held, so D cancels it to x = -1 + 1 = 0, while W keeps y at 1.
  EXPECT_EQ(Input::KeyboardDirection(), (Vec2{0, 1}));
}

TEST_F(InputTest, PointerEventsQueueInOrderForOneFrame) {
  Input::SimulateMouseButton(0, true, {10, 20});
  Input::SimulateMouseMove({15, 25});
  Input::SimulateTouch(0, TouchPhase::Began, {100, 100});
  Input::SimulateMouseButton(0, false, {16, 26});
  rt.Frame();
  const auto& ev = Input::pointerEvents();
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].type, Type::Down);
  // The left mouse button reports pointer id -1, while touches use their finger id, so mouse and
  // finger 0 can be told apart in one queue.
  EXPECT_EQ(ev[0].pointerId, -1);
  EXPECT_EQ(ev[1].type, Type::Move);
  EXPECT_EQ(ev[1].position, (Vec2{15, 25}));
  EXPECT_EQ(ev[2].pointerId, 0);
  EXPECT_EQ(ev[3].type, Type::Up);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Press and release arrived in the same frame, and both must show, or a quick click would be
  // lost.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The touch at (100, 100) came in between but does not move the mouse position.
  EXPECT_EQ(Input::mousePosition(), (Vec2{16, 26}));
  EXPECT_EQ(Input::TakePointerEvents().size(), 4u);
  EXPECT_TRUE(Input::pointerEvents().empty()) << "taken once";
  rt.Frame();
  EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  Input::SimulateTouch(3, TouchPhase::Began, {50, 60});
  rt.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // GetTouch takes an index into the current touches and not a finger id: finger 3 is the sole
  // touch and so has index 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  rt.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::SimulateTouch(3, TouchPhase::Moved, {70, 60});
  rt.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{20, 0}));
  Input::SimulateTouch(3, TouchPhase::Ended, {70, 60});
  rt.Frame();
  // An ended touch stays readable for one frame, so that the game can react to it, and is gone in
  // the next.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  rt.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EscapeQuitsOnlyWhenAsked) {
  Input::SimulateKey(Key::Escape, true);
  rt.Frame();
  EXPECT_FALSE(rt.quitRequested());
  input->quitOnEscape = true;
  // Escape is still held from the first frame, so it is released first to make the second press a
  // new one.
  Input::SimulateKey(Key::Escape, false);
  Input::SimulateKey(Key::Escape, true);
  rt.Frame();
  EXPECT_TRUE(rt.quitRequested());
}

// Real SDL events through the dummy video driver: keys, mapped mouse positions, window close.
TEST(InputSdlTest, SdlEventsReachInput) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  Input::Reset();
  {
    // The inner block destroys the runtime and its input system before the SDL video subsystem is
    // shut down.
    Runtime rt;
    // The mapping moves x and flips y: the click at (300, 100) becomes (300 - 100, 500 - 100) =
    // (200, 400).
    rt.AddSystem(std::make_unique<InputSystem>([](Vec2 p) { return Vec2{p.x - 100, 500 - p.y}; }));
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 300;
    e.button.y = 100;
    SDL_PushEvent(&e);
    rt.Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), (Vec2{200, 400}));
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    // The right button is index 1 and reports id -2, one below the left button's -1. The key press
    // adds nothing to this queue.
    EXPECT_EQ(Input::pointerEvents()[0].pointerId, -2);
    EXPECT_FALSE(rt.quitRequested());
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    rt.Frame();
    EXPECT_TRUE(rt.quitRequested()) << "closing the window ends the run";
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
