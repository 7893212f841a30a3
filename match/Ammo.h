#pragma once
// Base of every pooled or timed object: it lives `lifeTime` seconds of game time, counted on the
// physics step, then goes back under its pool holder (or is destroyed when it has none).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace brawlix {

class Ammo : public engine::Component {
 public:
  float lifeTime = 2;
  // Seconds left.
  float time = 0;
  // The pool holder it returns to; absent for objects that die when their time is up.
  engine::Ref<engine::Transform> storage;

  float LifeTime() const { return lifeTime; }
  void SetLifeTime(float v) { lifeTime = v; }
  engine::Transform* Storage() const { return storage.Get(); }
  void SetStorage(engine::Transform* holder);
  // Restarts the clock for a new life.
  void Restart() { time = lifeTime; }

 protected:
  // Runs at every physics step while the object lives.
  virtual void LiveAction() = 0;
  void OnBeforeAwake() override { time = lifeTime; }
  void FixedUpdate() override;
};

}  // namespace brawlix
