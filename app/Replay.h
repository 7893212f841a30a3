#pragma once
// Recording a run and playing one back (see Recording.h for what is kept).
//
// RunRecorder sits behind the input system: each frame it keeps the frame's real time (a window's
// to the microsecond, which the frame then uses, so the replay's clock is bit for bit the same),
// the input the frame received (keys, mouse, fingers, pad) and every value the player's stick
// source gives (Player::inputSource, wrapped: the joystick, the autoplay bot or anything else that
// steers). It also wraps the profile's storage to keep the values the run reads.
// RunReplayer takes the input system's place: it gives each frame its recorded time and input and
// the player's stick its recorded values, and a window shows the run at the display's pace while
// the game still steps exactly the recorded frames.
#include <functional>
#include <memory>
#include <string>

#include "app/Recording.h"

namespace engine {
class PrefsBackend;
class Runtime;
}  // namespace engine
namespace content {
struct RunSettings;
}

namespace app {

struct RecorderState;

// A recording's set-up for a run of this seed and scene with these fight settings (window size,
// services and clock are the caller's).
Recording SetUpOf(std::uint64_t seed, const std::string& scene, const content::RunSettings& run);

class RunRecorder {
 public:
  explicit RunRecorder(Recording setUp);
  ~RunRecorder();

  // The profile's storage, wrapped so the values the run reads are kept.
  std::unique_ptr<engine::PrefsBackend> WrapProfile(std::unique_ptr<engine::PrefsBackend> inner);
  // Hooks into the frame loop. Add it after the input system and before a scene loads.
  void Install(engine::Runtime& runtime);
  // The local time the run's wall clock started at.
  void SetClockStart(std::string localTime);
  // The run's view in pixels, once the window is open (the replay's screen is this size).
  void SetViewSize(int width, int height);

  // The run's summary now, without the wall time, for the recording of a fight that just ended.
  std::function<std::string()> summary;
  // Where each fight's recording is written when it ends, the newest kFightsKept kept (empty: none).
  std::string fightFolder;
  static constexpr int kFightsKept = 5;

  // Writes the run so far with the summary it ends with.
  bool Save(const std::string& path, const std::string& runnerOutcome, const std::string& endSummary, std::string* why);
  // Hands `then` the file of this fight's recording: at once when it is written, else as soon as
  // it is (a win is over once its card is drawn); a scene loaded first drops the wish. False when
  // no fight recording is kept or this one could not be written.
  bool WhenFightSaved(std::function<void(const std::string&)> then);
  // The newest fight recording written, if any.
  const std::string& lastFightFile() const;
  const Recording& recording() const;

 private:
  std::shared_ptr<RecorderState> state_;
};

class RunReplayer {
 public:
  explicit RunReplayer(Recording recording);
  ~RunReplayer();

  // The recorded profile values, in a throw-away store.
  std::unique_ptr<engine::PrefsBackend> Profile() const;
  // Takes the input system's place: add no InputSystem beside it.
  void Install(engine::Runtime& runtime);
  // Frames played so far and in all.
  size_t framesPlayed() const;
  size_t frameCount() const;
  bool done() const { return framesPlayed() >= frameCount(); }
  const Recording& recording() const;

 private:
  std::shared_ptr<RecorderState> state_;
};

// Compares a replay's summary with the recorded one: empty when they agree on everything but the
// wall time, else the first field that differs with both values.
std::string SummaryDifference(const std::string& recorded, const std::string& replayed);

}  // namespace app
