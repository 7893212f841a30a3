#include "content/AppIcon.h"

#include "content/Icons.h"
#include "content/MenuWidgets.h"

namespace content {

namespace mc = menu_colors;

void DrawAppIcon(engine::DrawList& dl, int size) {
  const float s = static_cast<float>(size);
  const engine::Vec2 middle{s / 2, s / 2};
  // A maskable icon's safe zone is the middle circle of 80% of its width.
  dl.FillCircle(middle, s * 0.37f, mc::kOrange);
  dl.FillCircle(middle, s * 0.31f, mc::kRed);
  const float side = s * 0.5f;
  SwordsIcon(dl, {middle.x - side / 2, middle.y - side / 2, side, side}, mc::kGold);
}

}  // namespace content
