/*
 * Exercises the process-wide preference store from outside: values are written, the session is
 * ended and reopened, and what comes back is compared. The rules that both storage kinds share run
 * once against memory and once against a SQLite file. The rest need the file itself, so they
 * prepare, damage or restrict it while the store is closed, then open it and judge return values,
 * captured log lines and raw bytes. Because the store is static, each fixture closes it after a
 * test, and a log capture has to exist before the call whose messages it counts.
 */
#include "engine/platform/Prefs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "PrefsTestUtil.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::Prefs;

namespace {

struct BackendCase {
  std::string name;
  bool persistent;
};

class PrefsOnBothBackends : public testing::TestWithParam<BackendCase> {
 protected:
  // A failed ASSERT only returns from the function it stands in, so the wrapper is what stops
  // SetUp, and with it the test, when Open fails. Tests wrap Reopen for the same reason.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open()); }
  void TearDown() override { Prefs::Close(); }

  // Must return void, because ASSERT_TRUE leaves the function with a plain return.
  void Open() {
    if (GetParam().persistent)
      ASSERT_TRUE(Prefs::Open(dir_.File("profile.db")));
    else
      Prefs::UseMemory();
  }
  // What the next session sees: a file is closed and read back; memory keeps what it has.
  void Reopen() {
    if (!GetParam().persistent) return;
    Prefs::Close();
    ASSERT_NO_FATAL_FAILURE(Open());
  }

  // Destroyed after TearDown has run, so the store has let go of its file before the directory
  // object goes away.
  TempDir dir_;
};

// The last argument turns the case name into the test's suffix, such as ".../Sqlite". GoogleTest
// requires these suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsOnBothBackends,
                         testing::Values(BackendCase{"Memory", false}, BackendCase{"Sqlite", true}),
                         [](const auto& info) { return info.param.name; });

TEST_P(PrefsOnBothBackends, ValuesKeepTheirTypeAndOtherTypesReadAsTheDefault) {
  ASSERT_TRUE(Prefs::SetInt("coins", 250));
  ASSERT_TRUE(Prefs::SetFloat("volume", 0.35f));
  ASSERT_TRUE(Prefs::SetString("name", "Ann"));
  ASSERT_NO_FATAL_FAILURE(Reopen());

  struct Row {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
    bool present;
  };
  // The defaults -1, -1.0f and "def" differ from every stored value, so a row shows whether a
  // getter found its own type or fell back. "coins" holds the int 250, for example, so GetFloat
  // gives -1.0f rather than 250.0f, while HasKey is true whatever the type.
  const Row rows[] = {
      {"coins", 250, -1.0f, "def", true},
      {"volume", -1, 0.35f, "def", true},
      {"name", -1, -1.0f, "Ann", true},
      {"missing", -1, -1.0f, "def", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(Prefs::GetInt(r.key, -1), r.asInt);
    EXPECT_EQ(Prefs::GetFloat(r.key, -1.0f), r.asFloat);
    EXPECT_EQ(Prefs::GetString(r.key, "def"), r.asString);
    EXPECT_EQ(Prefs::HasKey(r.key), r.present);
  }

  // A key holds the type it was last set with.
  ASSERT_TRUE(Prefs::SetString("coins", "many"));
  // Together with the line above this swaps the types of two keys. The old int 250 must not
  // survive beside the new text "many", nor "Ann" beside 7.
  ASSERT_TRUE(Prefs::SetInt("name", 7));
  ASSERT_NO_FATAL_FAILURE(Reopen());
  EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
  EXPECT_EQ(Prefs::GetString("coins"), "many");
  EXPECT_EQ(Prefs::GetInt("name"), 7);
  EXPECT_EQ(Prefs::GetString("name", "def"), "def");
}

TEST_P(PrefsOnBothBackends, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEmptiesTheStore) {
  for (const char* key : {"a", "b", "c"}) ASSERT_TRUE(Prefs::SetInt(key, 1));
  EXPECT_TRUE(Prefs::DeleteKey("b"));
  // Deleting a key that does not exist counts as success; false is kept for a change that could
  // not be made.
  EXPECT_TRUE(Prefs::DeleteKey("never-set"));
  ASSERT_NO_FATAL_FAILURE(Reopen());
  EXPECT_TRUE(Prefs::HasKey("a"));
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_EQ(Prefs::GetInt("b", -1), -1);
  EXPECT_TRUE(Prefs::HasKey("c"));

  EXPECT_TRUE(Prefs::DeleteAll());
  ASSERT_NO_FATAL_FAILURE(Reopen());
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_FALSE(Prefs::HasKey("c"));
  // An emptied store must still take new values, in the same session and after a reopen.
  ASSERT_TRUE(Prefs::SetInt("a", 2));
  ASSERT_NO_FATAL_FAILURE(Reopen());
  EXPECT_EQ(Prefs::GetInt("a"), 2);
}

TEST_P(PrefsOnBothBackends, ExtremeNumbersReadBackBitForBit) {
  const int ints[] = {INT_MIN, INT_MAX, 0, -1};
  // The values where a detour through text or a careless conversion would show: signed zero, the
  // smallest subnormal, both infinities and fractions with no exact binary form. 16777217 is 2^24
  // + 1, which a float cannot hold, so the literal is already 16777216.0f and that is what must
  // return.
  const float floats[] = {-0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          0.1f,
                          1.0f / 3.0f,
                          16777217.0f};
  for (size_t i = 0; i < std::size(ints); ++i) ASSERT_TRUE(Prefs::SetInt("i" + std::to_string(i), ints[i]));
  for (size_t i = 0; i < std::size(floats); ++i) ASSERT_TRUE(Prefs::SetFloat("f" + std::to_string(i), floats[i]));
  // Kept out of the table because only being a NaN is required of it, not a particular bit
  // pattern.
  ASSERT_TRUE(Prefs::SetFloat("nan", std::nanf("")));
  ASSERT_NO_FATAL_FAILURE(Reopen());

  // 42 is in neither table, so a lost key cannot pass as a stored value.
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(Prefs::GetInt("i" + std::to_string(i), 42), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) {
    const float got = Prefs::GetFloat("f" + std::to_string(i), 42.0f);
    // Compares bits because == calls -0.0f and 0.0f equal, though their patterns are 0x80000000
    // and 0.
    EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i]))
        << "float " << floats[i] << " read as " << got;
  }
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 42.0f)));
}

TEST_P(PrefsOnBothBackends, SqlLookingAndUnusualTextIsStoredLiterally) {
  // Keys and values that would break statements built by pasting text, or be mistaken for bind
  // parameters. The explicit lengths 10 and 3 matter: without them std::string would stop at the
  // first NUL and the rows would hold only "nul" and "v".
  const std::pair<std::string, std::string> rows[] = {
      {"'; DROP TABLE prefs; --", "'); DELETE FROM prefs; --"},
      {"key \"quoted\" ?1 :name @x $y %s", "?2"},
      {"", "empty key"},
      {"empty value", ""},
      {"ünïcødé ✓", "line\nbreak\ttab"},
      {std::string("nul\0inside", 10), std::string("v\0w", 3)},
      {"big", std::string(200000, 'x')},
  };
  ASSERT_TRUE(Prefs::SetInt("coins", 9));
  for (const auto& [key, value] : rows) ASSERT_TRUE(Prefs::SetString(key, value));
  ASSERT_NO_FATAL_FAILURE(Reopen());
  for (const auto& [key, value] : rows) {
    EXPECT_TRUE(Prefs::HasKey(key)) << key;
    // The default "missing" tells a stored empty value from an absent key.
    EXPECT_EQ(Prefs::GetString(key, "missing"), value) << key;
  }
  // Would be true if the key with the embedded NUL had been cut short on its way into the store.
  EXPECT_FALSE(Prefs::HasKey(std::string("nul")));
  EXPECT_EQ(Prefs::GetInt("coins"), 9);
}

// A reward of several keys is stored whole or not at all; until then reads see it.
TEST_P(PrefsOnBothBackends, ATransactionStoresAllOfItsChangesOrNone) {
  ASSERT_TRUE(Prefs::SetInt("gold", 100));
  ASSERT_TRUE(Prefs::SetString("stars", "000"));
  {
    Prefs::Transaction win;
    EXPECT_TRUE(Prefs::InTransaction());
    EXPECT_TRUE(Prefs::SetInt("gold", 250));
    EXPECT_TRUE(Prefs::SetString("stars", "300"));
    EXPECT_TRUE(Prefs::DeleteKey("stale"));
    EXPECT_EQ(Prefs::GetInt("gold"), 250) << "reads see the open transaction";
    EXPECT_EQ(Prefs::GetString("stars"), "300");
    EXPECT_TRUE(win.Commit());
    EXPECT_TRUE(win.Commit()) << "a second commit answers the same and stores nothing more";
  }
  EXPECT_FALSE(Prefs::InTransaction());
  ASSERT_NO_FATAL_FAILURE(Reopen());
  EXPECT_EQ(Prefs::GetInt("gold"), 250);
  EXPECT_EQ(Prefs::GetString("stars"), "300");

  {
    LogCapture log;
    // Leaves its scope without Commit, so its destructor has to undo both changes. The checks
    // below run without a reopen, which shows that reads in the current session are rolled back
    // too.
    Prefs::Transaction abandoned;
    Prefs::SetInt("gold", 999);
    Prefs::SetInt("new", 1);
  }
  EXPECT_EQ(Prefs::GetInt("gold"), 250) << "no commit: nothing changes";
  EXPECT_FALSE(Prefs::HasKey("new"));

  {
    // An inner transaction joins the outer one; abandoning it spoils the whole.
    LogCapture log;
    // Gold goes from 250 to 300 here and to 310 in the inner transaction. The inner Commit answers
    // true, but nothing is final until the outer one ends; after "broken" is abandoned the outer
    // Commit must fail, and gold is 250 again.
    Prefs::Transaction outer;
    Prefs::SetInt("gold", 300);
    {
      Prefs::Transaction inner;
      Prefs::SetInt("gold", 310);
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(Prefs::GetInt("gold"), 310);
    { Prefs::Transaction broken; }
    EXPECT_FALSE(outer.Commit());
  }
  ASSERT_NO_FATAL_FAILURE(Reopen());
  EXPECT_EQ(Prefs::GetInt("gold"), 250);
}

// Leaves opening to each test, since many must prepare the file first. TearDown also puts the
// system clock back, because a time set by one test would otherwise carry over into the next.
class PrefsFile : public testing::Test {
 protected:
  void TearDown() override {
    Prefs::Close();
    engine::Clock::UseSystem();
  }
  TempDir dir_;
  // Initialised from dir_, so it must stay declared after it.
  const std::string path_ = dir_.File("profile.db");
};

// The store is deliberately not closed before the size is checked, because closing folds the WAL
// into the file as well and would hide a background checkpoint that never ran.
TEST_F(PrefsFile, CheckpointsInTheBackgroundWhileOpen) {
  ASSERT_TRUE(Prefs::Open(path_));
  const auto initial = fs::file_size(path_);
  // Each change adds a page to the WAL; enough of them call for a checkpoint at once.
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(Prefs::SetString(fmt::format("k{}", i), std::string(100, 'v')));
  // Only a checkpoint writes into the database file itself.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls because the checkpoint happens at a time the test does not control. The 3000 values
  // alone are 300,000 bytes, so the file has to grow; on a timeout the loop just ends and the
  // expectation below reports it.
  while (fs::file_size(path_) == initial && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(fs::file_size(path_), initial) << "no checkpoint ran while the profile was open";
}

TEST_F(PrefsFile, CorruptProfileIsSetAsideWithItsWalAndAFreshOneStarts) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const std::string& path) {
         WriteBytes(path, Garbage(5000, 1));
         WriteBytes(path + "-wal", Garbage(3000, 2));
       }},
      {"damaged table page",
       [](const std::string& path) {
         ASSERT_TRUE(Prefs::Open(path));
         // 400 values of 200 bytes are about 80,000 bytes, far more than one 4096-byte page, so
         // the table is spread over several leaves and there is one to damage.
         for (int i = 0; i < 400; ++i) ASSERT_TRUE(Prefs::SetString(fmt::format("k{}", i), std::string(200, 'v')));
         Prefs::Close();                                // folds the WAL into the file
         WriteBytes(path, Garbage(4096, 3), 2 * 4096);  // page 3, a leaf of the prefs table
       }},
  };
  int second = 0;
  // The first pass expects the suffix ".corrupt-20240506-070800" and the second "070801": the
  // clock is set from "second" before the format call increments it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path_);
    c.damage(path_);
    // Both files are read before Open, which moves them away; these copies are what the set-aside
    // files are compared with.
    const std::string damaged = ReadBytes(path_);
    const std::string damagedWal = fs::exists(path_ + "-wal") ? ReadBytes(path_ + "-wal") : "";
    // Each case a second later, so the names differ.
    engine::Clock::Set(engine::DateTime::FromLocal(2024, 5, 6, 7, 8, second));
    const std::string aside = fmt::format("{}.corrupt-20240506-0708{:02}", path_, second++);

    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path_));
    // The closing quote is part of the search because the profile's path is a prefix of the
    // set-aside path; without it the longer name alone would satisfy both conditions.
    int named = 0;
    for (const std::string& line : log.Lines())
      if (line.find("corrupt") != std::string::npos && line.find("'" + path_ + "'") != std::string::npos &&
          line.find("'" + aside + "'") != std::string::npos)
        ++named;
    EXPECT_EQ(named, 1) << "expected one line naming the profile and where it went";
    EXPECT_EQ(ReadBytes(aside), damaged) << "the damaged file must be kept as it was";
    if (!damagedWal.empty()) {
      EXPECT_EQ(ReadBytes(aside + "-wal"), damagedWal);
    }

    // In the second case k0 was stored before the damage, so finding it would mean the old content
    // was still in use.
    EXPECT_FALSE(Prefs::HasKey("k0"));
    ASSERT_TRUE(Prefs::SetInt("fresh", 1));
    Prefs::Close();
    LogCapture reopenLog;
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
    EXPECT_FALSE(reopenLog.Contains("corrupt"));
    Prefs::Close();
  }
}

TEST_F(PrefsFile, SettingTheValueAKeyHoldsWritesNothing) {
  ASSERT_TRUE(Prefs::Open(path_));
  ASSERT_TRUE(Prefs::SetInt("coins", 5));
  ASSERT_TRUE(Prefs::SetFloat("volume", 0.0f));
  ASSERT_TRUE(Prefs::SetString("name", "Ann"));
  Prefs::Close();  // folds the WAL into the file
  const std::string before = ReadBytes(path_);
  // An absent WAL and an empty one both count as zero, so the check does not depend on whether
  // opening creates the file.
  auto walBytes = [&] { return fs::exists(path_ + "-wal") ? fs::file_size(path_ + "-wal") : 0; };

  ASSERT_TRUE(Prefs::Open(path_));
  EXPECT_TRUE(Prefs::SetInt("coins", 5));
  EXPECT_TRUE(Prefs::SetFloat("volume", 0.0f));
  EXPECT_TRUE(Prefs::SetString("name", "Ann"));
  EXPECT_EQ(walBytes(), 0u) << "an unchanged value was written";
  EXPECT_EQ(ReadBytes(path_), before);

  // A different type or different bits is a change, and is stored.
  struct Change {
    const char* name;
    std::function<bool()> set;
  };
  const Change changes[] = {
      {"int to float", [] { return Prefs::SetFloat("coins", 5.0f); }},
      {"zero to minus zero", [] { return Prefs::SetFloat("volume", -0.0f); }},
      {"other text", [] { return Prefs::SetString("name", "Ann "); }},
  };
  // The size is taken again before each change, so growth belongs to that change alone. Going from
  // 0.0f to -0.0f is the delicate one: the two compare equal, so a store that skipped writes by
  // using == would lose it.
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    const auto wal = walBytes();
    EXPECT_TRUE(c.set());
    EXPECT_GT(walBytes(), wal);
  }
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(path_));
  EXPECT_EQ(Prefs::GetFloat("coins"), 5.0f);
  // Checks the sign bit, since comparing with -0.0f would also accept 0.0f.
  EXPECT_TRUE(std::signbit(Prefs::GetFloat("volume")));
  EXPECT_EQ(Prefs::GetString("name"), "Ann ");
}

TEST_F(PrefsFile, ReadOnlyProfileRefusesChangesAndKeepsEveryValue) {
  ASSERT_TRUE(Prefs::Open(path_));
  ASSERT_TRUE(Prefs::SetInt("coins", 5));
  ASSERT_TRUE(Prefs::SetString("name", "Ann"));
  Prefs::Close();
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(path_, readOnly);

  LogCapture log;
  // Opening still succeeds on a file without write permission; only changes are refused, and the
  // log says why.
  ASSERT_TRUE(Prefs::Open(path_));
  EXPECT_TRUE(log.Contains("read-only"));
  // Drops the message from opening, so the count of one below belongs to the refused SetInt alone.
  log.Clear();
  EXPECT_FALSE(Prefs::SetInt("coins", 6));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count("'coins'"), 1);
  EXPECT_EQ(Prefs::GetInt("coins"), 5);
  EXPECT_FALSE(Prefs::SetString("new", "x"));
  EXPECT_FALSE(Prefs::HasKey("new"));
  EXPECT_FALSE(Prefs::DeleteKey("name"));
  EXPECT_FALSE(Prefs::DeleteAll());
  EXPECT_EQ(Prefs::GetString("name"), "Ann");
  Prefs::Close();

  fs::permissions(path_, readOnly | fs::perms::owner_write);
  ASSERT_TRUE(Prefs::Open(path_));
  EXPECT_EQ(Prefs::GetInt("coins"), 5);
  EXPECT_EQ(Prefs::GetString("name"), "Ann");
  EXPECT_FALSE(Prefs::HasKey("new"));
}

TEST_F(PrefsFile, FullDiskRefusesTheChangeAndKeepsThePreviousValue) {
  ASSERT_TRUE(Prefs::Open(path_));
  ASSERT_TRUE(Prefs::SetString("save", "small"));
  Prefs::Close();

  // A file size limit fails writes the way a full disk does, and works for root too.
  const int code = RunInChild([&] {
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with an
    // error the store can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!Prefs::Open(path_)) return 10;
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // The value written below is 1 MiB, four times this 256 KiB limit. Only the soft limit is
    // lowered, which is what allows it to be raised again without privileges.
    limited.rlim_cur = 256 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) return 11;
    LogCapture log;
    if (Prefs::SetString("save", std::string(1 << 20, 'x'))) return 12;
    if (Prefs::GetString("save") != "small") return 13;
    if (log.Lines().size() != 1 || log.Count("'save'") != 1) return 14;
    setrlimit(RLIMIT_FSIZE, &old);
    // A failed write must not leave the store stuck: once there is room, the next change succeeds
    // in the same session.
    if (!Prefs::SetInt("after", 1)) return 15;
    Prefs::Close();
    return 0;
  });
  ASSERT_EQ(code, 0) << "child check failed (see the return codes in the child)";

  ASSERT_TRUE(Prefs::Open(path_));
  EXPECT_EQ(Prefs::GetString("save"), "small");
  EXPECT_EQ(Prefs::GetInt("after"), 1);
  Prefs::Close();
  EXPECT_EQ(IntegrityCheck(path_), "ok");
}

// The change to "gold" is small and would fit by itself. It must still be undone, because the text
// written in the same transaction does not fit.
TEST_F(PrefsFile, ABatchThatDoesNotFitStoresNoneOfItsChanges) {
  ASSERT_TRUE(Prefs::Open(path_));
  ASSERT_TRUE(Prefs::SetInt("gold", 100));
  ASSERT_TRUE(Prefs::SetString("stars", "000"));
  Prefs::Close();

  const int code = RunInChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    if (!Prefs::Open(path_)) return 10;
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = 256 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) return 11;
    LogCapture log;
    Prefs::Transaction win;
    // The results of the two setters are not checked; the answer that counts is Commit's, whether
    // the failure shows up at the write or only at the end.
    Prefs::SetInt("gold", 250);
    Prefs::SetString("stars", std::string(1 << 20, '3'));
    if (win.Commit()) return 12;
    if (Prefs::GetInt("gold") != 100 || Prefs::GetString("stars") != "000") return 13;
    // The message counts the changes in the batch, here "gold" and "stars".
    if (log.Count("could not save 2 changes together") != 1) return 14;
    setrlimit(RLIMIT_FSIZE, &old);
    Prefs::Close();
    return 0;
  });
  ASSERT_EQ(code, 0) << "child check failed (see the return codes in the child)";
  ASSERT_TRUE(Prefs::Open(path_));
  EXPECT_EQ(Prefs::GetInt("gold"), 100);
  EXPECT_EQ(Prefs::GetString("stars"), "000");
  Prefs::Close();
  EXPECT_EQ(IntegrityCheck(path_), "ok");
}

TEST_F(PrefsFile, UnusableLocationFailsToOpenWithAMessage) {
  WriteBytes(dir_.File("plainfile"), "not a folder");
  fs::create_directories(dir_.File("folder"));
  struct Case {
    std::string path;
    std::string named;
  };
  // The first path has a regular file where a folder is needed, and the message must name that
  // file rather than the full path. The second is itself a folder.
  const Case cases[] = {
      {dir_.File("plainfile") + "/profile.db", dir_.File("plainfile")},
      {dir_.File("folder"), dir_.File("folder")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(c.path));
    EXPECT_TRUE(log.Contains("'" + c.named + "'"));
    EXPECT_FALSE(Prefs::IsOpen());
    // With nothing open, a setter returns false and a getter gives its default, so callers can
    // carry on without a profile.
    EXPECT_FALSE(Prefs::SetInt("coins", 1));
    EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
  }
}

// A valid SQLite file with another program's table is refused, not set aside like a corrupt one.
// The refusal has to come before anything that writes, which is why the bytes must match and no
// WAL may appear.
TEST_F(PrefsFile, ForeignDatabaseIsRefusedAndLeftUntouched) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE photos (id INTEGER PRIMARY KEY); INSERT INTO photos VALUES (1);", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string before = ReadBytes(path_);

  LogCapture log;
  EXPECT_FALSE(Prefs::Open(path_));
  EXPECT_TRUE(log.Contains("'" + path_ + "'"));
  EXPECT_TRUE(log.Contains("photos"));
  EXPECT_EQ(ReadBytes(path_), before);
  EXPECT_FALSE(fs::exists(path_ + "-wal"));
}

TEST_F(PrefsFile, UnreadableRowIsReportedAndKeptInTheFile) {
  ASSERT_TRUE(Prefs::Open(path_));
  ASSERT_TRUE(Prefs::SetInt("coins", 3));
  Prefs::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  // The row claims the type int but holds the text 'lots'. It is inserted through SQLite directly
  // while the store is closed.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('gems', 'int', 'lots')", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  LogCapture log;
  ASSERT_TRUE(Prefs::Open(path_));
  int named = 0;
  for (const std::string& line : log.Lines())
    if (line.find("'gems'") != std::string::npos && line.find("'" + path_ + "'") != std::string::npos) ++named;
  EXPECT_EQ(named, 1);
  EXPECT_EQ(Prefs::GetInt("gems", -1), -1);
  EXPECT_EQ(Prefs::GetInt("coins"), 3);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(path_));
  // The capture spans both openings and each reports the row once, so two means that neither
  // opening nor closing removed it.
  EXPECT_EQ(log.Count("'gems'"), 2) << "the row must still be in the file";
}

TEST(PrefsDefaultPath, UsesXdgDataHomeElseHomeAndCreatesTheFolder) {
  TempDir dir;
  // Copies the text, since a later setenv may invalidate the pointer getenv returned. The optional
  // keeps an unset variable distinct from an empty one, so that it can be unset again.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  // An absolute XDG_DATA_HOME wins. When it is unset or relative, the path falls back to
  // .local/share under HOME.
  const Case cases[] = {
      {dir.File("xdg"), dir.File("xdg") + "/brawlix/profile.db"},
      {std::nullopt, dir.File("home") + "/.local/share/brawlix/profile.db"},
      {"relative/ignored", dir.File("home") + "/.local/share/brawlix/profile.db"},
  };
  for (const Case& c : cases) {
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    setenv("HOME", dir.File("home").c_str(), 1);
    EXPECT_EQ(Prefs::DefaultPath(), c.expected);
    EXPECT_TRUE(fs::is_directory(fs::path(c.expected).parent_path()));
  }
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  };
  // The environment belongs to the whole process. The loop uses EXPECT rather than ASSERT, so
  // these lines are reached even after a failed check.
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
  // The ignored relative value must not have created a folder in the working directory either.
  EXPECT_FALSE(fs::exists("relative"));
}

}  // namespace
