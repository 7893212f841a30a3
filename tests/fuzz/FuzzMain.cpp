// The libFuzzer entry of one target, named at build time (tests/fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzTargets.h"

namespace {
// Set by LLVMFuzzerInitialize, which libFuzzer calls once before the first input; an unknown name
// aborts there, so the runs need no null check.
const fuzz::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  target = fuzz::FindTarget(BRAWLIX_FUZZ_TARGET);
  if (!target) {
    std::fprintf(stderr, "no fuzz target '%s'\n", BRAWLIX_FUZZ_TARGET);
    std::abort();
  }
  fuzz::PrepareTargets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The size is passed along, so zero bytes stay part of the input.
  target->run(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
