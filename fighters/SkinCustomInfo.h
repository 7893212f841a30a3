#pragma once
#include <vector>

#include "fighters/SkinScheme.h"
#include "fighters/StickmanSkin.h"

namespace brawlix {

// The colour schemes one skin may wear.
struct SkinCustomInfo {
  StickmanSkin skin = StickmanSkin::Classic;
  std::vector<SkinScheme> schemes;
};

}  // namespace brawlix
