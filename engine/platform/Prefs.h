#pragma once
// Player preferences and progress: integers, floats and strings by key.
//
// Values are typed: a key holds the type it was last set with, and reading it as another type
// returns the default (GetFloat of an int key gives `def`, it does not convert). HasKey is true
// whatever the type. Reads come from memory; every change is stored on disk before it returns
// true, so it survives the process being killed; setting the value a key already holds (same type,
// same bits) writes nothing and returns true. A change that cannot be stored (full disk,
// read-only profile) returns false, logs one line naming the key, and keeps the previous value.
// With no profile open, reads return the default and changes return false.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefsBackend;

class Prefs {
 public:
  // Opens the SQLite profile at `path` (see SqlitePrefsBackend), closing any open one first.
  // False, after logging why, when the profile cannot be used; no profile is then open.
  static bool Open(const std::string& path);
  // A fresh, empty in-memory store (tests, runs without a profile).
  static void UseMemory();
  static void UseBackend(std::unique_ptr<PrefsBackend> backend);
  static void Close();
  static bool IsOpen();

  // $XDG_DATA_HOME/brawlix/profile.db, else ~/.local/share/brawlix/profile.db; creates the folder.
  static std::string DefaultPath();

  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  // Changes are already on disk; kept for callers that flush at checkpoints in the game.
  static void Save();

  // Several changes stored as one: a reward or a payment that touches more than one key is
  // committed whole or not at all, so a killed process never keeps half of it. While one is
  // open, changes return true at once and reads see them; Commit() stores them in one go and
  // says whether it could. Destroyed without Commit(), or with a failed one, every key keeps the
  // value it had before. Transactions nest: an inner one joins the outer, and an inner one that
  // is abandoned makes the outer's Commit() store nothing.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Commit();

   private:
    bool done_ = false;
    bool stored_ = false;
  };
  // Changes and commits refused since start (full disk, read-only profile, none open): the
  // run's summary tells whether the progress it showed was really kept.
  static int FailedChanges();
  // Whether a transaction is open now.
  static bool InTransaction();
};

}  // namespace engine
