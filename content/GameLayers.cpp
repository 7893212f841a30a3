#include "content/GameLayers.h"

#include <initializer_list>

#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"

namespace content {

void SetupGameLayers() {
  using engine::Layers;
  using engine::Physics2D;
  Layers::SetName(layer::kPlayerArms, "Player Arms");
  Layers::SetName(layer::kEnemy, "Enemy");
  Layers::SetName(layer::kEnemy2, "Enemy2");
  Layers::SetName(layer::kEnemy3, "Enemy3");
  Layers::SetName(layer::kLoose, "Loose");
  Layers::SetName(layer::kPlayer, "Player");
  Layers::SetName(layer::kEnemyCorpse, "Enemy Corpse");
  Layers::SetName(layer::kWeaponLeft, "Weapon Left");
  Layers::SetName(layer::kWeaponRight, "Weapon Right");
  Layers::SetName(layer::kGround, "Ground");
  Layers::SetName(layer::kTrap, "Trap");
  Layers::SetName(layer::kDetector, "Detector");
  Layers::SetName(layer::kLanding, "Landing");
  Layers::SetName(layer::kTrapChain, "Trap Chain");
  Layers::SetName(layer::kTrapGuard, "Trap Guard");

  // A fighter's own limbs pass through each other (the hinges hold the shape); so do enemies of
  // one wave, which keeps crowds from locking up.
  const std::initializer_list<int> playerSide = {layer::kPlayer, layer::kPlayerArms, layer::kWeaponLeft,
                                                 layer::kWeaponRight};
  for (int a : playerSide)
    for (int b : playerSide) Physics2D::IgnoreLayerCollision(a, b);
  const std::initializer_list<int> enemies = {layer::kEnemy, layer::kEnemy2, layer::kEnemy3};
  for (int a : enemies)
    for (int b : enemies) Physics2D::IgnoreLayerCollision(a, b);
  // Loose pieces and corpses only meet the arena and each other.
  for (int l : {layer::kLoose, layer::kEnemyCorpse})
    for (int other = 0; other < Layers::kCount; ++other)
      Physics2D::IgnoreLayerCollision(l, other,
                                      !(other == layer::kGround || other == layer::kLoose || other == layer::kEnemyCorpse));
  // Landing zones see only fighters; slow-motion detectors see only what threatens the player:
  // enemy limbs and the weapons they hold (both on the wave's enemy layers) and traps.
  for (int other = 0; other < Layers::kCount; ++other) {
    bool enemy = other == layer::kEnemy || other == layer::kEnemy2 || other == layer::kEnemy3;
    bool fighter = enemy || other == layer::kPlayer || other == layer::kPlayerArms;
    Physics2D::IgnoreLayerCollision(layer::kLanding, other, !fighter);
    Physics2D::IgnoreLayerCollision(layer::kDetector, other, !(enemy || other == layer::kTrap));
  }
  // Traps: the hurting parts meet fighters and weapons but not each other or the arena (a saw
  // swings through the floor line cleanly); a saw's chain is seen only by its guard, which in
  // turn sees nothing but the trap's own pieces.
  Physics2D::IgnoreLayerCollision(layer::kTrap, layer::kTrap);
  Physics2D::IgnoreLayerCollision(layer::kTrap, layer::kGround);
  Physics2D::IgnoreLayerCollision(layer::kTrap, layer::kDefault);
  for (int other = 0; other < Layers::kCount; ++other) {
    Physics2D::IgnoreLayerCollision(layer::kTrapChain, other, other != layer::kTrapGuard);
    Physics2D::IgnoreLayerCollision(layer::kTrapGuard, other, other != layer::kTrap && other != layer::kTrapChain);
  }
}

}  // namespace content
