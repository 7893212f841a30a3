/*
 * Runs a Player inside the FighterWorld fixture's engine and checks steering, health by skin,
 * death, the start of a fight, idling and breaking apart. A test makes the fighter, mostly starts
 * the fight with OnGameStart, sets velocities, health or settings by hand, then steps the runtime
 * and reads bodies, screens or logged events. OnGameStart itself sets gravity and frees the body,
 * so a test that needs other physics has to change it afterwards. Skins, used items, gravity and
 * logged events are held outside the fighter, in state reached through static calls.
 */
#include <cmath>

#include "FighterFixture.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Input.h"
#include "engine/render/InputSystem.h"
#include "engine/ui/Joystick.h"
#include "fighters/DamageTaker.h"
#include "fighters/Puppeteer.h"
#include "match/LevelController.h"
#include "menus/UIScreen.h"
#include "menus/UIScreenEvent.h"
#include "menus/UIScreenManager.h"
#include "profile/PlayerPersistentData.h"
#include "profile/ShopInfo.h"
#include "services/PublisherBridge.h"

using namespace brawlix;
using engine::Vec2;

namespace {

TEST_F(FighterWorld, SteeringPushesHeadAndHipAndCapsTheirSpeed) {
  Player* p = MakePlayer();
  auto* stickArea = engine::GameObject::Create("stick");
  p->joystick = stickArea->AddComponent<engine::Joystick>();
  // The two numbers give the forces expected below: 720 on the head, and 720 x 0.5 = 360 on the
  // hip.
  p->baseStats = std::make_shared<StickmanBaseStats>(StickmanBaseStats{720, 0.5f});
  p->maximumVelo = 16;
  p->OnGameStart();
  // This has to follow OnGameStart, which sets gravity to -9.81 and would undo an earlier zero.
  engine::Physics2D::SetGravity({0, 0});
  // Free the head and hip from the other limbs so one step shows the force alone: dv = F dt / m.
  for (auto& part : p->parts) {
    if (part->joint) part->joint->SetEnabled(false);
    // Starting from rest makes the velocity after the step equal to what the step added.
    part->partRb->SetVelocity({});
  }
  rt.AddSystem(std::make_unique<engine::InputSystem>(nullptr));
  // The key goes down before the frame and up after it, so the single step sees it held and the
  // later SteerStep calls see no steering.
  engine::Input::SimulateKey(engine::Key::Right, true);
  rt.Frame(0.006);  // exactly one physics step
  engine::Input::SimulateKey(engine::Key::Right, false);
  EXPECT_NEAR(p->Head()->velocity().x, 720 * 0.006f / p->Head()->mass(), 0.01) << "less a touch of drag";
  EXPECT_NEAR(p->Hip()->velocity().x, 360 * 0.006f / p->Hip()->mass(), 0.01);
  EXPECT_NEAR(p->GetPart(BodyPartName::ArmLeft)->partRb->velocity().x, 0, 1e-6) << "only head and hip are pushed";

  // The cap: 20 becomes 16 in the same direction; exactly 16 is left alone.
  p->Head()->SetVelocity({12, 16});
  p->Hip()->SetVelocity({0, 16});
  p->SteerStep();
  EXPECT_NEAR(p->Head()->velocity().Magnitude(), 16, 1e-3);
  // Scaling both parts by 16 / 20 turns (12, 16) into (9.6, 12.8). The ratio stays 0.75, where
  // clamping each axis by itself would leave (12, 16) as it was, still at speed 20.
  EXPECT_NEAR(p->Head()->velocity().x / p->Head()->velocity().y, 12.0f / 16.0f, 1e-4);
  EXPECT_FLOAT_EQ(p->Hip()->velocity().y, 16);

  // Below the cap nothing changes: 10 stays 10 (not compared as a square against 16).
  p->Head()->SetVelocity({6, 8});
  p->Hip()->SetVelocity({-10, 0});
  p->SteerStep();
  EXPECT_NEAR(p->Head()->velocity().Magnitude(), 10, 1e-3);
  EXPECT_NEAR(p->Hip()->velocity().Magnitude(), 10, 1e-3);
}

TEST_F(FighterWorld, HealthBySkinCutsTheProduct) {
  ShopInfo::Current().skins.resize(2);
  ShopInfo::Current().skins[0].healthScaleUp = 0.25f;
  ShopInfo::Current().skins[1].healthScaleUp = 0.333f;
  Player* p = MakePlayer();
  struct Case {
    int skin, expected;
  };
  // The base is 1000: 1000 x 1.25 = 1250 and 1000 x 1.333 = 1333. Skin 7 lies beyond the two
  // entries made above and must fall back to the plain 1000.
  for (Case c : {Case{0, 1250}, Case{1, 1333}, Case{7, 1000}}) {
    PlayerPersistentData::SetUsedItem(LoadingItem::Skin, c.skin);
    p->SetHealthBySkin(true);
    EXPECT_EQ(p->MaxHealth(), c.expected) << "skin " << c.skin;
    EXPECT_EQ(p->health, c.expected);
  }
  // The skin list is reached through a static call, so it is emptied here to keep these two
  // entries out of later tests.
  ShopInfo::Current().skins.clear();
}

TEST_F(FighterWorld, DeathOpensReviveOnceThenLose) {
  auto* services = engine::GameObject::Create("services");
  auto* level = services->AddComponent<LevelController>();
  auto* manager = services->AddComponent<UIScreenManager>();
  services->AddComponent<UIScreenEvent>();
  // The order matters, because the checks below go by index: 2 is the lose screen and 3 the revive
  // screen. They all start inactive, so an active one was opened by the death.
  for (const char* name : {"Setting", "EndgameWin", "EndgameLose", "Revive"}) {
    auto* s = engine::GameObject::Create(name);
    s->SetActive(false);
    manager->screens.emplace_back(s->AddComponent<UIScreen>());
  }
  Player* p = MakePlayer();
  p->OnGameStart();
  p->TakeDamage(5000);
  // The second blow lands on a fighter that is already dead and must not open a second screen.
  p->TakeDamage(5000);
  rt.RunSeconds(2.4);
  EXPECT_FALSE(manager->screens[3]->gameObject()->activeSelf()) << "waits 2.5 s of real time";
  // 2.4 s and 0.2 s make 2.6 s, so the two checks stand on either side of the 2.5 s wait.
  rt.RunSeconds(0.2);
  EXPECT_TRUE(manager->screens[3]->gameObject()->activeSelf());
  EXPECT_FALSE(manager->screens[2]->gameObject()->activeSelf()) << "one death, one screen";
  EXPECT_FALSE(level->canRevive);
  EXPECT_TRUE(level->IsPlayTimePaused());

  // The level is the same one, whose canRevive is now false, so this death has to take the other
  // branch.
  Player* second = MakePlayer();
  second->OnGameStart();
  second->TakeDamage(5000);
  rt.RunSeconds(2.6);
  EXPECT_TRUE(manager->screens[2]->gameObject()->activeSelf()) << "no revive left: the lose screen";
}

TEST_F(FighterWorld, StartOfFightLogsSkinAndFreesTheBody) {
  // Emptying the log keeps an event of an earlier test from being taken for the one logged here.
  PublisherBridge::ClearLoggedEvents();
  PlayerPersistentData::SetUsedItem(LoadingItem::Skin, static_cast<int>(StickmanSkin::Sentinel));
  Player* p = MakePlayer();
  p->OnGameStart();
  EXPECT_EQ(PublisherBridge::LoggedEvents().back(), "play_skins_sentinel");
  EXPECT_EQ(p->Head()->constraints(), engine::RigidbodyConstraints2D::None);
  EXPECT_TRUE(p->enabled());
  EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -9.81f);
  // The strings must let go as the fight starts, or they would go on acting on a body that is
  // meant to be free.
  for (auto& s : p->GetPuppeteer()->puppetString) EXPECT_FALSE(s->enabled());

  p->UsePowerUp(PowerUp::PowerBuff);
  EXPECT_EQ(PublisherBridge::LoggedEvents().back(), "use_powerbuff");
}

TEST_F(FighterWorld, IdleFloatsTheHeadToTheOtherSideOfCentre) {
  Player* p = MakePlayer({0, 2});
  p->OnGameStart();
  // The fighter is placed at y = 2, above the centre, so the head's goal is on the lower side:
  // -1.5.
  p->upScale = 1.5f;
  rt.Frame();
  p->Idle();
  EXPECT_FALSE(p->enabled());
  EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, 0.0f);
  // The time is long enough for the head to arrive and settle within 0.05 of the goal.
  rt.RunSeconds(3.2);
  EXPECT_NEAR(p->Head()->position().y, -1.5f, 0.05f);
}

TEST_F(FighterWorld, BreakingSendsPiecesLooseWithCappedSpeed) {
  Player* p = MakePlayer();
  p->OnGameStart();
  rt.Frame();
  BodyPart* arm = p->GetPart(BodyPartName::ArmRight);
  // The cap on loose pieces is 10, so (15, 20) is scaled by 10 / 25 to (6, 8), and x / y stays
  // 0.75.
  arm->partRb->SetVelocity({15, 20});  // speed 25
  p->Die();
  EXPECT_EQ(arm->gameObject()->layer(), 10);
  EXPECT_EQ(arm->gameObject()->tag(), "Untagged");
  EXPECT_NEAR(arm->partRb->velocity().Magnitude(), 10, 1e-3);
  EXPECT_NEAR(arm->partRb->velocity().x / arm->partRb->velocity().y, 0.75f, 1e-4);
  EXPECT_EQ(arm->partRb->sharedMaterial(), nullptr);
  EXPECT_FALSE(arm->joint->enabled());
  // The check waits one more frame, so it holds whether the component goes at once or at the end
  // of the frame.
  rt.Frame();
  EXPECT_EQ(arm->GetComponent<DamageTaker>(), nullptr);
}

}  // namespace
