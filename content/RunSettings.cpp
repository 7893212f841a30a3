/*
 * Holds the single shared settings and report objects, built on first use and reset when a run
 * ends.
 */
#include "content/RunSettings.h"

#include "engine/core/RunEnd.h"

namespace content {

RunSettings& Settings() {
  static RunSettings s;
  return s;
}

RunReport& Report() {
  static RunReport r;
  return r;
}

namespace {
const engine::ResetAtRunEnd resetRun{[] {
  Settings() = RunSettings{};
  Report() = RunReport{};
}};
}  // namespace

}  // namespace content
