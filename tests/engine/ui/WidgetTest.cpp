/*
 * Feeds synthetic pointer and key events into a scroll view and an on-screen stick, steps the
 * runtime, and compares the resulting positions, velocities and directions with worked numbers.
 * Two fixtures build their widget in the constructor and run one frame, so a test starts with a
 * widget that has already been through an update. Pointer positions are screen points, taken from
 * canvas points through Screen and then offset. Values that change over time, such as inertia,
 * spring-back, key input and tweens, need frames between the event and the check, while the
 * stick's answer to a finger is read straight after the event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/render/InputSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTween.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// A 400 x 300 view at the canvas centre holding a 1200 wide content whose left edge starts at
// the view's left edge; horizontal scrolling only.
struct ScrollTest : UiFixture {
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  int changes = 0;

  ScrollTest() {
    view = Box("View", {0, 0}, {400, 300});
    view->gameObject()->AddComponent<RectMask2D>();
    content = RectTransform::Create("Content", view);
    // Anchor and pivot both sit at the middle of the left edge, so an anchored x of 0 puts the two
    // left edges together. The free range of x is then 0 down to 400 - 1200 = -800.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1200, 300});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    // The handler captures this, so the counter it bumps must live as long as the scroll rect can
    // report changes.
    scroll->onValueChanged += [this](Vec2) { ++changes; };
    rt.Frame();
  }
  float x() const { return content->anchoredPosition().x; }
  // A finger drag from the view centre, one move per frame.
  void Swipe(float dx, int steps, bool release = true) {
    Vec2 p = Screen({0, 0});
    events->InjectPointerDown(0, p);
    for (int i = 1; i <= steps; ++i) {
      // Move i lands at dx * i / steps: Swipe(-200, 5) visits -40, -80, -120, -160 and -200. A
      // frame after each move gives the widget a time step from which to measure speed.
      events->InjectPointerMove(0, p + Vec2{dx * static_cast<float>(i) / static_cast<float>(steps), 0});
      rt.Frame();
    }
    // The release repeats the last move's point, so letting go adds no distance of its own.
    if (release) events->InjectPointerUp(0, p + Vec2{dx, 0});
  }
};

TEST_F(ScrollTest, ReleasedDragKeepsGoingAndSlowsDownUntilStopped) {
  Swipe(-200, 5);
  float atRelease = x();
  EXPECT_NEAR(atRelease, -160, 1e-3f) << "the content follows the finger from where the drag began (the first 40 px step)";
  // Velocity is negative while the content moves left, so slowing down means a value greater than
  // v0.
  float v0 = scroll->velocity().x;
  EXPECT_LT(v0, -100) << "moving left fast";
  rt.RunFrames(10);
  EXPECT_LT(x(), atRelease - 20) << "inertia carries it on";
  EXPECT_GT(scroll->velocity().x, v0) << "slowing down";
  EXPECT_GT(changes, 0);

  scroll->StopMovement();
  float stopped = x();
  rt.RunFrames(10);
  EXPECT_FLOAT_EQ(x(), stopped);
  EXPECT_EQ(scroll->velocity(), (Vec2{}));
}

TEST_F(ScrollTest, ElasticSpringsBackAndClampedNeverPassesTheEdge) {
  // The finger stays down so that the stretched position can be read before the spring starts
  // pulling it back.
  Swipe(150, 3, false);
  EXPECT_GT(x(), 0);
  EXPECT_LT(x(), 150) << "pulled past the edge only part of the way";
  events->InjectPointerUp(0, Screen({150, 0}));
  rt.RunSeconds(1.5);
  EXPECT_NEAR(x(), 0, 0.5f) << "springs back to the edge";

  scroll->movementType = ScrollRect::MovementType::Clamped;
  Swipe(300, 3);
  EXPECT_NEAR(x(), 0, 1e-3f);
  // Each of the four moves covers 500 px. Even without the first one, 1500 px is well beyond the
  // 800 px range, so only the clamp can explain the end position.
  Swipe(-2000, 4);
  rt.RunFrames(30);
  EXPECT_NEAR(x(), -800, 1e-3f) << "stops at the right edge: 1200 - 400";
}

TEST_F(ScrollTest, NormalizedPositionMapsContentPositionBothWays) {
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(x(), -800, 1e-3f);
  // Position is the fraction times the range of -800: 0.25 gives -200, and in the other direction
  // -600 / -800 gives 0.75.
  scroll->SetHorizontalNormalizedPosition(0.25f);
  EXPECT_NEAR(x(), -200, 1e-3f);
  content->SetAnchoredPosition({-600, 0});
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-5f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-5f) << "no vertical overflow";
}

// A fixed stick: area 600 x 600, base 200 x 200 in its centre, knob 80 x 80.
struct JoystickTest : UiFixture {
  Joystick* stick = nullptr;
  RectTransform* knob = nullptr;
  // Initialised before the constructor body but after the UiFixture base, which Screen needs. It
  // is the same canvas point at which the area is built.
  Vec2 centre = Screen({-500, 0});

  JoystickTest() {
    auto* area = Box("Area", {-500, 0}, {600, 600});
    auto* base = Box("Base", area->transform(), {0, 0}, {200, 200});
    // The knob is a child of the base, so its anchored position is its offset from the base's
    // centre. Full deflection is half the base's width, 100.
    knob = Box("Knob", base->transform(), {0, 0}, {80, 80});
    stick = area->gameObject()->AddComponent<Joystick>();
    stick->background = base;
    stick->handle = knob;
    stick->floating = false;
    rt.Frame();
  }
};

TEST_F(JoystickTest, DirectionIsClampedToOneWithADeadZoneAndZeroOnRelease) {
  // 5 of 100 units is a deflection of 0.05, small enough to count as nothing. The later move to 50
  // gives 0.5.
  events->InjectPointerDown(0, centre + Vec2{5, 0});
  EXPECT_EQ(stick->Direction(), (Vec2{})) << "inside the dead zone";
  events->InjectPointerMove(0, centre + Vec2{50, 0});
  EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-4f) << "no drag threshold: the knob follows at once";
  EXPECT_NEAR(knob->anchoredPosition().x, 50, 1e-3f);
  // The offset has length 500, so it is cut to the unit vector (300 / 500, 400 / 500) = (0.6,
  // 0.8), with the knob 100 from the centre.
  events->InjectPointerMove(0, centre + Vec2{300, 400});
  Vec2 d = stick->Direction();
  EXPECT_NEAR(d.Magnitude(), 1, 1e-4f);
  EXPECT_NEAR(d.x, 0.6f, 1e-4f);
  EXPECT_NEAR(d.y, 0.8f, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition().Magnitude(), 100, 1e-3f) << "the knob stops at the base's rim";
  events->InjectPointerMove(0, centre + Vec2{2000, -5});
  EXPECT_LE(stick->Direction().Magnitude(), 1.0f + 1e-5f) << "dragged far outside the area";
  events->InjectPointerUp(0, centre + Vec2{2000, -5});
  EXPECT_EQ(stick->Direction(), (Vec2{}));
  EXPECT_EQ(knob->anchoredPosition(), (Vec2{}));
}

TEST_F(JoystickTest, FloatingBaseJumpsToThePressAndReturns) {
  stick->floating = true;
  auto* base = stick->background.Get();
  // The rest position is kept before the press, because the floating base moves and has to come
  // back to exactly this point.
  Vec2 rest = base->anchoredPosition();
  events->InjectPointerDown(0, centre + Vec2{150, -100});
  EXPECT_NEAR(base->GetWorldRect().center().x, centre.x + 150, 1e-3f);
  EXPECT_EQ(stick->Direction(), (Vec2{})) << "pressing where the base lands is no input";
  events->InjectPointerDown(1, centre);  // a second finger does not steal the stick
  // The base now sits at (150, -100) from the centre, so this point is 100 straight above it: full
  // deflection upward. It also shows that finger 0 still steers after finger 1 came down.
  events->InjectPointerMove(0, centre + Vec2{150, 0});
  EXPECT_NEAR(stick->Direction().y, 1, 1e-4f);
  events->InjectPointerUp(1, centre);
  EXPECT_NEAR(stick->Direction().y, 1, 1e-4f);
  events->InjectPointerUp(0, centre + Vec2{150, 0});
  EXPECT_EQ(base->anchoredPosition(), rest);
}

TEST_F(JoystickTest, ArrowKeysAndWasdFeedTheSameDirectionWhileNotHeld) {
  Runtime::Get().AddSystem(std::make_unique<InputSystem>());
  // Key state is reached through static calls and outlives the test, so it is cleared before use
  // and again at the end.
  Input::Reset();
  // One key from each set is held: D gives (1, 0) and Up gives (0, 1). The sum has length 1.414
  // and is scaled back to 1, leaving 0.707 on each axis.
  Input::SimulateKey(Key::D, true);
  Input::SimulateKey(Key::Up, true);
  rt.Frame();
  Vec2 d = stick->Direction();
  EXPECT_NEAR(d.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(d.y, std::sqrt(0.5f), 1e-4f) << "diagonal, still of length 1";
  // Both keys are still down here, so -0.5 without any upward part shows that the finger replaces
  // the keys and is not added to them.
  events->InjectPointerDown(0, centre + Vec2{-50, 0});
  EXPECT_NEAR(stick->Direction().x, -0.5f, 1e-4f) << "a finger on the stick wins";
  events->InjectPointerUp(0, centre);
  Input::SimulateKey(Key::D, false);
  Input::SimulateKey(Key::Up, false);
  rt.Frame();
  EXPECT_EQ(stick->Direction(), (Vec2{}));
  Input::Reset();
}

}  // namespace

namespace {

TEST_F(UiFixture, TweenShortcutsDriveUiValuesAndDieWithTheObject) {
  auto* box = Box("Box", {0, 0}, {100, 100});
  auto* img = box->GetComponent<Image>();
  // Linear easing makes the halfway values predictable: after 0.25 of 0.5 s, x is 100 and alpha
  // 0.5. At 400 units a second the tolerance of 8 allows for 0.02 s of frame rounding.
  UiTween::AnchorPos(box, {200, -100}, 0.5f).SetEase(Ease::Linear);
  UiTween::Fade(img, 0, 0.5f).SetEase(Ease::Linear);
  rt.RunSeconds(0.25);
  EXPECT_NEAR(box->anchoredPosition().x, 100, 8);
  EXPECT_NEAR(img->alpha(), 0.5f, 0.05f);
  rt.RunSeconds(0.3);
  EXPECT_EQ(box->anchoredPosition(), (Vec2{200, -100}));
  EXPECT_FLOAT_EQ(img->alpha(), 0);

  // This tween has a whole second to run, so it would still be going after a few frames if
  // destroying the object did not end it.
  UiTween::SizeDelta(box, {500, 500}, 1);
  Destroy(box->gameObject());
  rt.RunFrames(3);
  EXPECT_FALSE(Tweens::IsTweening(box)) << "linked to the object's life";
}

}  // namespace
