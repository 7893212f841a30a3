#pragma once
// Engine log. Formatting goes through fmt/core (light); spdlog stays in Log.cpp.
#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  static void Write(LogLevel level, std::string_view line);

  template <typename... A>
  static void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
  }
  template <typename... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <typename... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <typename... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  // Lines below this level stay off the terminal (default: warnings and errors). The engine log
  // file, when open, and LogCapture keep every line.
  static void SetTerminalLevel(LogLevel level);
  static LogLevel TerminalLevel();
  static void SetMinimumLevel(LogLevel level) { SetTerminalLevel(level); }
  // Send terminal lines to stderr instead of stdout (headless runs keep stdout for the summary).
  static void UseStderr(bool on);
  // Appends every line from now on to this file, with a time stamp; a file grown past a few MB is
  // moved to "<path>.old" first. False (and a warning on the terminal) when it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
};

// Captures every log line written while it lives (tests read what the game logged).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<std::string> lines_;
  LogCapture* previous_ = nullptr;
};

}  // namespace engine
