#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"

namespace engine::widgets {

// Lays its active children out in cells of `cellSize`, in their order, from its own origin rightwards and
// downwards: along rows (horizontal) or down columns (vertical), starting a new line after `maxPerLine` cells
// (0: one line). It lays them out when it starts and whenever it is asked to ("Reposition").
class Grid : public Component {
 public:
  enum class Arrangement : std::uint8_t { Horizontal, Vertical };
  Arrangement arrangement = Arrangement::Horizontal;
  Vec2 cellSize{200, 200};
  int maxPerLine = 0;

  static void describe(ComponentClass<Grid> c) {
    c.field("arrangement", &Grid::arrangement,
            {{"horizontal", Arrangement::Horizontal}, {"vertical", Arrangement::Vertical}});
    c.field("cellSize", &Grid::cellSize).field("maxPerLine", &Grid::maxPerLine);
    c.message("Reposition", &Grid::reposition);
  }

  void reposition();

 protected:
  void onStart() override { reposition(); }
};

// Lays its active children out in `columns` columns (0: one row), each column as wide as its widest child and
// each row as high as its tallest, with `padding` around every child, from its own origin rightwards and
// downwards. A child's size is the box around its widgets.
class Table : public Component {
 public:
  int columns = 0;
  Vec2 padding{0, 0};

  static void describe(ComponentClass<Table> c) {
    c.field("columns", &Table::columns).field("padding", &Table::padding);
    c.message("Reposition", &Table::reposition);
  }

  void reposition();

 protected:
  void onStart() override { reposition(); }
};

}  // namespace engine::widgets
