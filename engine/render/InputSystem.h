#pragma once
// Feeds Input from SDL at the start of every frame (add it before the UI's systems, so pointer
// events are there when they run). Closing the window quits the run, and so does Escape when
// quitOnEscape is set (windowed runs). Without SDL video it only applies synthetic input.
// Game controllers are opened as they are plugged in (and those present at the start): their
// left stick and buttons go to Input's gamepad state.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class InputSystem : public System {
 public:
  // windowToScreen maps SDL window coordinates to screen points (SdlWindowRenderer::WindowToScreen);
  // without it, window coordinates are only flipped to y-up.
  explicit InputSystem(std::function<Vec2(Vec2)> windowToScreen = {});
  ~InputSystem() override;

  bool quitOnEscape = false;

  void BeginFrame() override;

 private:
  void Pump();
  std::function<Vec2(Vec2)> map_;
  bool padsTried_ = false, padsStarted_ = false;
  int framesBegun_ = 0;
  std::vector<void*> pads_;  // SDL_GameController*
  Vec2 stick_{};
};

}  // namespace engine
