#pragma once
// Reads a script named on the command line (--drive, --services): a regular file of at most
// `maxBytes`, read no further than that, so /dev/zero, a folder or a FIFO with no writer is
// refused at once instead of filling the memory, running as an empty script or waiting for ever.
#include <cstddef>
#include <string>

namespace app {

// Scripts are a few lines; this is far more than any of them.
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

// The file's text, or false with `error` naming the path and what is wrong with it.
bool ReadScriptFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error);

}  // namespace app
