// The on-screen stick moves to the free lower corner when the player's fighter comes under it.
#include "FighterFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "fighters/JoystickSide.h"

using namespace brawlix;
using engine::Vec2;

namespace {

// The stick sits in the lower left area and the fighter is moved by screen position, so each test
// step is a question of whether the two overlap.
class JoystickSideTest : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    // The interface and the camera get the same size, so a point on the stick and a point from the
    // camera mean the same pixel.
    engine::UiSystem::Ensure().PinScreenSize({1920, 1080});
    engine::Camera::SetViewSize(1920, 1080);
    auto* camObject = engine::GameObject::Create("Main Camera");
    camObject->transform()->SetPosition({0, 0, -50});
    cam = camObject->AddComponent<engine::Camera>();
    cam->fieldOfView = 20;
    engine::EventSystem::Ensure();
    auto* canvas = engine::Canvas::Create("Ingame Canvas");
    area = engine::RectTransform::Create("Joystick", canvas->rectTransform());
    // Covers the left 45% and the lower 60% of the canvas; the zero size delta adds nothing beyond
    // the anchors.
    area->SetAnchors({0, 0}, {0.45f, 0.6f});
    area->SetSizeDelta({0, 0});
    area->gameObject()->AddComponent<engine::Image>();
    base = engine::RectTransform::Create("Base", area);
    base->SetAnchors({0.3f, 0}, {0.3f, 0});
    base->SetAnchoredPosition({0, 240});
    base->SetSizeDelta({260, 260});
    auto* knob = engine::RectTransform::Create("Handle", base);
    stick = area->gameObject()->AddComponent<engine::Joystick>();
    stick->background = base;
    stick->handle = knob;
    side = area->gameObject()->AddComponent<JoystickSide>();
    side->area = area;
    side->base = base;
    side->joystick = stick;
    player = MakePlayer();
    // Kinematic parts are not moved by gravity or joints, so the fighter stays where HipAt puts
    // it.
    for (auto& part : player->parts) part->partRb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    Player::instance = player;
    rt.Frame();
  }
  // Moves the fighter so its hip shows at that screen point.
  void HipAt(Vec2 screen) {
    engine::Vec3 world = cam->ScreenToWorldPoint(screen, 0);
    // One shift worked out from the hip and applied to each part, which moves the fighter without
    // changing its pose.
    Vec2 by = world.xy() - player->Hip()->position();
    for (auto& part : player->parts) part->partRb->SetPosition(part->partRb->position() + by);
    rt.Frame();
  }
  Vec2 BaseCentre() const { return base->GetWorldRect().center(); }

  engine::Camera* cam = nullptr;
  engine::RectTransform* area = nullptr;
  engine::RectTransform* base = nullptr;
  engine::Joystick* stick = nullptr;
  JoystickSide* side = nullptr;
  Player* player = nullptr;
};

TEST_F(JoystickSideTest, MovesToTheFreeCornerAndBackButNeverWhileHeld) {
  HipAt({960, 700});
  EXPECT_FALSE(side->OnRight()) << "the fighter is clear of the stick";
  // Remembered before the stick moves, both as the spot to walk into and as the value to mirror: a
  // centre at x 300 would go to 1620.
  const Vec2 left = BaseCentre();

  HipAt(left);
  rt.Frame();
  ASSERT_TRUE(side->OnRight());
  EXPECT_NEAR(BaseCentre().x, 1920 - left.x, 1) << "mirrored into the other corner";
  EXPECT_NEAR(BaseCentre().y, left.y, 1);

  // Under the new place while the stick is held: it stays until the finger lets go.
  engine::PointerEventData press;
  press.position = BaseCentre();
  stick->OnPointerDown(press);
  // The fighter now covers the right corner, which would send the stick back if it were not held.
  HipAt(BaseCentre());
  rt.Frame();
  EXPECT_TRUE(side->OnRight());
  // Nothing but the release changes here, and one frame later the stick is back on the left.
  stick->OnPointerUp(press);
  rt.Frame();
  EXPECT_FALSE(side->OnRight()) << "released: back to the free left corner";
}

}  // namespace
