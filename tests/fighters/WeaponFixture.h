/*
 * Builds the world that weapon tests run in and gives them short ways to look into it. SetUp lets
 * FighterWorld prepare first, then adds weapon templates and effects; the manager and the enemies
 * come only when a test asks for them. TearDown undoes the static state before the base class ends
 * the world.
 */
#pragma once
// A headless world with the shipped weapon templates, their manager, the hit effects, a player
// and an enemy, and a way to deliver contacts as the physics engine reports them.
#include <string>

#include "FighterFixture.h"
#include "content/Effects.h"
#include "content/Weapons.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "fighters/DamageTaker.h"
#include "fighters/EnemyAI.h"
#include "fighters/Weapon.h"
#include "fighters/WeaponManager.h"
#include "match/DamageShower.h"
#include "match/DamageShowerController.h"

class WeaponWorld : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    // Without gravity, bodies stay where a test puts them unless something pushes them.
    engine::Physics2D::SetGravity({0, 0});
    content::RegisterWeaponTemplates();
    fx = content::BuildMatchEffects();
  }
  void TearDown() override {
    // This list is static, so types one test switched off would stay off in the next.
    brawlix::WeaponManager::switchedOffTypes.clear();
    engine::Time::SetTimeScale(1);
    FighterWorld::TearDown();
  }

  brawlix::WeaponManager* MakeManager() { return manager = content::BuildWeaponManager(nullptr); }
  brawlix::EnemyAI* MakeEnemy(engine::Vec2 at = {5, 0}) {
    engine::BuildScope scope;
    auto* e = content::BuildEnemy(nullptr, brawlix::StickmanSkin::Classic)->GetComponent<brawlix::EnemyAI>();
    e->transform()->SetPosition({at.x, at.y, 0});
    return e;
  }
  // The weapon now in that hand.
  static brawlix::Weapon* Held(brawlix::StickmanControl* f, brawlix::Hand hand) {
    brawlix::BodyPart* h = f->GetHand(hand);
    return h ? h->weaponAttached.Get() : nullptr;
  }

  void RunGameSeconds(double s) {
    double until = engine::Time::time() + s;
    // Counts game time, so slow motion takes more frames. The 1e-9 spares an extra frame caused by
    // rounding, and the guard ends the loop if time stands still.
    for (int guard = 0; engine::Time::time() < until - 1e-9 && guard < 100000; ++guard) rt.Frame();
  }
  brawlix::DamageShower* LastNumber() const { return fx.damageShower->lastText.Get(); }
  std::string LastText() const {
    brawlix::DamageShower* d = LastNumber();
    return d && d->damageText ? d->damageText->text : "";
  }

  content::MatchEffects fx;
  brawlix::WeaponManager* manager = nullptr;
};
