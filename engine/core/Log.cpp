#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

LogCapture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Info;
bool g_stderr = true;

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> out = [] {
    auto l = std::make_shared<spdlog::logger>("brawlix", std::make_shared<spdlog::sinks::stdout_sink_mt>());
    l->set_pattern("[%l] %v");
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
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (g_capture) g_capture->lines_.emplace_back(line);
  if (level < g_minimum) return;
  Logger().log(ToSpd(level), "{}", line);
}

void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }
void Log::UseStderr(bool on) { g_stderr = on; }

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
