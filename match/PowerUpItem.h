#pragma once
// One button of the in-fight power-up bar: the stored amount, a cool-down after each use, an ad
// mark while the stock is empty (a rewarded ad then earns one), and a lock for the random weapon.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/PowerUp.h"
#include "menus/GridItem.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace brawlix {

class HiddenStuffs;
class ProgressCircle;

class PowerUpItem : public GridItem {
 public:
  enum class HiddenIndex : int32_t { Active = 0, Loading = 1, Locker = 2 };

  PowerUp type = PowerUp::Shield;
  engine::Ref<engine::Text> textAmount;
  // Seconds of game time before the button is usable again.
  int32_t cooldown = 5;
  engine::Ref<HiddenStuffs> hider;
  engine::Ref<ProgressCircle> progress;
  engine::Ref<engine::GameObject> watchAdsIcon;
  int32_t amount = 0;

  int32_t Amount() const { return amount; }
  // Writes the label and the ad mark (shown only at 0).
  void SetAmount(int32_t value);

  void Set(int32_t amount);
  void Active(bool state);
  void OnClicked();
  void Buy() override {}

  void SingleShow(HiddenIndex index);
  void ExtraShow(HiddenIndex index);
  void ExtraHide(HiddenIndex index);
  HiddenIndex State() const { return state_; }

 private:
  engine::Routine Cooldown();
  void AskForAd();

  HiddenIndex state_ = HiddenIndex::Active;
};

}  // namespace brawlix
