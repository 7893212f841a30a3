#pragma once
#include <cstdint>

namespace brawlix {

// Also the index into a fighter's parts.
enum class BodyPartName : int32_t {
  Body = 0,
  Head = 1,
  HandLeft = 2,
  HandRight = 3,
  ArmLeft = 4,
  ArmRight = 5,
  ULegLeft = 6,
  ULegRight = 7,
  LLegLeft = 8,
  LLegRight = 9,
};
inline constexpr int kBodyPartCount = 10;

enum class Hand : int32_t { Left = 0, Right = 1 };

inline const char* HandName(Hand h) { return h == Hand::Left ? "Left" : "Right"; }

}  // namespace brawlix
