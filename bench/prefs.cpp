// Prefs writes on the game thread against a bare SQLite WAL upsert, per-set latency percentiles.
// Each set is timed by hand; median_us, p99_us and max_us are the figures to read.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace {

constexpr int kKeys = 200;  // about a profile's worth of distinct keys
// Each set benchmark runs exactly this many iterations, so every key is written 20000 / 200 = 100
// times while timed.
constexpr int kSets = 20000;

// Owns a fresh directory for one benchmark's database and deletes it whole, which also takes any
// -wal and -shm files SQLite leaves beside profile.db. Each benchmark must close its database
// before this object goes out of scope.
class TempProfile {
 public:
  TempProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brawlix-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in the string's own buffer, so pattern holds the real
    // directory name only after this call.
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
  }
  ~TempProfile() {
    // With an error_code, remove_all reports a failed deletion instead of throwing out of the
    // destructor; the directory is then just left behind.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Path() const { return (dir_ / "profile.db").string(); }

 private:
  std::filesystem::path dir_;
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("stats.level" + std::to_string(i) + ".best");
  return keys;
}

// Times every call of `set(i)`; reports the distribution as counters in microseconds.
template <typename Set>
void TimeSets(benchmark::State& state, Set&& set) {
  std::vector<double> ns;
  ns.reserve(kSets);
  int i = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = set(i++);
    const auto t1 = std::chrono::steady_clock::now();
    if (!ok) state.SkipWithError("set failed");
    const double took = std::chrono::duration<double, std::nano>(t1 - t0).count();
    state.SetIterationTime(took * 1e-9);
    ns.push_back(took);
  }
  std::sort(ns.begin(), ns.end());
  // With no samples, ns.back() and the indexing below would be undefined.
  if (ns.empty()) return;
  // Percentiles are picked by index, without interpolation: with 20000 samples the median is
  // element 10000, and p99 is 0.99 * 19999 = 19799.01, cut to element 19799.
  state.counters["median_us"] = ns[ns.size() / 2] / 1000.0;
  state.counters["p99_us"] = ns[static_cast<size_t>(0.99 * static_cast<double>(ns.size() - 1))] / 1000.0;
  state.counters["max_us"] = ns.back() / 1000.0;
}

void BM_PrefsSetInt(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  TempProfile profile;
  if (!engine::Prefs::Open(profile.Path())) return state.SkipWithError("open failed");
  const auto keys = Keys();
  // Every key is written before timing starts, so the timed sets overwrite rather than insert; set
  // 450, for example, writes 450 to key 50.
  for (int i = 0; i < kKeys; ++i) engine::Prefs::SetInt(keys[i], 0);
  TimeSets(state, [&](int i) { return engine::Prefs::SetInt(keys[i % kKeys], i); });
  engine::Prefs::Close();
}
BENCHMARK(BM_PrefsSetInt)->UseManualTime()->Iterations(kSets)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetFloat(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  TempProfile profile;
  if (!engine::Prefs::Open(profile.Path())) return state.SkipWithError("open failed");
  const auto keys = Keys();
  for (int i = 0; i < kKeys; ++i) engine::Prefs::SetFloat(keys[i], 0.0f);
  // Quarter steps up to 4999.75 are exact in a float, so a key's value grows by exactly 50 on each
  // pass.
  TimeSets(state, [&](int i) { return engine::Prefs::SetFloat(keys[i % kKeys], static_cast<float>(i) * 0.25f); });
  engine::Prefs::Close();
}
BENCHMARK(BM_PrefsSetFloat)->UseManualTime()->Iterations(kSets)->Unit(benchmark::kMicrosecond);

// The floor: the upsert straight through SQLite (WAL, synchronous=NORMAL, default inline
// checkpoints, no cache or lock). range(0): 0 = the statement Prefs uses (INSERT OR REPLACE),
// 1 = INSERT ... ON CONFLICT DO UPDATE.
void BM_BareSqliteUpsert(benchmark::State& state) {
  const bool onConflict = state.range(0) == 1;
  TempProfile profile;
  sqlite3* db = nullptr;
  sqlite3_open(profile.Path().c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v3(db,
                     onConflict ? "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
                                  " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"
                                : "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                     -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  const auto keys = Keys();
  auto set = [&](int i) {
    const std::string& key = keys[i % kKeys];
    // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because keys
    // outlives the statement and is not changed.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int64(upsert, 3, i);
    const bool ok = sqlite3_step(upsert) == SQLITE_DONE;
    // A statement that has been stepped must be reset before it can be bound again, or the next
    // bind fails with SQLITE_MISUSE.
    sqlite3_reset(upsert);
    return ok;
  };
  for (int i = 0; i < kKeys; ++i) set(i);
  TimeSets(state, set);
  // sqlite3_close refuses with SQLITE_BUSY while a statement is still open, so the finalize goes
  // first.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  state.SetLabel(onConflict ? "on conflict do update" : "insert or replace");
}
BENCHMARK(BM_BareSqliteUpsert)->Arg(0)->Arg(1)->UseManualTime()->Iterations(kSets)->Unit(benchmark::kMicrosecond);

// What Open's corruption check costs: integrity_check against quick_check, by profile size.
void BM_ProfileCheck(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const char* pragma = state.range(1) ? "PRAGMA integrity_check" : "PRAGMA quick_check";
  TempProfile profile;
  {
    sqlite3* db = nullptr;
    sqlite3_open(profile.Path().c_str(), &db);
    // The journal mode cannot switch to WAL inside a transaction, so it is set before BEGIN. One
    // transaction then covers all the rows; otherwise each of up to 100000 inserts would commit on
    // its own.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; BEGIN;"
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, 'string', ?2)", -1, &insert, nullptr);
    for (int i = 0; i < keys; ++i) {
      const std::string key = "progress.chapter" + std::to_string(i);
      sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, "some saved value of moderate length", -1, SQLITE_STATIC);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Closing the last connection checkpoints the WAL into profile.db, so the timed checks read
    // one complete file.
    sqlite3_close(db);
  }
  for (auto _ : state) {
    // Opening and closing are timed too, so each check starts with an empty SQLite page cache. The
    // result rows are dropped, as only the time matters.
    sqlite3* db = nullptr;
    sqlite3_open_v2(profile.Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  state.SetLabel(state.range(1) ? "integrity_check" : "quick_check");
}
BENCHMARK(BM_ProfileCheck)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
