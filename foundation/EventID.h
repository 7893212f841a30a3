/*
 * Names the events of the bus; EventDispatcher keys its map of listeners on these values.
 */
#pragma once
#include <cstdint>

namespace brawlix {

enum class EventID : int32_t {
  None = 0,
  Enemy1HPChanged = 1,
  Enemy2HPChanged = 2,
  Enemy3HPChanged = 3,
  PlayerHPChanged = 4,
  ChapterTabChanged = 5,
  LevelTabChanged = 6,
  WeaponTabChanged = 7,
  SkinTabChanged = 8,
  JewelryTabChanged = 9,
};

}  // namespace brawlix
