/*
 * Places an object's active children in lines, either in cells of one fixed size or in columns and
 * rows measured from the children's widgets. A hidden child takes no cell, so the ones after it
 * move up. Nothing here watches the children: after one is added, hidden or resized, reposition()
 * has to run again.
 */
#include "engine/widgets/grid.h"

#include <algorithm>
#include <vector>

#include "engine/scene/object.h"
#include "engine/widgets/bounds.h"

namespace engine::widgets {
namespace {

std::vector<Object*> activeChildren(const Object& object) {
  std::vector<Object*> shown;
  for (Object& child : object.children())
    if (child.alive() && child.activeSelf()) shown.push_back(&child);
  return shown;
}

}  // namespace

void Grid::reposition() {
  const std::vector<Object*> cells = activeChildren(object());
  const std::size_t perLine = maxPerLine > 0 ? static_cast<std::size_t>(maxPerLine) : cells.size();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // With `maxPerLine` 2, the fifth child (i = 4) has along 0 and across 2: at the default cell
    // size that is (0, -400) in rows and (400, 0) in columns.
    const auto along = static_cast<double>(i % std::max<std::size_t>(perLine, 1));
    const auto across = static_cast<double>(i / std::max<std::size_t>(perLine, 1));
    const bool rows = arrangement == Arrangement::Horizontal;
    const Vec2 cell = rows ? Vec2{along, across} : Vec2{across, along};
    cells[i]->setPosition({cell.x * cellSize.x, -cell.y * cellSize.y});
  }
}

void Table::reposition() {
  const std::vector<Object*> cells = activeChildren(object());
  const std::size_t perRow = columns > 0 ? static_cast<std::size_t>(columns) : std::max<std::size_t>(cells.size(), 1);
  // Each child's box in the table's units, relative to the child's origin.
  std::vector<Rect> boxes;
  for (Object* cell : cells) {
    // Taking the child's position off makes the box independent of where the last layout put it,
    // so running again gives the same result. A child without widgets counts as a point and takes
    // up only its padding.
    const Rect box = widgetBounds(*cell, object()).value_or(Rect::around(cell->position(), {0, 0}));
    boxes.push_back({box.min - cell->position(), box.max - cell->position()});
  }
  // The row count rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. `perRow` is at
  // least 1, which the divisions rely on.
  std::vector<double> widths(perRow, 0), heights((cells.size() + perRow - 1) / perRow, 0);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    widths[i % perRow] = std::max(widths[i % perRow], boxes[i].size().x + 2 * padding.x);
    heights[i / perRow] = std::max(heights[i / perRow], boxes[i].size().y + 2 * padding.y);
  }
  // y points up, so `top` starts at 0 and falls by each row's height.
  double top = 0;
  for (std::size_t row = 0; row < heights.size(); ++row) {
    double left = 0;
    for (std::size_t column = 0; column < perRow && row * perRow + column < cells.size(); ++column) {
      const std::size_t i = row * perRow + column;
      // The child's top left corner goes to its cell's, inside the padding.
      cells[i]->setPosition({left + padding.x - boxes[i].min.x, top - padding.y - boxes[i].max.y});
      left += widths[column];
    }
    top -= heights[row];
  }
}

ENGINE_COMPONENT(Grid);
ENGINE_COMPONENT(Table);

}  // namespace engine::widgets
