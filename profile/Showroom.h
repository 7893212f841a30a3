#pragma once
// The showroom beside a weapon or skin grid: the chosen item on the fighter, its main stat and
// its description, before it is bought. ShowroomController holds the two (0 weapons, 1 skins).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/Singleton.h"
#include "profile/LoadingItem.h"

namespace engine {
class Text;
}

namespace brawlix {

class Showroom : public engine::Component {
 public:
  // The preview of the fighter wearing or holding the item.
  engine::Ref<engine::Image> genPicker;
  engine::Ref<engine::Text> textName;
  engine::Ref<engine::Text> textMainStat;
  engine::Ref<engine::Text> textDescription;
  // What the item does in plain numbers (health, damage, hands).
  engine::Ref<engine::Text> textStats;

  // The fighter's picture with the item of that kind and id in place; installed by the content
  // layer, which draws the fighters and weapons.
  static inline std::function<engine::Image::IconDrawer(LoadingItem kind, int id)> previewPicture;

  void Show(LoadingItem kind, int id, const std::string& name, float damageScaleUp, float healthScaleUp,
            const std::string& description, const std::string& stats, engine::Vec2 offset, float rot, float scale);
  // "Increases 15% of player's base damage", health likewise; "" without either bonus.
  static std::string MainStatText(float damageScaleUp, float healthScaleUp);
};

class ShowroomController : public Singleton<ShowroomController> {
 public:
  // 0 = the weapon showroom, 1 = the skin showroom.
  std::vector<engine::Ref<Showroom>> showroomList;

  void Show(int index, LoadingItem kind, int id, const std::string& name, float damageScaleUp, float healthScaleUp,
            const std::string& description, const std::string& stats, engine::Vec2 offset, float rot, float scale);
};

}  // namespace brawlix
