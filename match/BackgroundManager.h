#pragma once
// The chapter backdrops: one fight backdrop per Background, exactly one active, and a small
// picture of each for the chapter cards and the mission pop-up.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/Singleton.h"
#include "profile/Background.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace brawlix {

class BackgroundManager : public Singleton<BackgroundManager> {
 public:
  // By Background: paints the backdrop's picture into a UI rectangle.
  std::vector<engine::Image::IconDrawer> backgroundList;
  // By Background: the fight backdrops.
  std::vector<engine::Ref<engine::GameObject>> background3DList;
  engine::Ref<engine::SpriteRenderer> background;
  // The first child's renderer of the active backdrop (its ground strip).
  engine::Ref<engine::SpriteRenderer> bridge;

  engine::SpriteRenderer* Bridge() const { return bridge.Get(); }
  // Activates backdrop b and no other; a value beyond the list leaves none active.
  void SetBackground(Background b);
  engine::Image::IconDrawer GetBackground(Background b) const;
  // The ground strip goes in front of the fighters' feet.
  void OnGameStart();

 protected:
  void Awake() override;
};

}  // namespace brawlix
