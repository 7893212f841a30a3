/*
 * Checks the life of particles: how many are emitted, how they move, when they die and which clock
 * they follow. Most tests build a system that does not play by itself and step it with Simulate,
 * so counts follow from rate, bursts and lifetime. The clock and drawing tests run real frames
 * instead. Gravity and the time scale are static, so a test that changes them sets them back.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace engine::test {
namespace {

class ParticleTest : public RenderFixture {
 protected:
  ParticleSystem* Make(Vec3 at = {0, 0, 0}) {
    BuildScope scope;  // fields first, then OnEnable
    GameObject* go = GameObject::Create("fx");
    go->transform()->SetPosition(at);
    auto* ps = go->AddComponent<ParticleSystem>();
    // Set while the scope is open, so the system is not yet enabled and does not start playing on
    // its own.
    ps->playOnAwake = false;
    ps->looping = false;
    return ps;
  }
};

TEST_F(ParticleTest, ThePoolNeverGrowsOrMoves) {
  auto* ps = Make();
  ps->maxParticles = 50;
  ps->startLifetime = {0.5f, 2.0f};
  ps->Emit(10);
  const auto* storage = ps->particles();
  // The loop asks for 280 particles over 2 s while lifetimes run from 0.5 to 2 s, so slots are
  // freed and reused and the pool is also pushed to its limit.
  for (int i = 0; i < 40; ++i) {
    ps->Emit(7);
    ps->Simulate(0.05f);
  }
  EXPECT_EQ(ps->capacity(), 50);
  EXPECT_LE(ps->particleCount(), 50);
  EXPECT_EQ(ps->particles(), storage) << "no reallocation while emitting";
  ps->Emit(1000);
  EXPECT_EQ(ps->particleCount(), 50) << "what does not fit is dropped";
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
  auto* ps = Make();
  ps->startLifetime = {1.0f, 1.0f};
  ps->Emit(30);
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 30);
  // The age reaches 1.1 s, past the fixed lifetime of 1 s.
  ps->Simulate(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, DirectionSpeedAndGravity) {
  ParticleSystem::gravity = {0, -10};
  auto* ps = Make({2, 3, 0});
  ps->angle = 0;
  ps->spread = 0;
  ps->startSpeed = {4, 4};
  ps->startLifetime = {10, 10};
  ps->Emit(1);
  EXPECT_NEAR(ps->particles()[0].velocity.x, 4, 1e-4f);
  EXPECT_NEAR(ps->particles()[0].velocity.y, 0, 1e-4f);
  ps->gravityModifier = 1;
  // Velocity changes before position, so after ten steps the fall is 10 * 0.1 * 0.1 * (1 + 2 + ...
  // + 10) = 5.5, where the exact curve would give 5.
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 2 + 4, 1e-3f);
  EXPECT_NEAR(p.position.y, 3 - 5.5f, 1e-3f) << "semi-implicit steps of 0.1 s under 10 m/s^2";

  auto* mirrored = Make();
  mirrored->transform()->SetLocalEulerAngles({0, 180, 0});
  mirrored->angle = 0;
  mirrored->spread = 0;
  mirrored->startSpeed = {4, 4};
  mirrored->Emit(1);
  EXPECT_NEAR(mirrored->particles()[0].velocity.x, -4, 1e-4f) << "a mirrored emitter shoots the other way";
  ParticleSystem::gravity = {0, -9.81f};
}

TEST_F(ParticleTest, ContinuousEmissionAndLoopingBursts) {
  auto* rate = Make();
  rate->rateOverTime = 20;
  rate->duration = 10;
  rate->startLifetime = {100, 100};
  rate->Play();
  // 0.5 s at 20 per second makes 10. The margin of one allows for rounding in the summed steps.
  for (int i = 0; i < 50; ++i) rate->Simulate(0.01f);
  EXPECT_NEAR(rate->particleCount(), 10, 1);

  auto* burst = Make();
  burst->looping = true;
  burst->duration = 1;
  burst->bursts = {{0.5f, 7}};
  burst->startLifetime = {100, 100};
  burst->Play();
  // 2.7 s ends well clear of any burst time, so rounding cannot add or lose one: 3 bursts of 7
  // make 21.
  for (int i = 0; i < 27; ++i) burst->Simulate(0.1f);  // bursts at 0.5, 1.5, 2.5
  EXPECT_EQ(burst->particleCount(), 21);
  burst->Stop();
  // Two more seconds would cover the bursts at 3.5 and 4.5. The lifetime of 100 s rules out
  // deaths, so an unchanged count shows that emission stopped.
  for (int i = 0; i < 20; ++i) burst->Simulate(0.1f);
  EXPECT_EQ(burst->particleCount(), 21) << "stopped: no more bursts, live particles stay";
  burst->Stop(true);
  EXPECT_EQ(burst->particleCount(), 0);
}

TEST_F(ParticleTest, ScaledOrUnscaledClock) {
  auto* scaled = Make();
  auto* unscaled = Make();
  unscaled->useUnscaledTime = true;
  for (auto* ps : {scaled, unscaled}) {
    ps->startLifetime = {0.5f, 0.5f};
    ps->Emit(5);
  }
  Time::SetTimeScale(0);
  // 40 frames last about 0.67 s of unscaled time, longer than the 0.5 s lifetime.
  rt.RunFrames(40);
  EXPECT_EQ(scaled->particleCount(), 5) << "frozen with the game clock";
  EXPECT_EQ(unscaled->particleCount(), 0);
  Time::SetTimeScale(1);
}

TEST_F(ParticleTest, PlayOnAwakeDrawsDiscs) {
  GameObject* go = GameObject::Create("fx");
  auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake
  ps->rateOverTime = 100;
  ps->startSpeed = {0, 0};
  ps->startSize = {1, 1};
  ps->startColor = Color::Hex(0x123456);
  // Six frames are 0.1 s, so a rate of 100 gives about 10 particles, and the check below accepts
  // 9.
  rt.RunFrames(6);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GE(ps->particleCount(), 9);
  int discs = 0;
  for (const auto& t : null->triangles())
    if (t.v[0].r == 0x12 && t.v[0].b == 0x56) ++discs;
  // The colour marks the triangles that belong to particles. A disc needs at least one triangle,
  // so there can be no fewer than there are particles.
  EXPECT_GE(discs, ps->particleCount());
}

}  // namespace
}  // namespace engine::test
