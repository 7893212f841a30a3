#pragma once
// References to parts of the in-game screens, mostly for the tutorial, and the dimming mask.
#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace brawlix {

class AnimatedButton;

class Counting;

class IngameRefs : public Singleton<IngameRefs> {
 public:
  engine::Ref<engine::GameObject> ingameDetector;
  engine::Ref<engine::GameObject> ingameCanvas;
  engine::Ref<engine::Image> ingameMask;
  engine::Ref<engine::GameObject> topTextArea;
  engine::Ref<engine::RectTransform> winGameMainContent;
  engine::Ref<Counting> prizeAutoOpen;
  engine::Ref<AnimatedButton> winGameHomeBtn;
  engine::Ref<AnimatedButton> winGameNextBtn;
  engine::Ref<AnimatedButton> loseGameReplayBtn;
  engine::Ref<AnimatedButton> loseGamePowerUpBtn;
  engine::Ref<engine::GameObject> winGameScreen;

  // The detector object, or null while no instance exists.
  static engine::GameObject* IngameDetector();
  // Shows or hides the dimming mask at that alpha, keeping its colour.
  void Mask(bool state, float fadeValue);
};

}  // namespace brawlix
