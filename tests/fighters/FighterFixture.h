/*
 * Sets up the world that the fighter tests share and delivers blows without simulating a
 * collision. SetUp prepares resources, preferences, layers, the time step and the event bus; a
 * derived fixture calls it before its own setup. MakePlayer then builds a fighter, and Hit passes
 * a contact made by ContactOn to the target's DamageTaker.
 */
#pragma once
// A headless world with the game's layers and one fighter built from the shipped templates.
#include <gtest/gtest.h>

#include "content/Fighters.h"
#include "content/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "fighters/BodyPart.h"
#include "fighters/DamageTaker.h"
#include "fighters/Player.h"
#include "foundation/EventDispatcher.h"

class FighterWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetAssetsRoot(BRAWLIX_SOURCE_DIR "/assets");
    // Keeps preferences in memory, so a test neither reads nor changes saved ones.
    engine::Prefs::UseMemory();
    content::SetupGameLayers();
    // The same 0.006 s that tests pass to rt.Frame when they want to advance by a single step.
    engine::Time::SetFixedDeltaTime(0.006f);
    bus = engine::GameObject::Create("bus")->AddComponent<brawlix::EventDispatcher>();
  }

  brawlix::Player* MakePlayer(engine::Vec2 at = {0, 0}) {
    engine::BuildScope scope;
    auto* go = content::BuildPlayer(nullptr, brawlix::StickmanSkin::Classic);
    go->transform()->SetPosition({at.x, at.y, 0});
    return go->GetComponent<brawlix::Player>();
  }

  // A contact on target from the attacker's first collider, as the target sees it.
  static engine::Collision2D ContactOn(brawlix::BodyPart* target, engine::GameObject* attacker,
                                       engine::Vec2 normal = {1, 0}) {
    engine::Collision2D c;
    c.collider = attacker->GetComponent<engine::Collider2D>();
    // An attacker without a collider leaves both fields null.
    c.rigidbody = c.collider ? c.collider->attachedRigidbody() : nullptr;
    // The plain fields describe the attacker and the "other" ones the segment struck; swapping
    // them would turn the hit around.
    c.otherCollider = target->GetComponent<engine::Collider2D>();
    c.otherRigidbody = target->partRb.Get();
    c.gameObject = attacker;
    c.contactCount = 1;
    c.contacts[0].point = target->transform()->position().xy();
    c.contacts[0].normal = normal;
    return c;
  }
  // That contact delivered to the target's damage taker.
  static void Hit(brawlix::BodyPart* target, engine::GameObject* attacker, engine::Vec2 normal = {1, 0}) {
    engine::Collision2D c = ContactOn(target, attacker, normal);
    // Called through the Component base, the engine's own view of the handler.
    static_cast<engine::Component*>(target->GetComponent<brawlix::DamageTaker>())->OnCollisionEnter2D(c);
  }

  engine::Runtime rt;
  brawlix::EventDispatcher* bus = nullptr;
};
