#pragma once
// Plays a script against the real event system, one step a line ('#' starts a comment):
//   tap PATH                    press and release at the middle of the object (next frame)
//   tap tutorial-target         the same on what the tutorial's hand points at, once per placement
//   hand                        prints "tutorial-target", a tab and the window rectangle of what the
//                               hand points at (once per placement), then waits until it is tapped
//   touch PATH                  the same with a finger: SDL finger events at window coordinates
//                               in a window run (as a touch screen sends them), a tap headless
//   drag PATH DX DY             press there, move by DX DY window pixels over ten frames, release
//   wait S                      S seconds of the run's clock (unscaled: a pause does not hold it)
//   until screen NAME [T]       until the screen on top, or an open pop-up, has that object or screen
//                               name (T s, default 10; S and T are capped at ten minutes)
//   expect text PATH TEXT       the object's label reads TEXT
//   expect pref KEY VALUE       the stored value reads VALUE
//   expect active PATH / expect inactive PATH
//   expect travelers N          N carriers alive
//   expect banner shown|hidden  the screen on top's banner choice
//   clock +8h                   moves the game's wall clock (s, m, h or d; - goes back)
//   shot FILE                   a picture of the next frame (headless runs)
//   dump                        print the UI dump (below) now, to find the paths to script
//   pad press BUTTON            press and release a game controller button (South, East, West,
//                               North, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight...)
//   pad stick X Y               tilt the controller's left stick (-1 to 1 each way, y up)
//   expect focus PATH           the controller's focus ring is on that object
// The controller is a virtual one (SDL's), so pad steps need a window run.
// PATH is an object path from a scene root, e.g. "Menu Canvas/Main/Story"; the second and later of
// same-named siblings carry their place among them, e.g. ".../Pages/Chapter Card[2]". A failing step
// reports its line, the step and why; a path that is not found lists the nearest paths.
//
// The UI dump lists what a player can tap now, one a line: the path (as tap takes it), a tab, then
// x y width height in window pixels with the origin at the top left, as xdotool counts. Buttons,
// and the items of panels that take their items' taps (chapter cards, levels, switches, cards,
// power-ups), when on the screen, on their grid's page and not covered.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class OffscreenRenderer;
class RenderSystem;
class Runtime;
class VirtualGamepad;
}  // namespace engine

namespace app {

struct DriverHooks {
  // Screen pixels (origin bottom-left, y up) to window pixels (origin top-left).
  std::function<engine::Vec2(engine::Vec2)> screenToWindow;
  // Window pixels back to screen pixels.
  std::function<engine::Vec2(engine::Vec2)> windowToScreen;
  // Queues a finger going down (or up) at a window point; empty without a window.
  std::function<void(engine::Vec2, bool)> touch;
  // The run's virtual game controller, made on first use; empty (or null) without a window.
  std::function<engine::VirtualGamepad*()> pad;
  // Draws the next frame into a PNG; empty where pictures cannot be taken.
  std::function<bool(const std::string&)> shot;
};

class Driver {
 public:
  enum class Status { Running, Passed, Failed };

  // The script's steps; null with a message naming the file and the line of a step that cannot
  // be read. app/ScriptFile reads the file.
  static std::unique_ptr<Driver> FromText(const std::string& name, const std::string& text, std::string* error);
  void SetHooks(DriverHooks hooks) { hooks_ = std::move(hooks); }

  // Runs the steps due after this frame; call once after each frame.
  Status Update();
  Status status() const { return status_; }
  const std::string& failure() const { return failure_; }
  int stepsDone() const { return static_cast<int>(next_); }

  struct Step {
    int line = 0;
    std::string text;
    std::vector<std::string> words;
    std::string rest;       // everything after the words a step reads as fixed arguments
    double duration = 0;    // wait: how long; until: the timeout
    long long seconds = 0;  // a clock step's move
  };
  // The longest a wait or an until step may last: a longer one is a typo that would hold the
  // run for ever. Longer values are capped with a line on stderr.
  static constexpr double kMaxStepSeconds = 600;

 private:
  bool Run(Step& s);  // true when the step is done
  void Fail(const Step& s, const std::string& why);

  std::string name_;
  std::vector<Step> steps_;
  DriverHooks hooks_;
  size_t next_ = 0;
  Status status_ = Status::Running;
  std::string failure_;
  // State of the step under way.
  int phase_ = 0;
  double started_ = -1;
  engine::Vec2 at_{}, move_{};
  // `tap tutorial-target`: since when it waits, and the hand placement it tapped last.
  double targetSince_ = -1;
  int tutorialTapped_ = 0;
  engine::Ref<engine::Component> tappedTutorial_;
  int stepsAtHand_ = 0;
  int padFrames_ = 0;  // frames since the virtual pad was plugged in, up to 2
};

// The object at a path from a scene root; null with the nearest paths in `nearest`.
engine::GameObject* FindByPath(const std::string& path, std::vector<std::string>* nearest = nullptr);
std::string PathOf(const engine::GameObject* go);

struct UiEntry {
  std::string path;
  int x = 0, y = 0, width = 0, height = 0;
};
// The visible tappable objects now, in hierarchy order.
std::vector<UiEntry> CollectTappables(const std::function<engine::Vec2(engine::Vec2)>& screenToWindow);
// With onScreenOnly false, also those out of view (sliding in, on another page).
std::vector<UiEntry> CollectTappables(const std::function<engine::Vec2(engine::Vec2)>& screenToWindow,
                                      bool onScreenOnly);
std::string FormatUiDump(const std::vector<UiEntry>& entries);
// The window rectangle of the object at a path, as the dump gives it, once a tap at its middle
// would reach it (active and not covered); false otherwise.
bool TouchableRect(const std::string& path, const std::function<engine::Vec2(engine::Vec2)>& screenToWindow,
                   UiEntry* out);

// Tells when a scene's UI has come to rest (its slides and pops done): the tappable rectangles
// unchanged over two frames, or five seconds at most. Update once per frame; true once.
class UiDumpWatch {
 public:
  bool Update();

 private:
  int frames_ = 0;
  int stable_ = 0;
  bool done_ = false;
  std::string last_;
};

// The hooks for this run: window or view coordinates, and pictures when there is an offscreen
// renderer to draw them with.
DriverHooks MakeHooks(engine::Runtime& rt, engine::RenderSystem* render, engine::OffscreenRenderer* offscreen,
                      int viewHeight);

struct DrivenRun {
  const char* outcome = "timeout";
  // The outcome stands over the one a scene reported (a fight's "win" on the way to a failed step).
  bool outcomeIsFinal = false;
  int status = 0;
};
// Runs frames until the script ends (or fails), until `seconds` of the run when that is not
// negative, or (a dump alone in a headless run) until the dump is printed.
DrivenRun RunDriven(engine::Runtime& rt, Driver* driver, bool dumpUi, bool headless, double seconds,
                    const DriverHooks& hooks);

}  // namespace app
