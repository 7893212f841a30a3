#pragma once
// Places children in a grid of equal cells: cellSize, spacing and padding in canvas units, filled
// row by row from the start corner. The column count follows the constraint: as many as fit the
// width (Flexible), a fixed number of columns, or a fixed number of rows.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void ApplyLayout() override;
  // Size the grid needs for its active children (with padding), for sizing a scroll content.
  Vec2 PreferredSize() const;

 private:
  // Columns and rows the cells are arranged in for n children.
  void CellCounts(int n, int& columns, int& rows) const;
};

}  // namespace engine
