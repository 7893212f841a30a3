#pragma once
// The pool of hit effects: one partition per kind of pooled object, each a holder whose inactive
// children are the free instances and the template new ones are made from when it runs dry.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "foundation/Singleton.h"
#include "foundation/TypeName.h"
#include "match/Ammo.h"
#include "match/CollisionFX.h"

namespace engine {
class Transform;
}

namespace brawlix {

// One pool entry. (`template` is a keyword, hence the longer name.)
struct Partition {
  engine::Ref<engine::Transform> storage;
  engine::Template objectTemplate;
};

class Pool : public Singleton<Pool> {
 public:
  // In order: 0 damage numbers, 1 impulse, 2 dust, 3 stun, 4 blood spray.
  std::vector<Partition> partitions;

  // A pooled class's first partition; a spawn's partition adds its CollisionFX value.
  static inline const std::map<std::string, int> AmmoClassIndexes = {{"DamageShower", 0}, {"FXAmmo", 1}, {"Blood", 4}};

  // Hands out an instance of T's partition + collisionFX, detached and with its timer restarted;
  // shown at once when isShowed, else the caller shows it after placing it. Null (and a log
  // line) when the partition is missing or holds something else.
  template <typename T>
  void Spawn(T*& spawning, CollisionFX collisionFX, bool isShowed) {
    static const std::string name = SimpleTypeName<T>();
    spawning = nullptr;
    Ammo* ammo = HandOut(name, collisionFX);
    if (!ammo) return;
    spawning = dynamic_cast<T*>(ammo);
    if (!spawning) {
      Return(ammo);
      return;
    }
    if (isShowed) Show(ammo);
  }

  // Index of the partition for a class name and effect kind; -1 when the class is not pooled.
  static int PartitionIndex(const std::string& className, CollisionFX collisionFX);

 private:
  Ammo* HandOut(const std::string& className, CollisionFX collisionFX);
  void Return(Ammo* ammo);
  static void Show(Ammo* ammo);
};

}  // namespace brawlix
