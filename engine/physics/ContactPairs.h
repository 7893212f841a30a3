#pragma once
// Internal: the touching state of every pair of colliders, in a flat open-addressing table so that
// contacts beginning and ending during a step allocate nothing once the table has grown.
// A pair counts its touching fixture pairs (a split polygon has several) and remembers what the game
// was last told, so a fixture rebuilt in the middle of a contact does not read as exit plus enter.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

enum class PairKind : std::uint8_t { None = 0, Collision = 1, Trigger = 2 };

struct ContactPair {
  Collider2D* a = nullptr;  // created before b
  Collider2D* b = nullptr;
  // The colliders' creation serials, kept so pairs order the same way after a side is freed.
  unsigned long long serialA = 0, serialB = 0;
  int touching = 0;
  PairKind kind = PairKind::None;
  PairKind reported = PairKind::None;
  bool queued = false;
  // Captured when the pair began touching, in a -> b terms: normal from a to b, velocities b - a.
  int pointCount = 0;
  Vec2 points[2];
  float separations[2] = {0, 0};
  Vec2 pointVelocities[2];
  Vec2 normal;
  Vec2 relativeVelocity;
};

class ContactPairs {
 public:
  ContactPairs();
  // a and b must already be ordered (a < b).
  ContactPair* Find(const Collider2D* a, const Collider2D* b);
  // Finds or adds; `added` tells which.
  ContactPair& Insert(Collider2D* a, Collider2D* b, bool& added);
  void Erase(const Collider2D* a, const Collider2D* b);
  // Every pair involving c, appended to out as (a, b).
  void CollectWith(const Collider2D* c, std::vector<ContactPair>& out) const;
  size_t size() const { return count_; }

 private:
  size_t Home(const Collider2D* a, const Collider2D* b) const;
  void Grow();

  std::vector<ContactPair> slots_;
  size_t count_ = 0;
  size_t mask_ = 0;
};

}  // namespace engine
