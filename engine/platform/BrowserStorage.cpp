/*
 * Mirrors a folder to IndexedDB through asynchronous IDBFS syncs in the browser and does nothing
 * natively. Mount creates the shared state in Module.brawlixStorage, Ready turns true when the
 * load ends, and Flush runs one sync at a time.
 */
#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// clang-format off
EM_JS(void, brawlix_storage_mount, (const char* path), {
  var dir = UTF8ToString(path);
  var s = Module.brawlixStorage = {ready: false, busy: false, again: false, pending: 0};
  try { FS.mkdirTree(dir); } catch (e) {}
  FS.mount(IDBFS, {}, dir);
  FS.syncfs(true, function(err) {
    // A failed load still sets ready, so callers waiting on Ready() are not stuck.
    if (err) console.warn('brawlix: the stored profile could not be read', err);
    s.ready = true;
  });
  s.flush = function() {
    // The running sync may have missed the latest change. Three calls during one sync lead to a
    // single further sync.
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    FS.syncfs(false, function(err) {
      if (err) console.warn('brawlix: the profile could not be stored', err);
      s.busy = false;
      if (s.again) { s.again = false; s.flush(); } else { s.pending = 0; }
    });
  };
  // A closing tab gets one last write.
  window.addEventListener('pagehide', function() { if (s.ready) s.flush(); });
});
// Without a mount there is nothing to wait for, so this gives 1.
EM_JS(int, brawlix_storage_ready, (), {
  return !Module.brawlixStorage || Module.brawlixStorage.ready ? 1 : 0;
});
// Ignored until the load has ended, since syncing a half-filled folder back could remove stored
// files.
EM_JS(void, brawlix_storage_flush, (), {
  var s = Module.brawlixStorage;
  if (s && s.ready) { s.pending = 1; s.flush(); }
});
// A flag rather than a count: it stays 1 until no follow-up sync is queued.
EM_JS(int, brawlix_storage_pending, (), {
  return Module.brawlixStorage ? Module.brawlixStorage.pending : 0;
});
// clang-format on

void BrowserStorage::Mount(const std::string& dir) { brawlix_storage_mount(dir.c_str()); }
bool BrowserStorage::Ready() { return brawlix_storage_ready() != 0; }
void BrowserStorage::Flush() { brawlix_storage_flush(); }
int BrowserStorage::Pending() { return brawlix_storage_pending(); }

#else

void BrowserStorage::Mount(const std::string&) {}
bool BrowserStorage::Ready() { return true; }
void BrowserStorage::Flush() {}
int BrowserStorage::Pending() { return 0; }

#endif

}  // namespace engine
