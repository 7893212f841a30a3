/*
 * Fits a grid's rectangle to a single row of cells.
 */
#include "menus/GridItem.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace brawlix {

float GridItem::HorizontalGridResize(engine::GridLayoutGroup* grid, int size) {
  if (!grid) return 0;
  // Three cells of 100 with spacing 10 and padding 5 on each side: 300 + 20 + 10 = 330.
  float width = grid->cellSize.x * static_cast<float>(size) + grid->spacing.x * static_cast<float>(size - 1) +
                grid->padding.left + grid->padding.right;
  engine::RectTransform::Of(grid->gameObject())->SetSizeDelta({width, 0});
  return width;
}

}  // namespace brawlix
