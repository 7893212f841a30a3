/*
 * Routes typed reads and writes to one process-wide backend under a mutex, and gathers writes
 * while a transaction is open. Reads go through Lookup, where a pending change hides the stored
 * value. Writes reach the backend at once, or wait in the pending list until the outermost Commit
 * hands the list to Apply. Nesting is counted in the shared state, not per thread, so a write from
 * any thread joins the open transaction.
 */
#include "engine/platform/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefsBackend.h"
#include "engine/platform/PrefsBackend.h"
#include "engine/platform/SqlitePrefsBackend.h"

namespace engine {
namespace {

struct PrefsState {
  // Guards the fields below. It is not recursive: Lookup and Queue expect the caller to hold it,
  // and a method holding it must not call another that locks.
  std::mutex mutex;
  std::unique_ptr<PrefsBackend> backend;
  // The open transaction's changes, oldest first; one entry per key.
  int depth = 0;
  // Open and UseBackend set this back to 0; Close leaves it.
  int failed = 0;
  bool abandoned = false;
  std::vector<PrefChange> pending;
};

// The pointer is good only until the pending list grows or is cleared.
PrefChange* FindPending(PrefsState& s, std::string_view key) {
  for (PrefChange& c : s.pending)
    if (c.key == key) return &c;
  return nullptr;
}

// The value a read sees: the open transaction's change, else the stored one.
const PrefValue* Lookup(PrefsState& s, std::string_view key) {
  // A queued delete returns null here without asking the backend, which still holds the old value
  // until Commit.
  if (s.depth > 0)
    if (const PrefChange* c = FindPending(s, key)) return c->value ? &*c->value : nullptr;
  return s.backend ? s.backend->Find(key) : nullptr;
}

// Replaces the key's earlier change, so setting a key and then deleting it leaves one entry, the
// delete. True means queued; whether it could be stored is known only at Commit.
bool Queue(PrefsState& s, std::string_view key, std::optional<PrefValue> value) {
  if (PrefChange* c = FindPending(s, key))
    c->value = std::move(value);
  else
    s.pending.push_back({std::string(key), std::move(value)});
  return true;
}

PrefsState& State() {
  static PrefsState s;
  return s;
}

template <typename T>
T Get(std::string_view key, T def) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  // The pointer is valid only until the next write, so the value is copied out before the lock is
  // released.
  const PrefValue* v = Lookup(s, key);
  if (!v) return def;
  const T* typed = std::get_if<T>(v);
  return typed ? *typed : def;
}

// Same type and the same bits (a float's sign of zero and NaN payload count).
bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  // With == a NaN would never match itself and would be stored again on each Set, and a change
  // from 0.0 to -0.0 would be dropped as equal.
  if (const float* fa = std::get_if<float>(&a)) return std::memcmp(fa, &std::get<float>(b), sizeof(float)) == 0;
  return a == b;
}

bool Set(std::string_view key, PrefValue value) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  // Tested before the transaction depth, so without a profile a change is refused even inside a
  // transaction.
  if (!s.backend) {
    Log::Error("Prefs: no profile is open; '{}' was not saved", key);
    ++s.failed;
    return false;
  }
  // The game sets many values it already holds (each start writes its settings back): only a
  // change is stored, or queued in an open transaction.
  if (const PrefValue* seen = Lookup(s, key); seen && SameValue(*seen, value)) return true;
  if (s.depth > 0) return Queue(s, key, std::move(value));
  if (s.backend->Set(key, std::move(value))) return true;
  ++s.failed;
  return false;
}

}  // namespace

bool Prefs::Open(const std::string& path) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  // The old backend is destroyed before the new one opens, so reopening the same path never has
  // both on the file at once.
  s.backend.reset();
  s.failed = 0;
  s.backend = SqlitePrefsBackend::Open(path);
  return s.backend != nullptr;
}

void Prefs::UseMemory() { UseBackend(std::make_unique<MemoryPrefsBackend>()); }

void Prefs::UseBackend(std::unique_ptr<PrefsBackend> backend) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  s.backend.reset();
  s.failed = 0;
  s.backend = std::move(backend);
}

void Prefs::Close() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  s.backend.reset();
}

bool Prefs::IsOpen() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.backend != nullptr;
}

std::string Prefs::DefaultPath() {
  namespace fs = std::filesystem;
  fs::path base;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      // HOME is unset or empty: fall back to the user's entry in the password database, and below
      // to the current folder.
      const passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : nullptr;
    }
    base = fs::path(home && *home ? home : ".") / ".local" / "share";
  }
  const fs::path dir = base / "brawlix";
  std::error_code ec;
  fs::create_directories(dir, ec);  // a failure is reported by Open, which names the folder
  return (dir / "profile.db").string();
}

int Prefs::GetInt(std::string_view key, int def) { return Get<int>(key, def); }
float Prefs::GetFloat(std::string_view key, float def) { return Get<float>(key, def); }

std::string Prefs::GetString(std::string_view key, std::string_view def) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (const PrefValue* v = Lookup(s, key))
    if (const std::string* str = std::get_if<std::string>(v)) return *str;
  return std::string(def);
}

bool Prefs::SetInt(std::string_view key, int value) { return Set(key, PrefValue(value)); }
bool Prefs::SetFloat(std::string_view key, float value) { return Set(key, PrefValue(value)); }
bool Prefs::SetString(std::string_view key, std::string_view value) { return Set(key, PrefValue(std::string(value))); }

bool Prefs::HasKey(std::string_view key) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return Lookup(s, key) != nullptr;
}

bool Prefs::DeleteKey(std::string_view key) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.backend) return false;
  // An empty value marks the key for deletion at Commit.
  if (s.depth > 0) return Queue(s, key, std::nullopt);
  return s.backend->Delete(key);
}

bool Prefs::DeleteAll() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.backend) return false;
  // The pending list holds changes key by key and has no entry that could mean "every key".
  if (s.depth > 0) {
    Log::Error("Prefs: cannot delete every key inside a transaction");
    return false;
  }
  return s.backend->DeleteAll();
}

void Prefs::Save() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.backend) s.backend->Save();
}

bool PrefsBackend::Apply(const std::vector<PrefChange>& changes) {
  bool stored = true;
  // The call stands left of &&, so the remaining changes are still tried after one fails, and a
  // single failure makes the result false.
  for (const PrefChange& c : changes) stored = (c.value ? Set(c.key, *c.value) : Delete(c.key)) && stored;
  return stored;
}

Prefs::Transaction::Transaction() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  ++s.depth;
}

Prefs::Transaction::~Transaction() {
  if (done_) return;
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  // Only the outermost transaction drops the pending list. An inner one cannot tell its own
  // changes from the outer's, so it sets a flag that makes the outer Commit refuse them all.
  if (--s.depth == 0) {
    if (!s.pending.empty()) Log::Warning("Prefs: {} changes were abandoned and not saved", s.pending.size());
    s.pending.clear();
    s.abandoned = false;
  } else {
    s.abandoned = true;
  }
}

bool Prefs::Transaction::Commit() {
  if (done_) return stored_;
  // Set first, so the destructor does not lower the depth a second time; a repeated Commit returns
  // the first result.
  done_ = true;
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  // For an inner transaction true means only that nothing has been abandoned so far; its changes
  // still wait for the outermost Commit.
  if (--s.depth > 0) return stored_ = !s.abandoned;
  std::vector<PrefChange> changes = std::move(s.pending);
  s.pending.clear();
  // Cleared along with the list, so the next transaction does not inherit the mark.
  const bool abandoned = std::exchange(s.abandoned, false);
  if (abandoned) {
    Log::Warning("Prefs: a transaction of {} changes was abandoned inside; none were saved", changes.size());
    return stored_ = false;
  }
  // With no backend, only a commit without changes succeeds.
  stored_ = s.backend ? s.backend->Apply(changes) : changes.empty();
  // A refused batch counts once, however many changes it held.
  if (!stored_) ++s.failed;
  return stored_;
}

int Prefs::FailedChanges() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.failed;
}

bool Prefs::InTransaction() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.depth > 0;
}

}  // namespace engine
