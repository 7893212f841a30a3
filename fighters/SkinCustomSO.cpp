/*
 * Finds a skin's colour schemes by linear search and draws one at random.
 */
#include "fighters/SkinCustomSO.h"

#include "engine/core/Random.h"

namespace brawlix {

// The pointer aims into infos, so changing that vector can invalidate it.
const SkinCustomInfo* SkinCustomSO::Find(StickmanSkin skin) const {
  for (const SkinCustomInfo& info : infos)
    if (info.skin == skin) return &info;
  return nullptr;
}

std::optional<SkinScheme> SkinCustomSO::GetColorScheme(StickmanSkin skin) const {
  const SkinCustomInfo* info = Find(skin);
  if (!info || info->schemes.empty()) return std::nullopt;
  int i = engine::Random::Range(0, static_cast<int>(info->schemes.size()));
  return info->schemes[static_cast<size_t>(i)];
}

}  // namespace brawlix
