#pragma once
// Health and damage of a fighter, with the training boost applied on read.
#include <cstdint>

#include "engine/core/Component.h"

namespace brawlix {

class Unit : public engine::Component {
 public:
  int32_t health = 1000;
  int32_t damage = 180;
  int32_t maxHealth = 1000;
  // Training boost in percent; 0 is none.
  float booster = 0;

  virtual int32_t Damage() const;
  virtual void SetDamage(int32_t v) { damage = v; }
  virtual int32_t MaxHealth() const;
  virtual void SetMaxHealth(int32_t v) { maxHealth = v; }

  int32_t Health() const { return health; }
  void SetHealth(int32_t v) { health = v; }
  float Booster() const { return booster; }
  // A positive boost heals to the boosted maximum; removing it cuts health back to the plain one.
  void SetBooster(float v);

 protected:
  int32_t Boosted(int32_t base) const;
};

}  // namespace brawlix
