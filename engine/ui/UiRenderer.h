#pragma once
// Draws canvases into a render DrawList: each sorting unit (root canvas, or nested canvas with
// overrideSorting) walks its tree in hierarchy order, so later siblings and children draw on top.
// Canvas groups fade through the list's tint, RectMask2D clips through its clip stack, and
// graphics outside the current clip or the screen are skipped.
#include <vector>

namespace engine {

class Canvas;
class DrawList;

class UiRenderer {
 public:
  struct Stats {
    int canvases = 0;
    int graphicsDrawn = 0;
    int graphicsCulled = 0;
  };

  // Every enabled canvas, in draw order.
  static Stats DrawAll(DrawList& list);
  // Only the given sorting units, in the order given (a renderer interleaving camera canvases
  // with world layers calls this per layer).
  static Stats Draw(DrawList& list, const std::vector<Canvas*>& units);
  static void DrawUnit(DrawList& list, Canvas* unit, Stats& stats);
};

}  // namespace engine
