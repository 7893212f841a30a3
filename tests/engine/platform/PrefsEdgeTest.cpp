// Profiles at the edges: foreign tables, files that are not files, damaged journals, read-only
// file systems and full disks. Nothing stored may be lost and nothing foreign may change.
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "PrefsTestUtil.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::Prefs;

class PrefsEdges : public testing::Test {
 protected:
  // Prefs and Clock are process-wide. An ASSERT that ends a test early skips its own Close, so the
  // profile is closed here, before the fixture's members are destroyed.
  void TearDown() override {
    Prefs::Close();
    engine::Clock::UseSystem();
  }
  // Must stay declared before path_, whose initializer calls it; members are initialized in the
  // order of declaration.
  TempDir dir_;
  const std::string path_ = dir_.File("profile.db");
};

// Goes straight through SQLite, so a file can hold a table Prefs would not create. The ASSERTs
// leave just this function; the calling test goes on.
void Exec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Leaves the profile as a killed game would: its last commits only in the WAL.
void WriteAndDie(const std::string& path, int coins) {
  // A normal close of the last connection would move the WAL into the database file and delete it.
  // Ending the child without one keeps the commit in the WAL.
  ASSERT_EQ(RunInChild([&] {
              if (!Prefs::Open(path) || !Prefs::SetInt("coins", coins)) return 1;
              return 0;  // _exit without closing
            }),
            0);
  // A WAL header takes 32 bytes, so a longer file holds at least part of a frame.
  ASSERT_GT(fs::file_size(path + "-wal"), 32u);
}

TEST_F(PrefsEdges, APrefsTableOfAnotherShapeIsRefusedBeforeAnythingChanges) {
  // One table has a column too many, the other lacks the type column.
  for (const char* schema : {"CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value, extra) WITHOUT ROWID;",
                             "CREATE TABLE prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"}) {
    SCOPED_TRACE(schema);
    // The side files go as well, so nothing from the first schema is read with the second
    // database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path_ + suffix);
    Exec(path_, schema);
    // SQLite records WAL mode in the database header, so comparing the whole file also catches a
    // switch of the journal mode made before the refusal.
    const std::string before = ReadBytes(path_);
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(path_));
    EXPECT_TRUE(log.Contains("'" + path_ + "'"));
    EXPECT_TRUE(log.Contains("columns"));
    EXPECT_EQ(ReadBytes(path_), before) << "the journal mode (or anything else) was changed";
    EXPECT_FALSE(fs::exists(path_ + "-wal"));
  }
}

TEST_F(PrefsEdges, AnythingButARegularFileIsRefused) {
  const std::string fifo = dir_.File("pipe.db");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A directory now stands where the WAL of path_ would go, while path_ itself does not exist. The
  // refusal must not create it.
  fs::create_directories(path_ + "-wal");
  // Remembered because the machine may already have such a file; its absence is checked only if it
  // was absent before.
  const bool devNullJournalBefore = fs::exists("/dev/null-journal");
  struct Case {
    std::string path;
    std::string says;
  };
  const Case cases[] = {
      {"/dev/null", "'/dev/null' is not a regular file"},
      {"/dev/full", "'/dev/full' is not a regular file"},
      {fifo, "'" + fifo + "' is not a regular file"},
      {path_, "'" + path_ + "-wal' is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(c.path));
    EXPECT_TRUE(log.Contains(c.says)) << (log.Lines().empty() ? "" : log.Lines().back());
    EXPECT_FALSE(Prefs::IsOpen());
  }
  if (!devNullJournalBefore) {
    EXPECT_FALSE(fs::exists("/dev/null-journal"));
  }
  EXPECT_FALSE(fs::exists(fifo + "-journal"));
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(PrefsEdges, ADamagedWalIsCopiedAsideBeforeOpeningAndBothPathsAreLogged) {
  struct Case {
    const char* name;
    std::function<void(const std::string& wal)> damage;  // null: the WAL stays intact
  };
  // A WAL header holds the page size at byte 8 and the salts from byte 16, all covered by a
  // checksum. Byte 17 is therefore inside a salt, and the bytes 0 0 3 0 read as a page size of
  // 768, which is not a power of two. That string needs its explicit length of 4 because it begins
  // with a zero byte.
  const Case cases[] = {
      {"intact", nullptr},
      {"random header", [](const std::string& wal) { WriteBytes(wal, Garbage(32, 7)); }},
      {"cut inside the header", [](const std::string& wal) { fs::resize_file(wal, 20); }},
      {"one salt byte changed", [](const std::string& wal) { WriteBytes(wal, "\x5a", 17); }},
      {"impossible page size", [](const std::string& wal) { WriteBytes(wal, std::string("\0\0\x03\0", 4), 8); }},
  };
  int second = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the copies made by earlier cases along with the profile.
    for (const auto& entry : fs::directory_iterator(dir_.Path())) fs::remove(entry.path());
    {
      // Closing moves this value into the database file, and the child below then leaves 7 in the
      // WAL alone. The number read at the end thus tells which of the two files was used.
      ASSERT_TRUE(Prefs::Open(path_));
      ASSERT_TRUE(Prefs::SetInt("coins", 1));
      Prefs::Close();
    }
    WriteAndDie(path_, 7);
    if (c.damage) c.damage(path_ + "-wal");
    // Read after the damage and before the open, which may rewrite or remove the WAL.
    const std::string damaged = ReadBytes(path_ + "-wal");
    // The copy's name carries the clock's time, so a fixed clock makes it predictable: the first
    // case expects a name ending in 20240506-070800. The second rises with each case to keep the
    // names apart.
    engine::Clock::Set(engine::DateTime::FromLocal(2024, 5, 6, 7, 8, second));
    const std::string copy = fmt::format("{}-wal.corrupt-20240506-0708{:02}", path_, second++);

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path_));
    if (!c.damage) {
      EXPECT_EQ(Prefs::GetInt("coins"), 7) << "the commit in an intact WAL must be read";
      EXPECT_FALSE(log.Contains("damaged"));
      EXPECT_FALSE(fs::exists(copy));
      Prefs::Close();
      continue;
    }
    int named = 0;
    for (const std::string& line : log.Lines())
      if (line.find("damaged") != std::string::npos && line.find("'" + path_ + "'") != std::string::npos &&
          line.find("'" + copy + "'") != std::string::npos)
        ++named;
    EXPECT_EQ(named, 1) << "one line naming the profile and the copy";
    EXPECT_EQ(ReadBytes(copy), damaged) << "the copy must hold the WAL as it was found";
    EXPECT_EQ(Prefs::GetInt("coins"), 1) << "what the database file itself holds is still read";
    Prefs::Close();
  }
}

// Damage inside the WAL, past its header: SQLite keeps the frames before the bad one and drops
// every later commit. That is caught, copied aside and said in one line; a torn last commit (a
// power cut in the middle of writing it) is normal and opens quietly.
TEST_F(PrefsEdges, ADamagedFrameInsideTheWalIsCopiedAsideButATornLastCommitIsNot) {
  constexpr int kCommits = 20;
  auto writeManyAndDie = [this] {
    ASSERT_EQ(RunInChild([&] {
                if (!Prefs::Open(path_)) return 1;
                for (int i = 0; i < kCommits; ++i)
                  if (!Prefs::SetInt("key" + std::to_string(i), i)) return 2;
                return 0;  // _exit without closing: the commits are only in the WAL
              }),
              0);
  };
  for (bool torn : {false, true}) {
    SCOPED_TRACE(torn ? "torn last commit" : "damaged middle frame");
    for (const auto& entry : fs::directory_iterator(dir_.Path())) fs::remove_all(entry.path());
    writeManyAndDie();
    const std::string wal = path_ + "-wal";
    const auto size = fs::file_size(wal);
    // Each frame is a 24-byte header followed by one page, here 4096 bytes; the file begins with a
    // 32-byte header.
    const size_t frame = 24 + 4096;
    ASSERT_GE((size - 32) / frame, static_cast<size_t>(kCommits)) << "every commit still in the WAL";
    // Cutting 1000 bytes stays within the last frame of 4120. The other branch writes at 32 + 3 *
    // 4120 + 24 + 2000 = 14416, inside the page data of the fourth frame, with many commits after
    // it. The frame header stays intact, so it is the checksum that has to reveal the change.
    if (torn)
      fs::resize_file(wal, size - 1000);
    else
      WriteBytes(wal, "\x01\x02\x03", static_cast<std::streamoff>(32 + 3 * frame + 24 + 2000));

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path_));
    bool copied = false;
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
      copied = copied || entry.path().string().find("-wal.corrupt-") != std::string::npos;
    if (torn) {
      EXPECT_FALSE(copied);
      EXPECT_FALSE(log.Contains("damaged"));
      EXPECT_EQ(Prefs::GetInt("key0", -1), 0);
    } else {
      EXPECT_TRUE(copied) << "the WAL as found is kept beside the profile";
      EXPECT_EQ(log.Count("fails its checksum, so the"), 1) << "one line says so";
      EXPECT_EQ(Prefs::GetInt("key0", -1), 0) << "commits before the bad frame are read";
    }
    Prefs::Close();
  }
}

// Runs `body` in a child with its own mount namespace and a tmpfs over `dir`; 77 when this
// machine does not allow that.
int InPrivateTmpfs(const std::string& dir, const std::string& options, const std::function<int()>& body) {
  return RunInChild([&] {
    // The mounts below belong to this child's namespace and vanish with it, so there is nothing to
    // unmount.
    if (::unshare(CLONE_NEWNS) != 0) return 77;
    // Where mounts are shared between namespaces, the tmpfs would otherwise spread to the
    // parent's. Marking the tree private, recursively, prevents that.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
    if (::mount("none", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) return 77;
    return body();
  });
}

TEST_F(PrefsEdges, OnAReadOnlyFileSystemAProfileOpensReadOnlyAndANewOneIsRefused) {
  const std::string dir = dir_.Path().string();
  const std::string clean = dir + "/clean.db", killed = dir + "/killed.db", fresh = dir + "/new.db";
  const int code = InPrivateTmpfs(dir, "size=4m", [&] {
    if (!Prefs::Open(clean) || !Prefs::SetInt("coins", 5)) return 10;
    // A file still open for writing would make the read-only remount fail.
    Prefs::Close();
    // A second child leaves its commit in the WAL, giving a profile that cannot be checkpointed
    // once the file system is read-only.
    if (RunInChild([&] { return Prefs::Open(killed) && Prefs::SetInt("coins", 9) ? 0 : 1; }) != 0) return 11;
    if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;

    // Both values must be readable: 5 from the database file, and 9 although it is still in the
    // WAL.
    for (auto [path, coins] : {std::pair{clean, 5}, std::pair{killed, 9}}) {
      LogCapture log;
      if (!Prefs::Open(path)) return 20;
      if (!log.Contains("read-only file system") || !log.Contains("progress will not be saved")) return 21;
      if (Prefs::GetInt("coins") != coins) return 22;
      // A write must report failure, and the next line checks that the refused value is not served
      // from memory either.
      if (Prefs::SetInt("coins", 100)) return 23;
      if (Prefs::GetInt("coins") != coins) return 24;
      Prefs::Close();
    }
    LogCapture log;
    if (Prefs::Open(fresh)) return 30;
    if (!log.Contains("read-only") || !log.Contains("'" + fresh + "'")) return 31;
    return 0;
  });
  // Private mounts usually need privileges, so a refusal skips the test instead of failing it.
  if (code == 77) GTEST_SKIP() << "no private mounts here";
  EXPECT_EQ(code, 0) << "see the return codes in the child";
}

TEST_F(PrefsEdges, AFullDiskCheckpointsTheWalAndRetriesOnce) {
  ASSERT_TRUE(Prefs::Open(path_));
  ASSERT_TRUE(Prefs::SetString("save", std::string(3000, 'a')));
  Prefs::Close();  // the database file now holds every page the key needs

  // The file size limit set below applies to a whole process, so it is confined to a child. Each
  // return code names the step that failed.
  const int code = RunInChild([&] {
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error the code can handle, much as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!Prefs::Open(path_)) return 10;
    // Each change of the same key adds pages to the WAL; the database file does not grow.
    for (int i = 0; i < 100; ++i)
      if (!Prefs::SetString("save", std::string(3000, static_cast<char>('b' + i % 20)))) return 11;
    const auto wal = fs::file_size(path_ + "-wal");
    // 100 commits of at least one page each need 409600 bytes. The database file must not be
    // larger than the WAL, because the limit holds for both and the checkpoint has to write into
    // it.
    if (wal < 100 * 4096 || fs::file_size(path_) > wal) return 12;
    // The WAL may not grow any more: only a checkpoint that truncates it makes room.
    rlimit limited{};
    getrlimit(RLIMIT_FSIZE, &limited);
    // The soft limit is the WAL's present size, so the next frame appended to it fails.
    limited.rlim_cur = wal;
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) return 13;
    LogCapture log;
    // Can succeed only if the failed write leads to a checkpoint and another try. The empty log
    // checked next shows that the player's change went through without a complaint.
    if (!Prefs::SetString("save", std::string(3000, 'z'))) return 14;
    if (!log.Lines().empty()) return 15;
    Prefs::Close();
    return 0;
  });
  ASSERT_EQ(code, 0) << "see the return codes in the child";
  // The parent has no such limit and reads the file afresh, so the value must have reached the
  // disk.
  ASSERT_TRUE(Prefs::Open(path_));
  EXPECT_EQ(Prefs::GetString("save"), std::string(3000, 'z'));
  Prefs::Close();
  EXPECT_EQ(IntegrityCheck(path_), "ok");
}

TEST_F(PrefsEdges, ANewProfileThatCannotBeCreatedLeavesNoFileBehind) {
  // No room for a single byte: the file can be made, never written.
  const int code = RunInChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit none{};
    getrlimit(RLIMIT_FSIZE, &none);
    // A limit of 0 still allows a file to be created, but its first byte cannot be written. Open
    // has to fail after the file exists, which is when something could be left behind.
    none.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 10;
    LogCapture log;
    if (Prefs::Open(path_)) return 11;
    if (!log.Contains("'" + path_ + "'")) return 12;
    return 0;
  });
  ASSERT_EQ(code, 0) << "see the return codes in the child";
  // Checked from the parent once the child is gone, for the side files as well as the database.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(path_ + suffix)) << suffix;
}

}  // namespace
