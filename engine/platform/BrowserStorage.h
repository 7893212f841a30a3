#pragma once
// The browser keeps files in memory; the profile's folder is mirrored to IndexedDB (IDBFS).
// Natively every call does nothing and Ready() is true at once.
#include <string>

namespace engine {

class BrowserStorage {
 public:
  // Mounts `dir` on IndexedDB and starts loading what an earlier visit stored there.
  static void Mount(const std::string& dir);
  // True once the stored files are back in `dir` (the profile can be opened).
  static bool Ready();
  // Writes the mounted folder back to IndexedDB after a commit. Writes already under way are
  // followed by one more, so the last change is always stored.
  static void Flush();
  // Flushes in flight or queued (tests wait for zero before reloading the page).
  static int Pending();
};

}  // namespace engine
