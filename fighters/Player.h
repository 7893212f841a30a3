#pragma once
// The fighter the person steers: each physics step the joystick pushes the head and the hip,
// and both bodies are capped at maximumVelo.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fighters/StickmanControl.h"
#include "foundation/PowerUp.h"

namespace engine {
class Joystick;
}

namespace brawlix {

class EffectControl;

class Player : public StickmanControl {
 public:
  static inline engine::Ref<Player> instance;

  engine::Ref<engine::Joystick> joystick;
  // When set, steers instead of the joystick (a bot, a replay); its direction is cut to length 1.
  std::function<engine::Vec2()> inputSource;
  // Indexed by PowerUp.
  std::vector<engine::Ref<EffectControl>> fxList;
  // Speed cap of the head and of the hip, units per second.
  float maximumVelo = 16;
  // Height offset of the calm pose between waves.
  float upScale = 3;

  void SetMaximumVelo(float v) { maximumVelo = v; }
  engine::Vec2 Direction() const;

  void OnGameStart() override;
  void ExtraDie(Weapon* rightWeapon, Weapon* leftWeapon) override;
  // Calms the fighter between waves: steering and gravity off, then a slow float to a height.
  void Idle();
  void UsePowerUp(PowerUp powerUp);
  void UsePowerUpByNumber(int index);
  void Resurrect(engine::Vec2 position);
  void SetHealthBySkin(bool isAlsoCurrentHealth);
  // The equipped skin's damage bonus on top of the boosted damage, cut toward zero.
  int32_t Damage() const override;
  float GetPercentHealth() const;
  float GetSpeed() const;
  engine::Vec2 GetPositionWayFromPlayer() const;
  void OnTimePause();
  void OnTimeResume();
  // One physics step of steering: push head and hip along the stick, then cap both speeds.
  void SteerStep();

 protected:
  void OnBeforeAwake() override;
  void FixedUpdate() override;
  engine::Routine ShowEndGame();

 private:
  void PushAndCap(engine::Rigidbody2D* rb, engine::Vec2 force);
};

}  // namespace brawlix
