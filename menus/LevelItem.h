#pragma once
// A level button: its number and stars when open, a lock when not. Locked levels sell for gold.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RunEnd.h"
#include "match/IngameBaseClasses.h"
#include "match/Mission3.h"
#include "menus/GridItem.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace brawlix {

class HiddenStuffs;

class LevelItem : public GridItem {
 public:
  enum class HiddenIndex : int32_t { Text = 0, Locker = 1 };
  // Every level costs the same, whatever its chapter.
  static constexpr int LEVEL_PRICE = 500;

  engine::Ref<engine::Text> textLevel;
  engine::Ref<HiddenStuffs> hider;
  engine::Ref<engine::Image> image;
  std::vector<engine::Ref<engine::GameObject>> starList;
  const Level* info = nullptr;
  int id = 0;
  int star = 0;
  // Chapter whose levels the grid shows.
  static inline int currentChapterId = 0;
  static inline const engine::ResetAtRunEnd resetChapterId{[] { currentChapterId = 0; }};

  void Set(const Level* level, int number, bool isUnlock, int stars);
  // Pays 500 gold and unlocks, only while the level is locked and the balance covers it.
  void Buy() override;

  int ID() const { return id; }
  int Star() const { return star; }
  // Lights the stars up to value (0..3; others are clamped) and stores it.
  void SetStar(int value);
  const Level* Info() const { return info; }
  Mission3 mission3Type() const { return info ? info->mission3Type : Mission3::DontUseItem; }

 private:
  void ShowOnly(HiddenIndex index);
};

}  // namespace brawlix
