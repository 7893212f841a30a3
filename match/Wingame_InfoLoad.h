#pragma once
// The win screen's content: the stars earned, the gold paid and the next-level button. It only
// shows what the level controller already paid; leaving it early loses nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "fighters/EnemyTypes.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace brawlix {

class AnimatedButton;

class Wingame_InfoLoad : public engine::Component {
 public:
  // Lit one per star earned.
  std::vector<engine::Ref<engine::GameObject>> stars;
  engine::Ref<engine::Text> goldText;
  engine::Ref<AnimatedButton> nextBtn;

  // Without a next-level action the next button hides.
  void Load(int32_t star, int32_t gold, SuggestedFunction nextLevel);

  int32_t ShownStar() const { return star_; }
  int32_t ShownGold() const { return gold_; }
  bool HasNext() const { return static_cast<bool>(next_); }
  void Next();

 private:
  int32_t star_ = 0;
  int32_t gold_ = 0;
  SuggestedFunction next_;
};

}  // namespace brawlix
