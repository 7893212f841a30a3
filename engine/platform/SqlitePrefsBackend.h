#pragma once
// Prefs in an SQLite file: one row per key, committed on every change (WAL, synchronous=NORMAL),
// so a killed process keeps every change that returned true. Checkpoints run on a background
// thread with its own connection, so no change waits for the database file to be synced.
#include <memory>
#include <string>

#include "engine/platform/PrefsBackend.h"

namespace engine {

class SqlitePrefsBackend final : public PrefsBackend {
 public:
  // Opens or creates the profile at `path`, creating missing directories. A file that is not a
  // database or fails its integrity check is moved aside to `<path>.corrupt-<YYYYmmdd-HHMMSS>`
  // (with its -wal/-shm) and a fresh profile starts. A read-only file opens for reading; every
  // change then fails. Null (after logging why) when the profile cannot be used.
  static std::unique_ptr<SqlitePrefsBackend> Open(const std::string& path);
  ~SqlitePrefsBackend() override;

  SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
  SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

  const PrefValue* Find(std::string_view key) const override;
  bool Set(std::string_view key, PrefValue value) override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  // One SQLite transaction: a killed process keeps all of the batch or none of it.
  bool Apply(const std::vector<PrefChange>& changes) override;
  void Save() override;

  const std::string& Path() const;
  bool ReadOnly() const;

  struct Impl;

 private:
  explicit SqlitePrefsBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
