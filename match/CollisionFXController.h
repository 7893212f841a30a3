#pragma once
// Spawns the pooled impact effects and blood sprays of hits, and holds the chosen blood colour.
#include <vector>

#include "engine/core/Math.h"
#include "foundation/Singleton.h"
#include "match/CollisionFX.h"

namespace engine {
class Transform;
}

namespace brawlix {

class FXAmmo;

class CollisionFXController : public Singleton<CollisionFXController> {
 public:
  // By CollisionFX: subtracted from an effect's spawn position.
  std::vector<engine::Vec2> offsetList;
  // Degrees added to a blood spray's angle.
  float angleOffset = 0;
  // The colours the player can choose from (a clear one switches blood off).
  std::vector<engine::Color> bloodColors;
  // Colour of new blood sprays.
  engine::Color currentColor = engine::Color::Hex(0xc8102e);

  // An impact effect at position (depth 0), less its kind's offset.
  void Spawn(engine::Vec3 position, CollisionFX type);
  // The same, then attached to parent for duration seconds (stun stars over a head).
  void Spawn(engine::Vec3 position, CollisionFX type, engine::Transform* parent, float duration);
  // A blood spray at position pointing along dir, attached to holder.
  void BloodSpawn(engine::Vec3 position, engine::Vec2 dir, engine::Transform* holder);
  // Advances currentIndex when isNext (wrapping to 0), makes that colour current and returns it.
  engine::Color SetBloodColor(int& currentIndex, bool isNext);

  // The unsigned angle in degrees from +x to dir (0 to 180; 0 for a zero dir).
  static float UnsignedAngleFromRight(engine::Vec2 dir);

 private:
  FXAmmo* SpawnCore(engine::Vec3 position, CollisionFX type);
};

}  // namespace brawlix
