#include "engine/platform/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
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
  std::mutex mutex;
  std::unique_ptr<PrefsBackend> backend;
};

PrefsState& State() {
  static PrefsState s;
  return s;
}

template <typename T>
T Get(std::string_view key, T def) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.backend) return def;
  const PrefValue* v = s.backend->Find(key);
  if (!v) return def;
  const T* typed = std::get_if<T>(v);
  return typed ? *typed : def;
}

// Same type and the same bits (a float's sign of zero and NaN payload count).
bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

bool Set(std::string_view key, PrefValue value) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.backend) {
    Log::Error("Prefs: no profile is open; '{}' was not saved", key);
    return false;
  }
  // The game sets many values it already holds (each start writes its settings back): only a
  // change goes to disk.
  if (const PrefValue* stored = s.backend->Find(key); stored && SameValue(*stored, value)) return true;
  return s.backend->Set(key, std::move(value));
}

}  // namespace

bool Prefs::Open(const std::string& path) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  s.backend.reset();
  s.backend = SqlitePrefsBackend::Open(path);
  return s.backend != nullptr;
}

void Prefs::UseMemory() { UseBackend(std::make_unique<MemoryPrefsBackend>()); }

void Prefs::UseBackend(std::unique_ptr<PrefsBackend> backend) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  s.backend.reset();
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
  if (s.backend)
    if (const PrefValue* v = s.backend->Find(key))
      if (const std::string* str = std::get_if<std::string>(v)) return *str;
  return std::string(def);
}

bool Prefs::SetInt(std::string_view key, int value) { return Set(key, PrefValue(value)); }
bool Prefs::SetFloat(std::string_view key, float value) { return Set(key, PrefValue(value)); }
bool Prefs::SetString(std::string_view key, std::string_view value) { return Set(key, PrefValue(std::string(value))); }

bool Prefs::HasKey(std::string_view key) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  return s.backend && s.backend->Find(key) != nullptr;
}

bool Prefs::DeleteKey(std::string_view key) {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.backend) return false;
  return s.backend->Delete(key);
}

bool Prefs::DeleteAll() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.backend) return false;
  return s.backend->DeleteAll();
}

void Prefs::Save() {
  PrefsState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.backend) s.backend->Save();
}

}  // namespace engine
