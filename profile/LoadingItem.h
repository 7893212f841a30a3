#pragma once
#include <cstdint>

namespace brawlix {

// Kind of shop item; its member name is part of several stored keys.
enum class LoadingItem : int32_t { Weapon = 0, Skin = 1, PowerUp = 2, Currency = 3 };

inline const char* LoadingItemName(LoadingItem i) {
  switch (i) {
    case LoadingItem::Weapon:
      return "Weapon";
    case LoadingItem::Skin:
      return "Skin";
    case LoadingItem::PowerUp:
      return "PowerUp";
    case LoadingItem::Currency:
      return "Currency";
  }
  return "";
}

}  // namespace brawlix
