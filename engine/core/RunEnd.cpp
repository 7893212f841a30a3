#include "engine/core/RunEnd.h"

#include <vector>

namespace engine {
namespace {

// Filled during static initialisation, so built on first use rather than in file order.
std::vector<ResetAtRunEnd::Reset>& Resets() {
  static std::vector<ResetAtRunEnd::Reset> resets;
  return resets;
}

}  // namespace

ResetAtRunEnd::ResetAtRunEnd(Reset reset) {
  if (reset) Resets().push_back(reset);
}

void ResetAtRunEnd::RunAll() {
  for (Reset reset : Resets()) reset();
}

}  // namespace engine
