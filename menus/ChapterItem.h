#pragma once
// A chapter card: name, stars won of the stars there are, and a lock with the price while the
// chapter is not owned. A chapter whose file could not be read shows as unavailable.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RunEnd.h"
#include "engine/ui/Image.h"
#include "match/IngameBaseClasses.h"
#include "menus/GridItem.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace brawlix {

class HiddenStuffs;

class ChapterItem : public GridItem {
 public:
  enum class HiddenIndex : int32_t { Main = 0, Locker = 1 };

  engine::Ref<engine::Image> selfImg;
  engine::Ref<HiddenStuffs> hider;
  engine::Ref<engine::Text> textName;
  engine::Ref<engine::Text> textPrice;
  engine::Ref<engine::Text> textStar;
  engine::Ref<engine::RectTransform> bg;
  std::shared_ptr<const Chapter> info;
  // By Background: the card's picture where no backdrop manager is loaded (the menu).
  static inline std::vector<engine::Color> backgroundTints;
  // By Background: the card's picture where no backdrop manager is loaded; before the tints.
  static inline std::vector<engine::Image::IconDrawer> backgroundPictures;
  static inline const engine::ResetAtRunEnd resetTints{[] {
    backgroundTints.clear();
    backgroundPictures.clear();
  }};
  // Set on cards whose chapter could not be loaded; they never open or sell.
  bool unavailable = false;

  void Set(std::shared_ptr<const Chapter> chapter, bool isOwned);
  // The card of a chapter file that failed to load (id is its position).
  void SetUnavailable(int id);
  // Pays the price and unlocks, only while the chapter is locked and the balance covers it.
  void Buy() override;

  int ID() const { return info ? info->id : -1; }
  int Price() const { return info ? info->price : 0; }
  engine::RectTransform* Bg() const { return bg.Get(); }
  const Chapter* Info() const { return info.get(); }

 private:
  // The lock goes over the shown main face.
  void ShowLocker();
  int unavailableId_ = -1;
};

}  // namespace brawlix
