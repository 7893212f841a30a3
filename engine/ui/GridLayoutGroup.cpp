/*
 * Places children in a grid of equal cells and reports the size such a grid wants. ApplyLayout
 * gets column and row limits from CellCounts, shrinks them to what the children fill, aligns that
 * block, then sets each child's position and size. PreferredSize counts cells on its own for fixed
 * constraints and asks CellCounts only in the flexible case.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
  Vec2 size = rectTransform()->rect().size();
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(constraintCount, 1);
    // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    rows = n > 0 ? (n + columns - 1) / columns : 1;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(constraintCount, 1);
    columns = n > 0 ? (n + rows - 1) / rows : 1;
  } else {
    auto fit = [](float space, float cell, float gap) {
      if (cell + gap <= 0) return INT_MAX;
      // The last cell has no gap after it, so one gap is added to the space: 320 wide with cells
      // of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from losing a
      // cell that fits exactly.
      return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    columns = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
    rows = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
  }
}

void GridLayoutGroup::ApplyLayout() {
  auto children = LayoutChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);

  int perMainAxis, actualX, actualY;
  if (startAxis == StartAxis::Horizontal) {
    perMainAxis = columns;
    // Counts only the cells in use, so alignment works on the visible block: 2 children where 5
    // columns fit give actualX 2 and actualY 1.
    actualX = std::clamp(columns, 1, n);
    actualY = std::clamp(rows, 1, (n + perMainAxis - 1) / perMainAxis);
  } else {
    perMainAxis = rows;
    actualY = std::clamp(rows, 1, n);
    actualX = std::clamp(columns, 1, (n + perMainAxis - 1) / perMainAxis);
  }
  Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  int corner = static_cast<int>(startCorner);
  // Odd corner values fill from the far side horizontally, and values 2 and 3 do so vertically.
  bool flipX = corner % 2 == 1, flipY = corner / 2 == 1;

  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == StartAxis::Horizontal) {
      // With 3 cells on the main axis, child 5 lands at column 2, row 1 here, and at column 1, row
      // 2 with the vertical axis.
      px = i % perMainAxis;
      py = i / perMainAxis;
    } else {
      px = i / perMainAxis;
      py = i % perMainAxis;
    }
    if (flipX) px = actualX - 1 - px;
    if (flipY) py = actualY - 1 - py;
    SetChildAlongAxis(children[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(children[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int n = static_cast<int>(LayoutChildren().size());
  int columns = 1, rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(constraintCount, 1);
    rows = std::max(1, (n + columns - 1) / columns);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(constraintCount, 1);
    columns = std::max(1, (n + rows - 1) / rows);
  } else {
    // Flexible: as many columns as the current width holds.
    CellCounts(n, columns, rows);
    // The rows that fit the current height are replaced by the rows the children need, so the
    // preferred height can exceed the present one. An empty grid still asks for one cell plus
    // padding.
    columns = std::clamp(columns, 1, std::max(n, 1));
    rows = std::max(1, (n + columns - 1) / columns);
  }
  return {padding.horizontal() + columns * cellSize.x + (columns - 1) * spacing.x,
          padding.vertical() + rows * cellSize.y + (rows - 1) * spacing.y};
}

}  // namespace engine
