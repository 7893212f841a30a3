// libFuzzer target: any phrase text parses or throws std::invalid_argument, without undefined
// behaviour. Build and run with scripts/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/audio/Sequencer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)engine::Synth::ParsePhrase(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
