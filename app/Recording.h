#pragma once
// A recorded run: everything that decides it, so the same build plays it again frame for frame.
//
// The file is a text line "brawlix-recording 1", one line of JSON (the build, the run's options,
// the profile values the run read before writing them, frame and stick counts, a check sum of the
// rest and the summary the run ended with), then the frames and the stick in binary:
//   frame: flags byte; bit 0: a new frame time follows as a varint of microseconds, bit 1: a new
//          frame time follows as an 8-byte double, bit 2: a varint count of input events follows,
//          each a kind byte, a code byte and, for pointer and stick kinds, x and y as float32.
//          A frame without bit 0 or 1 keeps the previous frame's time.
//   stick: varint count of Player::inputSource calls since the previous change, then x and y.
// Numbers are little-endian. The build is the git commit (plus a hash of uncommitted changes):
// any change of code can change a fight, so a recording only replays on the build that made it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PrefsBackend.h"

namespace app {

inline constexpr int kRecordingFormat = 1;
// Larger files are refused unread (an hour of a window run is well under 2 MB).
inline constexpr std::uintmax_t kMaxRecordingBytes = 64ull << 20;

// This executable's build, as recordings name it.
const char* BuildId();

struct RecordedEvent {
  enum class Kind : std::uint8_t {
    KeyDown = 1,
    KeyUp,
    MouseMove,
    MouseDown,
    MouseUp,
    FingerDown,
    FingerMove,
    FingerUp,
    PadDown,
    PadUp,
    PadStick,
  };
  Kind kind = Kind::KeyDown;
  // The key (engine::Key), mouse button, finger id or pad button.
  std::uint8_t code = 0;
  float x = 0, y = 0;
  bool operator==(const RecordedEvent&) const = default;
};

struct RecordedFrame {
  double delta = 0;
  std::vector<RecordedEvent> events;
};

// The value the player's stick source gave from its `call`-th call on (calls counted from 0).
struct StickChange {
  std::uint64_t call = 0;
  float x = 0, y = 0;
};

struct Recording {
  std::string build;
  // The run's set-up, as the command line gave it.
  std::uint64_t seed = 1;
  std::string scene = "Menu";
  std::string mode;
  int chapter = 1, level = 1, enemies = 1;
  bool traps = false, autoplay = false;
  // Played past the first-run tutorial (--tutorial done, or a --mode run).
  bool tutorialDone = false;
  std::vector<int> weapons;
  bool windowed = false;
  int width = 1280, height = 720;
  // The text of --services, if any.
  std::string services;
  // The wall clock's start, local time ("2027-01-04 23:59:00"); it runs on with the run's clock.
  std::string clock;
  // Profile values the run read while they still held what the profile had at the start.
  std::vector<std::pair<std::string, engine::PrefValue>> profile;
  std::vector<RecordedFrame> frames;
  std::vector<StickChange> stick;
  // The runner's own outcome ("timeout", "quit") and the summary the run ended with (JSON object).
  std::string runnerOutcome = "timeout";
  // The frame in which the last fight was decided (won or lost), -1 when none was.
  long long decidedFrame = -1;
  std::string summary;
};

// Writes the whole file at once (a temporary beside it, then renamed); false with the reason.
bool WriteRecording(const Recording& recording, const std::string& path, std::string* why);
// Reads and checks a recording: not a regular file, too large, damaged, another format or another
// build is refused with one line naming the file and the field.
std::optional<Recording> ReadRecording(const std::string& path, std::string* why);

// Seconds the recorded frames cover (their real time, as the run's clock counted it).
double RecordedSeconds(const Recording& recording);

}  // namespace app
