#pragma once
// Small scene pieces for the physics tests: a static ground, balls and boxes, a component that
// records the callbacks it gets, and a runtime stepping at the game's 0.006 s.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

constexpr float kStep = 0.006f;

struct ContactLog : engine::Component {
  std::vector<engine::Collision2D> enters, exits;
  std::vector<engine::Collider2D*> triggerEnters, triggerExits;
  std::function<void(const engine::Collision2D&)> onEnter;
  std::function<void(engine::Collider2D*)> onTriggerEnter, onTriggerExit;
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    enters.push_back(c);
    if (onEnter) onEnter(c);
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override { exits.push_back(c); }
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    triggerEnters.push_back(other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit2D(engine::Collider2D* other) override {
    triggerExits.push_back(other);
    if (onTriggerExit) onTriggerExit(other);
  }
};

// Runtime at the game's fixed step; every test starts with a fresh world.
struct PhysicsFixture : ::testing::Test {
  engine::Runtime rt;
  PhysicsFixture() { engine::Time::SetFixedDeltaTime(kStep); }
  // One physics step, straight through the system the runtime calls.
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Physics2D::Get().FixedStep(kStep);
  }
  // Steps until pred holds (or max steps); returns whether it held.
  template <typename P>
  static bool StepUntil(P pred, int max = 2000) {
    for (int i = 0; i < max; ++i) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }
};

// A static box whose top face is at y = top.
inline engine::BoxCollider2D* MakeGround(float top = 0, float width = 40) {
  auto* g = engine::GameObject::Create("Ground");
  g->transform()->SetPosition({0, top - 0.5f, 0});
  auto* box = g->AddComponent<engine::BoxCollider2D>();
  box->SetSize({width, 1});
  return box;
}

inline engine::Rigidbody2D* MakeBall(engine::Vec2 at, float radius = 0.25f, float mass = 1, const char* name = "Ball") {
  auto* g = engine::GameObject::Create(name);
  g->transform()->SetPosition({at.x, at.y, 0});
  auto* rb = g->AddComponent<engine::Rigidbody2D>();
  rb->SetMass(mass);
  g->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
  return rb;
}

inline ::testing::AssertionResult Near(engine::Vec2 a, engine::Vec2 b, float tol) {
  if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

}  // namespace physics_test
