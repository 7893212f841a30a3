#pragma once
// What a drawable gets while a frame is drawn.

namespace engine {

class Camera;
class DrawList;
class TextCache;

struct DrawContext {
  DrawList& list;
  TextCache& text;
  // The main camera; null when the scene has none (world drawables then draw nothing).
  const Camera* camera = nullptr;
  int width = 0, height = 0;  // the game view in pixels
};

}  // namespace engine
