#pragma once
// "Save clip": the last seconds of a recorded fight as a small animated picture to share. The
// replay renders offscreen only the frames the clip shows; each is shrunk (an average over the
// pixels it covers) and encoded into an animated WebP (libwebpmux's WebPAnimEncoder).
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {
class OffscreenRenderer;
class RenderSystem;
class Runtime;
}  // namespace engine

namespace app {

class RunReplayer;

class ClipMaker {
 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 270;
  static constexpr int kFramesPerSecond = 20;
  static constexpr double kSeconds = 6;
  // Seconds the clip runs on after the fight was decided.
  static constexpr double kAfterKnockout = 1.5;

  ClipMaker();
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // False when this build has no encoder (the browser's).
  static bool Available();
  // One frame of the clip, `atMs` after its start.
  bool Add(SDL_Surface* frame, int atMs, std::string* why);
  // Ends the last frame at `endMs` and writes the file; false with the reason.
  bool Write(const std::string& path, int endMs, std::string* why);
  int frames() const { return frames_; }

 private:
  struct Encoder;
  std::unique_ptr<Encoder> encoder_;
  int frames_ = 0;
};

// Plays the whole recording headless and renders its last kSeconds into an animated WebP at
// `path`. The exit status: 0, or 1 with one line on stderr.
int RenderClip(engine::Runtime& runtime, engine::RenderSystem& render, engine::OffscreenRenderer& offscreen,
               RunReplayer& replayer, const std::string& path);

// "Save clip" while playing: makes the clip of `recording` in a process of its own, so the game
// goes on at once. The clip goes to the pictures folder; false when it could not start.
bool StartClip(const std::string& recording, const std::string& assets, std::string* clipFile);

// Where a desktop keeps pictures: $XDG_PICTURES_DIR, the user-dirs file's entry, else ~/Pictures.
std::string PicturesFolder();

}  // namespace app
