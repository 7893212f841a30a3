#include "engine/render/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Input.h"

namespace engine {

InputSystem::InputSystem(std::function<Vec2(Vec2)> windowToScreen) : map_(std::move(windowToScreen)) {
  if (!map_) map_ = [](Vec2 p) { return Vec2{p.x, static_cast<float>(Camera::viewHeight()) - p.y}; };
}

InputSystem::~InputSystem() {
  for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  Input::Reset();
}

void InputSystem::BeginFrame() {
  Input::BeginFrame();
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    // Pads already plugged in arrive as "added" events, like the ones plugged in later. Natively
    // they start on the second frame: the controller start-up (its mapping database, the device
    // scan) would hold up the first one, which a pad could not have touched yet anyway, and the
    // scan finds pads plugged in before it. A page starts them at once: a pad it announces before
    // they listen might be missed.
#ifdef __EMSCRIPTEN__
    constexpr int kPadFrame = 1;
#else
    constexpr int kPadFrame = 2;
#endif
    if (!padsTried_ && ++framesBegun_ >= kPadFrame) {
      padsTried_ = true;
      padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    Pump();
  }
  if (quitOnEscape && Input::GetKeyDown(Key::Escape)) Runtime::Get().Quit();
}

void InputSystem::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Runtime::Get().Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) Runtime::Get().Quit();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        Input::OnKey(e.key.keysym.sym, down, e.key.repeat != 0);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::OnMouseMove(map_({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                : e.button.button == SDL_BUTTON_RIGHT  ? 1
                : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                       : -1;
        Input::OnMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                             map_({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        if (SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(w, &ww, &wh);
        Vec2 p = map_({e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)});
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        Input::OnFinger(static_cast<long long>(e.tfinger.fingerId), phase, p);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (size_t i = 0; i < pads_.size(); ++i) {
          auto* pad = static_cast<SDL_GameController*>(pads_[i]);
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) continue;
          SDL_GameControllerClose(pad);
          pads_.erase(pads_.begin() + static_cast<long>(i));
          // A pad pulled out lets go of everything it held.
          stick_ = {};
          Input::OnGamepadStick(stick_);
          for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
            Input::OnGamepadButton(static_cast<GamepadButton>(b), false);
          break;
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          const float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
          (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? stick_.x : stick_.y) = v;
          Input::OnGamepadStick(stick_);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // SDL numbers the buttons in GamepadButton's order.
        if (e.cbutton.button < static_cast<int>(GamepadButton::Count))
          Input::OnGamepadButton(static_cast<GamepadButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
