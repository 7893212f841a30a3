/*
 * Sends each line to the current capture, the open log file and the terminal, in that order. Only
 * the terminal filters by level; the other two get everything. g_file is swapped and used under
 * g_fileMutex, and captures nest by remembering the one they replaced.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

LogCapture* g_capture = nullptr;
// A normal run shows what needs attention; --verbose shows the rest too.
LogLevel g_minimum = LogLevel::Warning;
bool g_stderr = true;
// Above this the old file is set aside at the next start.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
std::mutex g_fileMutex;
std::shared_ptr<spdlog::logger> g_file;

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> out = [] {
    auto l = std::make_shared<spdlog::logger>("brawlix", std::make_shared<spdlog::sinks::stdout_sink_mt>());
    l->set_pattern("[%l] %v");
    // spdlog loggers start at info, which would drop debug lines; filtering is left to g_minimum
    // in Write.
    l->set_level(spdlog::level::trace);
    return l;
  }();
  static std::shared_ptr<spdlog::logger> err = [] {
    auto l = std::make_shared<spdlog::logger>("brawlix-err", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    l->set_pattern("[%l] %v");
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return g_stderr ? *err : *out;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (g_capture) g_capture->lines_.emplace_back(line);
  {
    std::lock_guard lock(g_fileMutex);
    // The line goes in as an argument, so braces in its text are not read as format fields.
    if (g_file) g_file->log(ToSpd(level), "{}", line);
  }
  if (level < g_minimum) return;
  Logger().log(ToSpd(level), "{}", line);
}

void Log::SetTerminalLevel(LogLevel level) { g_minimum = level; }
LogLevel Log::TerminalLevel() { return g_minimum; }

bool Log::OpenFile(const std::string& path) {
  namespace fs = std::filesystem;
  // The old file is closed before the size check, so it can be renamed even when the same path is
  // opened again. If opening fails, no file log remains.
  CloseFile();
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  // The limit is 4 * 1048576 = 4194304 bytes. Errors land in ec and are not thrown, so a failed
  // rename does not stop the logger from being opened.
  if (fs::exists(p, ec) && fs::file_size(p, ec) > kMaxFileBytes) fs::rename(p, fs::path(path + ".old"), ec);
  try {
    auto logger =
        std::make_shared<spdlog::logger>("brawlix-file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path));
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    logger->set_level(spdlog::level::trace);
    // Flushes after each line, so what was logged before a crash is not left in the buffer.
    logger->flush_on(spdlog::level::trace);
    std::lock_guard lock(g_fileMutex);
    g_file = std::move(logger);
  } catch (const spdlog::spdlog_ex& e) {
    // Unwinding has already released any lock taken in the try block, so logging from here can
    // take g_fileMutex again.
    Warning("Log: cannot write the engine log '{}' ({})", path, e.what());
    return false;
  }
  return true;
}

void Log::CloseFile() {
  std::lock_guard lock(g_fileMutex);
  if (g_file) g_file->flush();
  g_file.reset();
}
void Log::UseStderr(bool on) { g_stderr = on; }

// While an inner capture lives, the outer one receives nothing. Captures must end in reverse order
// of creation, or g_capture is restored to the wrong one.
LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: a line containing the text twice adds one.
int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
