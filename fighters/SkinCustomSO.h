#pragma once
// The tuning asset of the skins' colour schemes.
#include <optional>
#include <vector>

#include "fighters/SkinCustomInfo.h"

namespace brawlix {

class SkinCustomSO {
 public:
  // At most one entry per skin is used: the first that matches.
  std::vector<SkinCustomInfo> infos;

  // One of the skin's schemes, drawn uniformly; nothing when the skin has no entry (or no scheme).
  std::optional<SkinScheme> GetColorScheme(StickmanSkin skin) const;
  // The skin's entry, or null.
  const SkinCustomInfo* Find(StickmanSkin skin) const;
};

}  // namespace brawlix
