#pragma once
// Spawns the floating numbers of hits, blocks and heals. A number that would land on the last one
// is shifted aside, again and again until no live number is within a unit of it, so quick hits on
// one spot stay readable.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "fighters/CollideTag.h"
#include "foundation/Singleton.h"
#include "match/TextType.h"

namespace engine {
class Camera;
}

namespace brawlix {

class DamageShower;

class DamageShowerController : public Singleton<DamageShowerController> {
 public:
  engine::Template dmgShowerTemplate;
  // By CollideTag: EnemyDealer, PlayerDealer, None (heals).
  std::vector<engine::Color> colorList;
  engine::Ref<DamageShower> lastText;
  // How far a crowding number is shifted at each try.
  float scale = 0.5f;
  // Numbers closer than this (inclusive) to a live one are crowding it.
  static constexpr float kCrowdingDistance = 1.0f;
  // Tries before a number is shown where the last try put it.
  static constexpr int kMaxShifts = 24;
  // The shift directions: up, down, right, left.
  std::array<engine::Vec2, 4> dir = {{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
  engine::Ref<engine::Camera> mainCamera;

  // amount <= 0 shows "Block"; CollideTag None shows "+amount" in the heal colour; else "-amount".
  void Spawn(engine::Vec3 position, CollideTag collideTag, int amount, TextType textType);

 protected:
  void Start() override;

 private:
  engine::Color ColorOf(CollideTag tag) const;
  // Whether a number of that half size at `at` would touch a live one.
  bool Crowded(engine::Vec2 at, engine::Vec2 half) const;
  static engine::Vec2 HalfSizeOf(const DamageShower* n, const std::string& text, TextType type);
  // The numbers handed out and not yet back in the pool.
  std::vector<engine::Ref<DamageShower>> shown_;
};

}  // namespace brawlix
