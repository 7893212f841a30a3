#include "engine/platform/SqlitePrefsBackend.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/Clock.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

#ifdef __EMSCRIPTEN__
// No threads in the browser build: the game thread checkpoints as it commits.
constexpr bool kCheckpointThread = false;
#else
constexpr bool kCheckpointThread = true;
#endif
// The background thread checkpoints this often while there are new commits...
constexpr auto kCheckpointInterval = std::chrono::milliseconds(1000);
// ...and at once when the WAL passes this many pages (about 4 MB), so it stays small.
constexpr int kCheckpointWalPages = 1000;
// A WAL that grew past this is cut back when it restarts.
constexpr int kJournalSizeLimit = 4 << 20;
// Another process holding the write lock: wait this long, then the change fails.
constexpr int kBusyTimeoutMs = 50;

// close_v2: a connection closed while a statement is still alive goes once the statement does.
struct DbDeleter {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbDeleter>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A write that may have failed for want of space: SQLite says FULL for ENOSPC and a plain
// write error for a quota or a file size limit (the errno is often gone by then).
bool IsDiskFull(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_FULL || rc == SQLITE_IOERR_WRITE) return true;
  const int err = sqlite3_system_errno(db);
  return primary == SQLITE_IOERR && (err == ENOSPC || err == EDQUOT || err == EFBIG);
}

bool OnReadOnlyFileSystem(const std::string& path) {
  const fs::path file(path);
  const std::string dir = file.has_parent_path() ? file.parent_path().string() : std::string(".");
  struct statvfs vfs {};
  return ::statvfs(dir.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0;
}

// "file://" + the absolute path, with the characters URIs give a meaning escaped.
std::string FileUri(const std::string& path) {
  std::error_code ec;
  std::string absolute = fs::absolute(path, ec).string();
  if (ec) absolute = path;
  std::string uri = "file://";
  for (char c : absolute) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri;
}

// Why the WAL at `path` would lose commits when SQLite opens it: a header SQLite would not use
// (it then treats the whole WAL as empty), or a damaged frame with whole commits after it (it
// keeps only the frames before). Nothing when it is sound, empty, or only its last commit is torn.
std::optional<std::string> WalProblem(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<unsigned char> wal;
  std::error_code sizeError;
  const auto size = fs::file_size(path, sizeError);
  // A journal this large is read by SQLite alone; only its header is checked here.
  constexpr std::uintmax_t kFrameCheckLimit = 64u << 20;
  wal.resize(sizeError
                 ? 32
                 : static_cast<size_t>(std::min<std::uintmax_t>(std::max<std::uintmax_t>(size, 32), kFrameCheckLimit)));
  const size_t got = std::fread(wal.data(), 1, wal.size(), f);
  std::fclose(f);
  wal.resize(got);
  if (got == 0) return std::nullopt;
  if (got < 32) return fmt::format("only {} bytes, shorter than its header", got);
  auto be32 = [&wal](size_t at) {
    return (std::uint32_t{wal[at]} << 24) | (std::uint32_t{wal[at + 1]} << 16) | (std::uint32_t{wal[at + 2]} << 8) |
           std::uint32_t{wal[at + 3]};
  };
  const std::uint32_t magic = be32(0);
  if (magic != 0x377f0682 && magic != 0x377f0683) return std::string("no WAL signature");
  if (be32(4) != 3007000) return fmt::format("unknown format version {}", be32(4));
  const std::uint32_t pageSize = be32(8);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
    return fmt::format("impossible page size {}", pageSize);
  // Checksums run over 32-bit words in the byte order the signature names, each frame's
  // continuing the one before it.
  const bool bigEndian = (magic & 1) != 0;
  auto word = [&](size_t at) {
    return bigEndian ? be32(at)
                     : (std::uint32_t{wal[at + 3]} << 24) | (std::uint32_t{wal[at + 2]} << 16) |
                           (std::uint32_t{wal[at + 1]} << 8) | std::uint32_t{wal[at]};
  };
  std::uint32_t s0 = 0, s1 = 0;
  auto sum = [&](size_t from, size_t length) {
    for (size_t at = from; at < from + length; at += 8) {
      s0 += word(at) + s1;
      s1 += word(at + 4) + s0;
    }
  };
  sum(0, 24);
  if (s0 != be32(24) || s1 != be32(28)) return std::string("header checksum mismatch");

  // The frames: SQLite keeps the ones up to the first that fails its checksum and drops the rest.
  // A torn last commit (a power cut mid-write) is expected; a bad frame with whole commits of the
  // same generation after it is damage, and those commits would vanish without a word. Frames of
  // an older generation (other salts) are left over from before a reset and mean nothing.
  const std::uint32_t salt1 = be32(16), salt2 = be32(20);
  const size_t frameSize = 24 + pageSize;
  const size_t frames = (got - 32) / frameSize;
  size_t firstBad = frames;
  for (size_t i = 0; i < frames; ++i) {
    const size_t at = 32 + i * frameSize;
    if (be32(at + 8) != salt1 || be32(at + 12) != salt2) break;
    sum(at, 8);
    sum(at + 24, pageSize);
    if (s0 != be32(at + 16) || s1 != be32(at + 20)) {
      firstBad = i;
      break;
    }
  }
  if (firstBad == frames) return std::nullopt;
  size_t lostCommits = 0;
  for (size_t i = firstBad + 1; i < frames; ++i) {
    const size_t at = 32 + i * frameSize;
    if (be32(at + 8) == salt1 && be32(at + 12) == salt2 && be32(at + 4) != 0) ++lostCommits;
  }
  if (lostCommits == 0) return std::nullopt;
  return fmt::format("frame {} of {} fails its checksum, so the {} commits after it would be lost", firstBad + 1,
                     frames, lostCommits);
}

const char* TypeName(const PrefValue& v) {
  switch (v.index()) {
    case 0:
      return "int";
    case 1:
      return "float";
    default:
      return "string";
  }
}

// Runs `sql`, collecting the first column of each row. SQLite's error text goes to `error`.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Stmt s(raw);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
      if (!rows) continue;
      const unsigned char* t = sqlite3_column_text(raw, 0);
      rows->emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
  return rc;
}

Stmt Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Stmt(raw);
}

// Binds a string as TEXT; an empty view may have a null data pointer, which would bind NULL.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Decodes one stored row, or says why it cannot be used.
void BindUpsert(sqlite3_stmt* s, std::string_view key, const PrefValue& value) {
  BindText(s, 1, key);
  sqlite3_bind_text(s, 2, TypeName(value), -1, SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int64(s, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // A float widens to double exactly, so it reads back bit for bit (NaN is stored as NULL).
    sqlite3_bind_double(s, 3, static_cast<double>(*f));
  } else {
    BindText(s, 3, std::get<std::string>(value));
  }
}

std::optional<PrefValue> DecodeRow(sqlite3_stmt* s, std::string& why) {
  const unsigned char* typeText = sqlite3_column_text(s, 1);
  std::string_view type = typeText ? reinterpret_cast<const char*>(typeText) : "";
  int storage = sqlite3_column_type(s, 2);
  if (type == "int") {
    if (storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v >= INT_MIN && v <= INT_MAX) return PrefValue(static_cast<int>(v));
      why = "int value out of range";
      return std::nullopt;
    }
  } else if (type == "float") {
    // SQLite stores NaN as NULL.
    if (storage == SQLITE_NULL) return PrefValue(std::nanf(""));
    if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
      return PrefValue(static_cast<float>(sqlite3_column_double(s, 2)));
  } else if (type == "string") {
    if (storage == SQLITE_TEXT) {
      const unsigned char* t = sqlite3_column_text(s, 2);
      return PrefValue(std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, 2))));
    }
  } else {
    why = fmt::format("unknown type '{}'", type);
    return std::nullopt;
  }
  static const char* kStorage[] = {"", "integer", "real", "text", "blob", "null"};
  why = fmt::format("type '{}' but the value is {}", type, kStorage[storage]);
  return std::nullopt;
}

// Runs PASSIVE checkpoints (PRAGMA wal_checkpoint(PASSIVE)) on its own connection and thread.
// It never logs: log capture is not thread-safe, so failures are handed to the game thread. The
// thread starts with the first commit: a run that changes nothing (a start writes nothing now)
// never needs one, and a second thread that early makes every stdio call of the window's setup
// take its lock (X11 reads its compose table a character at a time).
class Checkpointer {
 public:
  explicit Checkpointer(Db db) : db_(std::move(db)) {}

  ~Checkpointer() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  // Game thread, inside each commit: cheap unless the WAL has grown by another batch of pages.
  // Under a steady stream of commits a passive checkpoint cannot catch up, so asking again on
  // every commit would only spin; ask once per batch until the WAL restarts.
  void OnCommit(int walPages) {
    dirty_.store(true, std::memory_order_relaxed);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    if (walPages < lastWalPages_) nextUrgent_ = kCheckpointWalPages;  // the WAL restarted
    lastWalPages_ = walPages;
    if (walPages < nextUrgent_) return;
    nextUrgent_ = walPages + kCheckpointWalPages;
    urgent_.store(true, std::memory_order_relaxed);
    std::lock_guard lock(mutex_);
    wake_.notify_one();
  }

  // The first failure of a run of failed checkpoints, once.
  std::optional<std::string> TakeError() {
    if (!hasError_.load(std::memory_order_acquire)) return std::nullopt;
    std::lock_guard lock(errorMutex_);
    hasError_.store(false, std::memory_order_relaxed);
    return std::move(error_);
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    bool failing = false;
    while (!stop_) {
      wake_.wait_for(lock, kCheckpointInterval, [this] { return stop_ || urgent_.load(std::memory_order_relaxed); });
      if (stop_) break;
      urgent_.store(false, std::memory_order_relaxed);
      if (!dirty_.exchange(false, std::memory_order_relaxed)) continue;
      lock.unlock();
      int walFrames = 0, copied = 0;
      int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames, &copied);
      // Frames it could not copy yet (a reader, or commits made meanwhile): again next time.
      if (rc == SQLITE_BUSY || copied < walFrames) dirty_.store(true, std::memory_order_relaxed);
      if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        if (!failing) {
          std::lock_guard errorLock(errorMutex_);
          error_ = sqlite3_errmsg(db_.get());
          hasError_.store(true, std::memory_order_release);
        }
        failing = true;
      } else {
        failing = false;
      }
      lock.lock();
    }
  }

  Db db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> dirty_{false};
  std::atomic<bool> urgent_{false};
  int lastWalPages_ = 0;                  // game thread only
  int nextUrgent_ = kCheckpointWalPages;  // game thread only
  std::mutex errorMutex_;
  std::atomic<bool> hasError_{false};
  std::string error_;
  std::thread thread_;  // started by the first commit
};

int WalHook(void* checkpointer, sqlite3*, const char*, int walPages) {
  static_cast<Checkpointer*>(checkpointer)->OnCommit(walPages);
  return SQLITE_OK;
}

enum class Outcome { Ok, Corrupt, Failed };

struct Attempt {
  Outcome outcome = Outcome::Failed;
  std::string reason;
  bool readOnly = false;
  Db db;
  PrefMap values;
};

Attempt Finish(Attempt a, Outcome outcome, std::string reason) {
  a.outcome = outcome;
  a.reason = std::move(reason);
  a.db.reset();
  return a;
}

Attempt Classify(Attempt a, int rc, std::string error) {
  return Finish(std::move(a), IsCorruption(rc) ? Outcome::Corrupt : Outcome::Failed, std::move(error));
}

// A read-only connection. On a read-only file system SQLite cannot make the -shm it needs for
// a WAL database; with no WAL to read, nothing can change the file, so it may be read as
// immutable.
int OpenReadOnly(const std::string& path, bool readOnlyFs, sqlite3** db) {
  std::error_code ec;
  const std::string wal = path + "-wal";
  const bool noWal = !fs::exists(wal, ec) || fs::file_size(wal, ec) == 0;
  if (readOnlyFs && noWal && !fs::exists(path + "-shm", ec))
    return sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  return sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
}

// Opens, checks and loads the profile at `path`.
Attempt TryOpen(const std::string& path, bool readOnlyFs) {
  Attempt a;
  struct stat st {};
  const bool found = ::stat(path.c_str(), &st) == 0;
  const bool exists = found && st.st_size > 0;  // an empty file is an empty database
  // Root ignores permission bits; a file marked read-only is still treated as read-only.
  if (found) a.readOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  if (readOnlyFs) {
    if (!exists) return Finish(std::move(a), Outcome::Failed, "the file system is read-only, so it cannot be created");
    a.readOnly = true;
  }
  std::string error;
  std::vector<std::string> rows;

  if (exists) {
    // Checked on a read-only connection, which cannot fold or drop the WAL: a damaged profile
    // is set aside exactly as it was found, and a foreign one is refused before anything in it
    // (the journal mode included) has changed.
    sqlite3* raw = nullptr;
    int rc = OpenReadOnly(path, readOnlyFs, &raw);
    Db check(raw);
    if (rc != SQLITE_OK) return Classify(std::move(a), rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    // integrity_check, not just quick_check: ~0.4 ms for 1000 keys, 2 ms for 10000 (bench_prefs).
    rc = Query(raw, "PRAGMA integrity_check(8)", &rows, error);
    if (rc != SQLITE_OK) return Classify(std::move(a), rc, error);
    if (rows.empty() || rows.front() != "ok")
      return Finish(std::move(a), Outcome::Corrupt,
                    "integrity check: " + (rows.empty() ? std::string("no result") : rows.front()));
    // Some other program's database: leave it exactly as it is.
    rows.clear();
    rc = Query(raw, "SELECT name FROM sqlite_schema WHERE name <> 'prefs' LIMIT 1", &rows, error);
    if (rc != SQLITE_OK) return Classify(std::move(a), rc, error);
    if (!rows.empty())
      return Finish(std::move(a), Outcome::Failed, fmt::format("not a profile (it holds '{}')", rows.front()));
    rows.clear();
    rc = Query(raw, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", &rows, error);
    if (rc != SQLITE_OK) return Classify(std::move(a), rc, error);
    if (!rows.empty() && rows != std::vector<std::string>{"key", "type", "value"}) {
      std::string columns;
      for (const std::string& c : rows) columns += (columns.empty() ? "" : ", ") + c;
      return Finish(std::move(a), Outcome::Failed,
                    fmt::format("not a profile (its prefs table has the columns {}, not key, type, value)", columns));
    }
  }

  sqlite3* raw = nullptr;
  int rc = a.readOnly ? OpenReadOnly(path, readOnlyFs, &raw)
                      : sqlite3_open_v2(path.c_str(), &raw,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  a.db.reset(raw);
  if (rc != SQLITE_OK) return Classify(std::move(a), rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // SQLite falls back to read-only by itself when it may not write the file.
  if (sqlite3_db_readonly(db, "main") == 1) a.readOnly = true;

  if (!a.readOnly) {
    rows.clear();
    rc = Query(db, "PRAGMA journal_mode=WAL", &rows, error);
    if (rc != SQLITE_OK) return Classify(std::move(a), rc, error);
    if (rows.empty() || rows.front() != "wal")
      return Finish(std::move(a), Outcome::Failed, "cannot switch the journal to WAL");
    const std::string pragmas = fmt::format(
        "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit={};"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,"
        " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID;",
        kJournalSizeLimit);
    char* message = nullptr;
    rc = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
      error = message ? message : sqlite3_errstr(rc);
      sqlite3_free(message);
      return Classify(std::move(a), rc, error);
    }
  }

  sqlite3_stmt* rawLoad = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rawLoad, nullptr);
  Stmt load(rawLoad);
  if (rc != SQLITE_OK) {
    if (IsCorruption(rc)) return Classify(std::move(a), rc, sqlite3_errmsg(db));
    return Finish(std::move(a), Outcome::Failed, fmt::format("not a profile ({})", sqlite3_errmsg(db)));
  }
  while ((rc = sqlite3_step(rawLoad)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(rawLoad, 0);
    std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "",
                    static_cast<size_t>(sqlite3_column_bytes(rawLoad, 0)));
    std::string why;
    if (auto value = DecodeRow(rawLoad, why))
      a.values.insert_or_assign(std::move(key), std::move(*value));
    else  // Kept in the file untouched; a later Set of the key replaces it.
      Log::Warning("Prefs: ignoring key '{}' in '{}': {}", key, path, why);
  }
  if (rc != SQLITE_DONE) return Classify(std::move(a), rc, sqlite3_errmsg(db));
  a.outcome = Outcome::Ok;
  return a;
}

// Renames the profile and its -wal/-shm to `<path>.corrupt-<stamp>...`, never overwriting.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
  const DateTime now = Clock::Now();
  const std::string base = fmt::format("{}.corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", path, now.year, now.month, now.day,
                                       now.hour, now.minute, now.second);
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec) || fs::exists(target + "-shm", ec); ++n)
    target = fmt::format("{}-{}", base, n);
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  movedTo = target;
  for (const char* suffix : {"-wal", "-shm"}) {
    // A stale WAL left beside a fresh file would be replayed into it, so it must go too.
    if (!fs::exists(path + suffix, ec)) continue;
    fs::rename(path + suffix, target + suffix, ec);
    if (ec) {
      error = fmt::format("'{}{}': {}", path, suffix, ec.message());
      return false;
    }
  }
  return true;
}

// Copies a WAL SQLite would ignore to `<path>-wal.corrupt-<stamp>`, never overwriting.
bool CopyWalAside(const std::string& path, std::string& copiedTo, std::string& error) {
  const DateTime now = Clock::Now();
  const std::string base = fmt::format("{}-wal.corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", path, now.year, now.month,
                                       now.day, now.hour, now.minute, now.second);
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = fmt::format("{}-{}", base, n);
  fs::copy_file(path + "-wal", target, fs::copy_options::none, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  copiedTo = target;
  return true;
}

// Anything but a regular file (a device, a pipe) under the profile's names: SQLite would write
// its journal beside it ("/dev/null-journal") or block reading it.
std::optional<std::string> NotARegularFile(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string name = path + suffix;
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
    return S_ISDIR(st.st_mode) ? fmt::format("'{}' is a directory", name)
                               : fmt::format("'{}' is not a regular file", name);
  }
  return std::nullopt;
}

}  // namespace

struct SqlitePrefsBackend::Impl {
  std::string path;
  bool readOnly = false;
  PrefMap cache;
  // Declared so destruction runs checkpointer, statements, connection: the last close folds the WAL.
  Db db;
  Stmt upsert, erase, eraseAll;
  std::unique_ptr<Checkpointer> checkpointer;

  ~Impl() {
    if (db) sqlite3_wal_hook(db.get(), nullptr, nullptr);
  }

  void ReportCheckpointErrors() {
    if (!checkpointer) return;
    if (auto error = checkpointer->TakeError())
      Log::Warning("Prefs: background checkpoint of '{}' failed: {}", path, *error);
  }

  // Runs a write. On a full disk the WAL may hold pages a checkpoint can give back: fold it into
  // the database, truncate it and try once more before giving up.
  bool Step(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return true;
    if (!IsDiskFull(db.get(), rc)) return false;
    sqlite3_reset(s);  // keeps the bound values
    if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return sqlite3_step(s) == SQLITE_DONE;
  }

  // Runs the whole batch in one transaction; on failure rolls it back and says why.
  bool RunBatch(const std::vector<PrefChange>& changes, bool& diskFull, std::string& error) {
    sqlite3* raw = db.get();
    int rc = sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) {
      const PrefChange& c = changes[i];
      sqlite3_stmt* s = c.value ? upsert.get() : erase.get();
      if (c.value)
        BindUpsert(s, c.key, *c.value);
      else
        BindText(s, 1, c.key);
      rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
      if (rc != SQLITE_OK) error = sqlite3_errmsg(raw);
      sqlite3_reset(s);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    if (error.empty()) error = sqlite3_errmsg(raw);
    diskFull = IsDiskFull(raw, rc);
    if (!sqlite3_get_autocommit(raw)) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

  // Logs a failed write of `what` and leaves no transaction behind.
  bool Fail(sqlite3_stmt* s, std::string_view what) {
    const std::string message = sqlite3_errmsg(db.get());
    sqlite3_reset(s);
    if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    Log::Error("Prefs: could not {} in '{}': {}", what, path, message);
    return false;
  }
};

SqlitePrefsBackend::SqlitePrefsBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqlitePrefsBackend::~SqlitePrefsBackend() = default;

std::unique_ptr<SqlitePrefsBackend> SqlitePrefsBackend::Open(const std::string& path) {
  if (path.empty()) {
    Log::Error("Prefs: no profile path given");
    return nullptr;
  }
  const fs::path file(path);
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
      Log::Error("Prefs: cannot use profile directory '{}': {}", dir.string(),
                 ec ? ec.message() : std::string("not a directory"));
      return nullptr;
    }
  }
  if (fs::is_directory(file, ec)) {
    Log::Error("Prefs: cannot open profile '{}': it is a directory", path);
    return nullptr;
  }
  if (auto problem = NotARegularFile(path)) {
    Log::Error("Prefs: cannot open profile '{}': {}; a profile must be a regular file", path, *problem);
    return nullptr;
  }
  const bool readOnlyFs = OnReadOnlyFileSystem(path);
  if (!readOnlyFs)
    if (auto problem = WalProblem(path + "-wal")) {
      std::string copiedTo, error;
      if (!CopyWalAside(path, copiedTo, error)) {
        Log::Error("Prefs: the journal '{}-wal' of profile '{}' is damaged ({}) and could not be copied aside: {}",
                   path, path, *problem, error);
        return nullptr;
      }
      Log::Error("Prefs: the journal '{}-wal' of profile '{}' is damaged ({}); kept a copy at '{}'", path, path,
                 *problem, copiedTo);
    }

  // A profile this call creates and then cannot use is removed again, not left as an empty file.
  std::vector<std::string> created;
  for (const char* suffix : {"", "-wal", "-shm"})
    if (!fs::exists(path + suffix, ec)) created.push_back(path + suffix);
  auto removeCreated = [&created] {
    std::error_code ignored;
    for (const std::string& name : created) fs::remove(name, ignored);
  };

  Attempt a = TryOpen(path, readOnlyFs);
  if (a.outcome == Outcome::Corrupt) {
    const std::string reason = a.reason;
    std::string movedTo, error;
    if (!MoveAside(path, movedTo, error)) {
      Log::Error("Prefs: profile '{}' is corrupt ({}) and could not be moved aside: {}", path, reason, error);
      return nullptr;
    }
    Log::Error("Prefs: profile '{}' is corrupt ({}); moved it to '{}' and started a fresh profile", path, reason,
               movedTo);
    created = {path, path + "-wal", path + "-shm"};
    a = TryOpen(path, readOnlyFs);
  }
  if (a.outcome != Outcome::Ok) {
    a.db.reset();
    removeCreated();
    Log::Error("Prefs: cannot open profile '{}': {}", path, a.reason);
    return nullptr;
  }

  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->readOnly = a.readOnly;
  impl->cache = std::move(a.values);
  impl->db = std::move(a.db);
  sqlite3* db = impl->db.get();
  // REPLACE rather than ON CONFLICT DO UPDATE: the same upsert for this table, without the
  // temporary b-tree SQLite builds for DO UPDATE on every call.
  impl->upsert = Prepare(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
  impl->erase = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
  impl->eraseAll = Prepare(db, "DELETE FROM prefs");
  if (!impl->upsert || !impl->erase || !impl->eraseAll) {
    Log::Error("Prefs: cannot open profile '{}': {}", path, sqlite3_errmsg(db));
    return nullptr;
  }

  if (readOnlyFs) {
    Log::Warning("Prefs: profile '{}' is on a read-only file system; opened it read-only, progress will not be saved",
                 path);
  } else if (impl->readOnly) {
    Log::Warning("Prefs: profile '{}' is read-only; changes will not be saved", path);
  } else if (!kCheckpointThread) {
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=1000", nullptr, nullptr, nullptr);
  } else {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Db checkpointDb(raw);
    // A checkpoint on a connection that has not read the file yet silently does nothing.
    std::vector<std::string> mode;
    std::string error;
    if (rc == SQLITE_OK && Query(raw, "PRAGMA journal_mode", &mode, error) != SQLITE_OK) rc = SQLITE_ERROR;
    if (rc == SQLITE_OK && (mode.empty() || mode.front() != "wal")) {
      rc = SQLITE_ERROR;
      error = "the journal is not WAL";
    }
    if (rc == SQLITE_OK) {
      impl->checkpointer = std::make_unique<Checkpointer>(std::move(checkpointDb));
      sqlite3_wal_hook(db, &WalHook, impl->checkpointer.get());
    } else {
      // Still correct, only slower: the game thread checkpoints by itself.
      if (error.empty()) error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
      Log::Warning("Prefs: no background checkpoints for '{}' ({}); checkpointing inline", path, error);
      sqlite3_exec(db, "PRAGMA wal_autocheckpoint=1000", nullptr, nullptr, nullptr);
    }
  }
  Log::Info("Prefs: opened profile '{}' ({} keys)", path, impl->cache.size());
  return std::unique_ptr<SqlitePrefsBackend>(new SqlitePrefsBackend(std::move(impl)));
}

const PrefValue* SqlitePrefsBackend::Find(std::string_view key) const {
  auto it = impl_->cache.find(key);
  return it == impl_->cache.end() ? nullptr : &it->second;
}

bool SqlitePrefsBackend::Set(std::string_view key, PrefValue value) {
  Impl& m = *impl_;
  m.ReportCheckpointErrors();
  sqlite3_stmt* s = m.upsert.get();
  BindUpsert(s, key, value);
  if (!m.Step(s)) return m.Fail(s, fmt::format("save '{}'", key));
  sqlite3_reset(s);
  BrowserStorage::Flush();
  if (auto it = m.cache.find(key); it != m.cache.end())
    it->second = std::move(value);
  else
    m.cache.emplace(std::string(key), std::move(value));
  return true;
}

bool SqlitePrefsBackend::Apply(const std::vector<PrefChange>& changes) {
  if (changes.empty()) return true;
  Impl& m = *impl_;
  m.ReportCheckpointErrors();
  std::string error;
  bool diskFull = false;
  bool stored = m.RunBatch(changes, diskFull, error);
  if (!stored && diskFull) {
    // As for one change: the WAL may hold pages a truncating checkpoint gives back.
    sqlite3_wal_checkpoint_v2(m.db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    error.clear();
    stored = m.RunBatch(changes, diskFull, error);
  }
  if (!stored) {
    Log::Error("Prefs: could not save {} changes together (first '{}') in '{}': {}", changes.size(),
               changes.front().key, m.path, error);
    return false;
  }
  BrowserStorage::Flush();
  for (const PrefChange& c : changes) {
    if (!c.value) {
      if (auto it = m.cache.find(c.key); it != m.cache.end()) m.cache.erase(it);
    } else if (auto it = m.cache.find(c.key); it != m.cache.end()) {
      it->second = *c.value;
    } else {
      m.cache.emplace(c.key, *c.value);
    }
  }
  return true;
}

bool SqlitePrefsBackend::Delete(std::string_view key) {
  Impl& m = *impl_;
  sqlite3_stmt* s = m.erase.get();
  BindText(s, 1, key);
  if (!m.Step(s)) return m.Fail(s, fmt::format("delete '{}'", key));
  sqlite3_reset(s);
  BrowserStorage::Flush();
  if (auto it = m.cache.find(key); it != m.cache.end()) m.cache.erase(it);
  return true;
}

bool SqlitePrefsBackend::DeleteAll() {
  Impl& m = *impl_;
  sqlite3_stmt* s = m.eraseAll.get();
  if (!m.Step(s)) return m.Fail(s, "delete all keys");
  sqlite3_reset(s);
  BrowserStorage::Flush();
  m.cache.clear();
  return true;
}

void SqlitePrefsBackend::Save() { impl_->ReportCheckpointErrors(); }

const std::string& SqlitePrefsBackend::Path() const { return impl_->path; }
bool SqlitePrefsBackend::ReadOnly() const { return impl_->readOnly; }

}  // namespace engine
