// The enemy fighters and the manager of a wave: placement and labels, the fighting styles'
// timing, the end of the wave, and the camera's distance queries.
#include <cmath>
#include <set>

#include "FighterFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/EnemyAI.h"
#include "fighters/EnemyManager.h"
#include "fighters/FightStats.h"
#include "fighters/Puppeteer.h"
#include "fighters/WallController.h"
#include "fighters/WallDetector.h"
#include "match/LevelController.h"

using namespace brawlix;
using engine::Vec2;

namespace {

// Brings up a manager and a level controller but no fighters; each test makes its own. Enemies
// come either from MakeWave, for the manager to place and release, or from ReleasedEnemy, which
// skips the manager and leaves them steering on their own.
class EnemyTest : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    engine::Physics2D::SetGravity({0, 0});
    auto* services = engine::GameObject::Create("services");
    manager = services->AddComponent<EnemyManager>();
    level = services->AddComponent<LevelController>();
    // Stands in for loading a real wave: the counter shows how often the end of a wave was
    // announced.
    level->LoadWave = [this] { ++loadWaves; };
  }

  // Built hanging and hidden, as a wave's enemies wait for the manager.
  EnemyAI* MakeEnemy(float speed = 480, bool hidden = true) {
    engine::BuildScope scope;
    auto* root = content::BuildEnemy(nullptr, StickmanSkin::Classic);
    // The manager has to switch a waiting enemy on, which the wave test checks through
    // activeInHierarchy.
    if (hidden) root->SetActive(false);
    auto* e = root->GetComponent<EnemyAI>();
    // The speed decides the period T() that the style timings are multiples of: 38.4 makes it
    // exactly one second.
    e->baseStats = std::make_shared<StickmanBaseStats>(StickmanBaseStats{speed, 0.5f});
    return e;
  }
  std::vector<EnemyAI*> MakeWave(int n) {
    std::vector<EnemyAI*> wave;
    for (int i = 0; i < n; ++i) wave.push_back(MakeEnemy());
    return wave;
  }
  // A player standing still where put: its lift is off, so nothing turns gravity back on.
  Player* PlayerAt(Vec2 at) {
    Player* p = MakePlayer(at);
    p->GetPuppeteer()->Stop();
    return p;
  }
  // Released enemies steering in a world without gravity.
  EnemyAI* ReleasedEnemy(float speed, Vec2 at) {
    EnemyAI* e = MakeEnemy(speed, false);
    e->transform()->SetPosition({at.x, at.y, 0});
    rt.Frame(0.006);
    // Called on the enemy directly, so it does not appear in the manager's list unless a test adds
    // its hip there.
    e->OnGameStart();
    return e;
  }

  EnemyManager* manager = nullptr;
  LevelController* level = nullptr;
  int loadWaves = 0;
};

// Every object under root, root included.
void Collect(engine::GameObject* g, std::vector<engine::GameObject*>& out) {
  // Depth first, parent before children. It appends, so the caller passes an empty vector.
  out.push_back(g);
  for (engine::GameObject* c : g->Children()) Collect(c, out);
}

TEST_F(EnemyTest, NewWaveStacksEnemiesOnTheFarSideWithTheirLayersAndEvents) {
  struct Case {
    int count;
    float playerX;
    float x;
    std::vector<float> heights;
  };
  // The enemies go to the side away from the player: x 7 when it stands at 0 or left of it, x -7
  // when right of it. Neighbours in a stack are five units apart, as in 8, 3, -2.
  const Case cases[] = {
      {1, -2, 7, {3}},       {1, 2, -7, {3}},        {2, 0, 7, {5, 0}},
      {2, 0.5f, -7, {5, 0}}, {3, -3, 7, {8, 3, -2}}, {3, 3, -7, {8, 3, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " enemies, player at x " << c.playerX);
    Player* p = PlayerAt({c.playerX, -0.93f});  // head at x = playerX
    rt.Frame(0.006);
    auto wave = MakeWave(c.count);
    // Something hung below the landing zone keeps its layer too.
    auto* below = engine::GameObject::Create("below", wave[0]->transform()->Find("Landing"));
    below->SetLayer(content::layer::kLanding);
    manager->OnNewWave(wave, false);

    ASSERT_EQ(manager->Enemies().size(), static_cast<size_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
      EnemyAI* e = wave[static_cast<size_t>(i)];
      engine::Vec3 at = e->transform()->position();
      EXPECT_FLOAT_EQ(at.x, c.x) << i;
      EXPECT_FLOAT_EQ(at.y, c.heights[static_cast<size_t>(i)]) << i;
      EXPECT_FLOAT_EQ(at.z, 0) << i;
      EXPECT_TRUE(e->gameObject()->activeInHierarchy()) << i;
      // The first enemy posts event 1, the second event 2; the order in the wave decides which
      // one.
      EXPECT_EQ(e->PostEventID(), static_cast<EventID>(i + 1)) << i;
      EXPECT_EQ(manager->Enemies()[static_cast<size_t>(i)].Get(), e->Hip()->transform()) << "hips in spawn order";
      std::vector<engine::GameObject*> tree;
      Collect(e->gameObject(), tree);
      for (engine::GameObject* g : tree) {
        bool keeps = g->name() == "Landing" || g->name() == "below";
        // Each enemy gets a layer of its own, 7, 8 or 9 by its place in the wave. The landing zone
        // and what hangs below it are the exception.
        EXPECT_EQ(g->layer(), keeps ? content::layer::kLanding : 7 + i) << g->name() << " of enemy " << i;
      }
    }
    EXPECT_EQ(engine::Layers::LayerToName(7), "Enemy");
    EXPECT_EQ(engine::Layers::LayerToName(9), "Enemy3");
    for (EnemyAI* e : wave) engine::Destroy(e->gameObject());
    engine::Destroy(p->gameObject());
    // The static pointer would otherwise still name the player destroyed above when the next case
    // begins.
    Player::instance = nullptr;
    rt.Frame(0.006);
  }
  // An empty wave only empties the list.
  manager->OnNewWave(MakeWave(1), false);
  manager->OnNewWave({}, false);
  EXPECT_TRUE(manager->Enemies().empty());
}

TEST_F(EnemyTest, TheLastEnemyToFallLoadsTheNextWaveOnce) {
  PlayerAt({-3, 0});
  auto wave = MakeWave(3);
  manager->OnNewWave(wave, false);
  // The kill counter is shared state outside the fixture, so kills from an earlier test would add
  // to the three expected here.
  FightStats::Reset();
  wave[1]->TakeDamage(100000);  // dies: breaks apart and leaves the list
  EXPECT_EQ(manager->Enemies().size(), 2u);
  // Takes the enemy off the list while it is still alive, which leaves one more to fall.
  manager->EnemyRemove(wave[0]);
  EXPECT_EQ(loadWaves, 0);
  wave[2]->TakeDamage(100000);
  EXPECT_EQ(loadWaves, 1);
  EXPECT_TRUE(manager->Enemies().empty());
  manager->EnemyRemove(wave[2]);
  // This enemy dies after leaving the list: the kill still counts, making three, but no second
  // wave is loaded.
  wave[0]->TakeDamage(100000);
  EXPECT_EQ(loadWaves, 1) << "an empty list does not load again";
  EXPECT_EQ(FightStats::Current().enemiesKilled, 3);
}

TEST_F(EnemyTest, ApproachLastsOnePeriodThenFourAfterBackingOff) {
  // Speed 38.4 makes the period one second. The player stands far off and walks away, so the
  // enemy that backs off turns around at once.
  Player* p = PlayerAt({-30, 0});
  EnemyAI* e = ReleasedEnemy(38.4f, {5, 0});
  EXPECT_FLOAT_EQ(e->T(), 1.0f);
  EXPECT_EQ(e->CurrentStyle(), FightingStyle::ApproachToPlayer);
  EXPECT_FLOAT_EQ(e->timeThreshold, 1.0f);

  // Counts the 0.006 s steps during which the style holds and returns them as seconds. The
  // player's velocity is set again before each step so that it keeps walking, and the cap of 5000
  // steps (30 s) ends the loop if the style never changes.
  auto runWhile = [&](FightingStyle s) {
    int steps = 0;
    while (e->CurrentStyle() == s && steps < 5000) {
      for (auto& part : p->parts) part->partRb->SetVelocity({-3, 0});
      rt.Frame(0.006);
      ++steps;
    }
    return steps * 0.006;
  };
  // The tolerance is a little over two steps of 0.006 s, since a style can change only when a step
  // runs.
  EXPECT_NEAR(runWhile(FightingStyle::ApproachToPlayer), 1.0, 0.013);
  EXPECT_EQ(e->CurrentStyle(), FightingStyle::GetAwayFromPlayer);
  // Exactly one step: the player is some 35 units off and moving, so both conditions for turning
  // around hold at once.
  EXPECT_NEAR(runWhile(FightingStyle::GetAwayFromPlayer), 0.006, 1e-9);
  EXPECT_FLOAT_EQ(e->timeThreshold, 4.0f);
  EXPECT_NEAR(runWhile(FightingStyle::ApproachToPlayer), 4.0, 0.013);
}

TEST_F(EnemyTest, BackingOffWaitsForAFarAndMovingPlayer) {
  struct Case {
    float playerX;
    Vec2 playerVelocity;
    bool turns;
  };
  // Both conditions are needed, and each of the first two rows fails one of them. The last row
  // moves straight down, so speed counts in any direction and not just away from the enemy.
  const Case cases[] = {
      {-30, {0, 0}, false},     // far but still
      {0, {-3, 0}, false},      // moving but close
      {-30, {0, -2.5f}, true},  // far and moving
  };
  for (const Case& c : cases) {
    Player* p = PlayerAt({c.playerX, 0});
    EnemyAI* e = ReleasedEnemy(480, {5, 0});
    e->SuggestToFight(FightingStyle::GetAwayFromPlayer);
    for (int i = 0; i < 5; ++i) {
      // Set again before each step, so that the player's speed is the row's value whenever the
      // enemy looks at it.
      for (auto& part : p->parts) part->partRb->SetVelocity(c.playerVelocity);
      rt.Frame(0.006);
    }
    EXPECT_EQ(e->CurrentStyle(), c.turns ? FightingStyle::ApproachToPlayer : FightingStyle::GetAwayFromPlayer)
        << "player at " << c.playerX;
    engine::Destroy(e->gameObject());
    engine::Destroy(p->gameObject());
    Player::instance = nullptr;
    rt.Frame(0.006);
  }
}

TEST_F(EnemyTest, SuggestedStylesSetTheirThresholds) {
  PlayerAt({-5, 0});
  EnemyAI* e = ReleasedEnemy(38.4f, {5, 0});
  // A set keeps each distinct threshold once, so comparing it shows both that 1, 2 and 3 turn up
  // and that nothing else does.
  std::set<float> approach;
  for (int i = 0; i < 200; ++i) {
    // A value other than 0, so that the reset is visible.
    e->time = 3;
    e->SuggestToFight(FightingStyle::ApproachToPlayer);
    EXPECT_EQ(e->time, 0);
    approach.insert(e->timeThreshold);
  }
  EXPECT_EQ(approach, (std::set<float>{1, 2, 3})) << "T times a whole 1..3";
  e->SuggestToFight(FightingStyle::RetrieveToMid);
  EXPECT_FLOAT_EQ(e->timeThreshold, 1.5f);
  for (FightingStyle s : {FightingStyle::GetAwayFromPlayer, FightingStyle::WaitForRevive}) {
    // None of the timed styles in this test sets 7, so finding it afterwards proves that the
    // threshold was not touched.
    e->timeThreshold = 7;
    e->time = 2;
    e->SuggestToFight(s);
    EXPECT_EQ(e->CurrentStyle(), s);
    EXPECT_EQ(e->time, 0);
    EXPECT_FLOAT_EQ(e->timeThreshold, 7) << "left as it was";
  }
}

TEST_F(EnemyTest, RetrievingToTheMiddleStopsNearItOrWhenTimeIsUp) {
  PlayerAt({-20, 0});
  // Head half a unit from the centre: it backs off at once.
  EnemyAI* near = ReleasedEnemy(480, {0.5f, -0.93f});
  near->SuggestToFight(FightingStyle::RetrieveToMid);
  rt.Frame(0.006);
  // The player stands far off but still, so the enemy does not turn straight back to approaching.
  EXPECT_EQ(near->CurrentStyle(), FightingStyle::GetAwayFromPlayer);

  // Far from it: pushed toward the middle until 1.5 T has passed.
  EnemyAI* far = ReleasedEnemy(480, {6, -0.93f});
  far->SuggestToFight(FightingStyle::RetrieveToMid);
  rt.Frame(0.006);
  rt.Frame(0.006);
  EXPECT_EQ(far->CurrentStyle(), FightingStyle::RetrieveToMid);
  EXPECT_LT(far->Head()->velocity().x, 0) << "toward the centre";
  // Begins at 2 because two frames have already run in this style; starting at 0 would make the
  // measured time two steps short.
  int steps = 2;
  while (far->CurrentStyle() == FightingStyle::RetrieveToMid && steps < 1000) {
    rt.Frame(0.006);
    ++steps;
  }
  EXPECT_NEAR(steps * 0.006, far->T() * 1.5f, 0.013);
}

TEST_F(EnemyTest, WaitingForReviveOnlyBacksOff) {
  Player* p = PlayerAt({-3, -0.93f});
  EnemyAI* e = ReleasedEnemy(480, {3, -0.93f});
  WallController* walls = engine::GameObject::Create("walls")->AddComponent<WallController>();
  auto* detector = engine::GameObject::Create("wall")->AddComponent<WallDetector>();
  walls->wallDetectors.emplace_back(detector);
  // A released enemy is unknown to the manager, so its hip is listed by hand; otherwise the call
  // below would not reach it.
  manager->enemies.emplace_back(e->Hip()->transform());
  manager->ForceAllGetAwayFromPlayer();
  // The walls' detectors go off together with the change of style.
  EXPECT_FALSE(detector->enabled());
  EXPECT_EQ(e->CurrentStyle(), FightingStyle::WaitForRevive);
  // 300 steps are 1.8 s, in which the player walks about 7 units further off. Far and moving is
  // what turns an enemy around from GetAwayFromPlayer, so this style is shown to ignore it.
  for (int i = 0; i < 300; ++i) {
    for (auto& part : p->parts) part->partRb->SetVelocity({-4, 0});
    rt.Frame(0.006);
  }
  EXPECT_EQ(e->CurrentStyle(), FightingStyle::WaitForRevive) << "never switches by itself";
  EXPECT_GT(e->Head()->velocity().x, 0) << "away from the player";
}

TEST_F(EnemyTest, StartAndEndOfTheFightSwitchTheAI) {
  PlayerAt({-3, 0});
  auto wave = MakeWave(2);
  manager->OnNewWave(wave, false);
  rt.Frame(0.006);
  for (EnemyAI* e : wave) EXPECT_FALSE(e->enabled());
  manager->OnGameStart();
  for (EnemyAI* e : wave) {
    EXPECT_TRUE(e->enabled());
    EXPECT_FALSE(e->GetPuppeteer()->enabled()) << "strings cut";
    // While it hangs the head is constrained; leaving a constraint on would keep the fighter from
    // moving freely once its strings are cut.
    EXPECT_EQ(e->Head()->constraints(), engine::RigidbodyConstraints2D::None);
  }
  manager->OnGameEnd();
  for (EnemyAI* e : wave) EXPECT_FALSE(e->enabled());

  // An inactive enemy is still listed until AbsentCheck drops it, which leaves one of the two.
  wave[1]->gameObject()->SetActive(false);
  manager->AbsentCheck();
  ASSERT_EQ(manager->Enemies().size(), 1u);
  // Empties the list and also hides the enemies that were on it.
  manager->ClearAll();
  EXPECT_TRUE(manager->Enemies().empty());
  EXPECT_FALSE(wave[0]->gameObject()->activeSelf());
}

TEST_F(EnemyTest, StatsFollowTheTypeAndScale) {
  struct Case {
    EnemyType type;
    float scale;
    int health, damage;
  };
  // The scale acts on health and not on damage: Creeps at 0.333 have 500 x 0.333 = 166.5, cut to
  // 166, but still deal 100.
  const Case cases[] = {
      {EnemyType::Creeps, 1, 500, 100},
      {EnemyType::Elite, 1, 1000, 150},
      {EnemyType::Boss, 1.5f, 2250, 200},
      {EnemyType::Creeps, 0.333f, 166, 100},  // cut toward zero
  };
  EnemyAI* e = MakeEnemy();
  for (const Case& c : cases) {
    e->SetStats(c.type, c.scale);
    EXPECT_EQ(e->Health(), c.health);
    EXPECT_EQ(e->MaxHealth(), c.health);
    EXPECT_EQ(e->Damage(), c.damage);
  }
}

TEST_F(EnemyTest, AimsAtARandomSegmentOfThePlayer) {
  // Made before the player, so that the first query runs with nobody to aim at and gives a zero
  // direction.
  EnemyAI* e = ReleasedEnemy(480, {4, 0});
  EXPECT_EQ(e->GetToPlayer(), (Vec2{0, 0})) << "no player";
  Player* p = PlayerAt({-4, 0});
  rt.Frame(0.006);
  std::set<int> seen;
  // No frame runs inside the loop, so the segments keep their places and each direction can be
  // matched to one of them. The many draws make it very unlikely that a segment is missed.
  for (int i = 0; i < 300; ++i) {
    Vec2 d = e->GetToPlayer();
    EXPECT_NEAR(d.Magnitude(), 1, 1e-4);
    for (size_t k = 0; k < p->parts.size(); ++k) {
      // The aim is measured from the enemy's head, so the expected directions start there too.
      Vec2 want = (p->parts[k]->transform()->position().xy() - e->Head()->position()).Normalized();
      if (Vec2::Distance(d, want) < 1e-4f) seen.insert(static_cast<int>(k));
    }
  }
  EXPECT_EQ(seen.size(), p->parts.size()) << "every segment gets picked";
}

TEST_F(EnemyTest, MiddlePointIsEmptyPastTheEnd) {
  auto* playerPoint = engine::GameObject::Create("player");
  playerPoint->transform()->SetPosition({2, 2, 0});
  // The manager needs just transforms here, so plain objects stand in for the player and the hips.
  manager->player = playerPoint->transform();
  EXPECT_EQ(manager->GetMiddlePointToEnemy(0), (Vec2{0, 0})) << "no enemies";
  for (Vec2 at : {Vec2{4, 0}, Vec2{-2, 6}, Vec2{8, 8}}) {
    auto* hip = engine::GameObject::Create("hip");
    hip->transform()->SetPosition({at.x, at.y, 0});
    manager->enemies.emplace_back(hip->transform());
  }
  // Halfway between the player at (2, 2) and the enemy at (-2, 6).
  EXPECT_EQ(manager->GetMiddlePointToEnemy(1), (Vec2{0, 4}));
  // With three enemies the last index is 2. An index past either end gives zero and does not read
  // outside the list.
  EXPECT_EQ(manager->GetMiddlePointToEnemy(3), (Vec2{0, 0}));
  EXPECT_EQ(manager->GetMiddlePointToEnemy(-1), (Vec2{0, 0}));
}

TEST_F(EnemyTest, FurthestEnemyWeighsHeightAndReportsOnlyChanges) {
  auto* playerPoint = engine::GameObject::Create("player");
  manager->player = playerPoint->transform();
  // Weight of the vertical distance: an enemy 3 above the player counts as 4.5 and beats one 4 to
  // the side.
  manager->dScale = 1.5f;
  std::vector<engine::Transform*> hips;
  for (int i = 0; i < 3; ++i) {
    hips.push_back(engine::GameObject::Create("hip")->transform());
    manager->enemies.emplace_back(hips.back());
  }
  auto place = [&](std::vector<Vec2> at) {
    for (size_t i = 0; i < at.size(); ++i) hips[i]->SetPosition({at[i].x, at[i].y, 0});
  };
  struct Step {
    std::vector<Vec2> enemies;
    int furthest;     // the query's pick
    int indexRecord;  // -1 when the pick did not change
    float maxDistance;
  };
  const Step steps[] = {
      {{{3, 0}, {0, 3}, {-4, 0}}, 1, 1, 4.5f},   // 3 high weighs 4.5, more than 4 across
      {{{3, 0}, {0, 3}, {-4, 1}}, 1, -1, 4.5f},  // same pick: no change reported
      {{{6, 0}, {0, 3}, {-4, 1}}, 0, 0, 6.0f},
      {{{6, 0}, {0, 3}, {-7, 0}}, 2, 2, 7.0f},
  };
  for (const Step& s : steps) {
    place(s.enemies);
    manager->DetectNearestAndFurthest();
    // indexRecord reports a change and preIndex remembers the pick. In the second step the same
    // enemy wins, so the first is -1 while the second stays 1.
    EXPECT_EQ(manager->indexRecord, s.indexRecord);
    EXPECT_EQ(manager->preIndex, s.furthest);
    EXPECT_FLOAT_EQ(manager->maxDistance, s.maxDistance);
    // The player stands at the origin, so the midpoint is half the enemy's true position. The
    // height weight affects the choice but not this point.
    Vec2 mid = s.enemies[static_cast<size_t>(s.furthest)] * 0.5f;
    EXPECT_EQ(manager->suggestedCameraPoint.xy(), mid);
  }
  // An empty list leaves the results; a disabled manager reports the last pick.
  manager->enemies.clear();
  manager->DetectNearestAndFurthest();
  EXPECT_FLOAT_EQ(manager->maxDistance, 7.0f);
  // Overwritten first, so that the 2 found below can only have been put there by switching the
  // manager off.
  manager->indexRecord = -1;
  manager->SetEnabled(false);
  EXPECT_EQ(manager->indexRecord, 2);
}

}  // namespace
