/*
 * Checks that anchors, grids and tables put widgets at exact positions. Anchors follow a new
 * window size at the next frame, grids place their children at their first frame and later on
 * request, and the table is placed by a direct call. Expected values are positions of objects, so
 * size and pivot enter into them; y grows upwards, and later rows have lower y.
 */
#include <algorithm>

#include "engine/widgets/anchor.h"
#include "engine/widgets/grid.h"
#include "widget_fixture.h"

namespace engine::widgets {
namespace {

using ::testing::ElementsAreArray;

struct WindowCase {
  Vec2 window;
  Vec2 view;  // the units in view: at least 1280 × 720
};

TEST_F(Widgets, AnchoredWidgetsFollowTheWindowFromFourThirdsToTwentyOneNinths) {
  Object& hud = panel("hud", 0);
  Swatch& corner = swatch(hud, "corner", 1, 0);
  corner.size = {100, 40};
  Anchor& top = corner.object().add<Anchor>();
  top.horizontal = AnchorSide::High, top.vertical = AnchorSide::High, top.offset = {-20, -10};
  Swatch& bar = swatch(hud, "bar", 1, 0);
  bar.size = {10, 30};
  bar.pivot = {0, 1};
  Anchor& stretched = bar.object().add<Anchor>();
  stretched.horizontal = AnchorSide::Stretch, stretched.vertical = AnchorSide::Low, stretched.offset = {10, 5};
  // A child anchored to its parent widget, not to the screen.
  Swatch& badge = swatch(corner.object(), "badge", 1, 0);
  badge.size = {20, 20};
  Anchor& onCorner = badge.object().add<Anchor>();
  onCorner.target = corner.object();
  onCorner.horizontal = AnchorSide::Low, onCorner.vertical = AnchorSide::Centre;
  // Held to the right edge no further out than 640 from the centre: on 16:9 and narrower the edge itself.
  Swatch& held = swatch(hud, "held", 1, 0);
  held.size = {0, 0};
  Anchor& reaching = held.object().add<Anchor>();
  reaching.horizontal = AnchorSide::High, reaching.vertical = AnchorSide::High, reaching.reach = {640, 0};

  for (const WindowCase& shape : {WindowCase{{960, 720}, {1280, 960}}, WindowCase{{1680, 720}, {1680, 720}},
                                  WindowCase{{2560, 1440}, {1280, 720}}}) {
    view::camerasOf(world).setWindow(shape.window);
    world.frame(0.025);
    const Vec2 half = shape.view / 2.0;
    // The object is at the widget's centre, half its size inside the offset corner: for 1280 × 960
    // units (640 - 20 - 50, 480 - 10 - 20) = (570, 450).
    EXPECT_EQ(corner.object().worldPosition(), Vec2(half.x - 20 - 50, half.y - 10 - 20)) << shape.window.x;
    // Stretching applies the offset of 10 at both sides: 1280 - 20 = 1260. With pivot {0, 1} the
    // object marks the top left corner, so the height of 30 is added to its y.
    EXPECT_EQ(bar.size.x, shape.view.x - 20) << shape.window.x;
    EXPECT_EQ(bar.object().worldPosition(), Vec2(-half.x + 10, -half.y + 5 + 30)) << shape.window.x;
    EXPECT_EQ(badge.object().worldPosition(), corner.object().worldPosition() + Vec2(-50 + 10, 0));
    // Having no size, the object lies on the edge itself. At 1680 units the edge is at 840 and the
    // reach holds it at 640; the reach of 0 in y sets no limit.
    EXPECT_EQ(held.object().worldPosition(), Vec2(std::min(half.x, 640.0), half.y)) << shape.window.x;
  }
}

struct GridCase {
  Grid::Arrangement arrangement;
  // 0 sets no limit: the whole list stays in one line.
  int maxPerLine;
  std::vector<Vec2> expected;
};

TEST_F(Widgets, GridsPlaceTheirActiveChildrenInCellsOnDemand) {
  using A = Grid::Arrangement;
  const std::vector<GridCase> cases{
      {A::Horizontal, 2, {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
      {A::Vertical, 2, {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
      {A::Horizontal, 0, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
  };
  for (const GridCase& layout : cases) {
    Object& ui = panel("ui", 0);
    Object& list = ui.addChild("grid");
    Grid& grid = list.add<Grid>();
    grid.arrangement = layout.arrangement, grid.maxPerLine = layout.maxPerLine, grid.cellSize = {100, 50};
    std::vector<Object*> rows;
    for (int i = 0; i < 6; ++i) rows.push_back(&swatch(list, "row" + std::to_string(i), 1, 0).object());
    rows[1]->setActive(false);  // a hidden row takes no cell
    world.frame(0.025);
    std::vector<Vec2> placed;
    for (Object* row : rows)
      if (row->activeSelf()) placed.push_back(row->position());
    EXPECT_THAT(placed, ElementsAreArray(layout.expected));

    // Rows added later wait for the next reposition.
    Object& late = swatch(list, "late", 1, 0).object();
    // Not a cell position, since cells start at multiples of 100 and 50, so any placement shows.
    late.setPosition({-7, -7});
    world.frame(0.025);
    EXPECT_EQ(late.position(), Vec2(-7, -7));
    list.send("Reposition");
    EXPECT_NE(late.position(), Vec2(-7, -7));
    ui.destroyNow();
  }
}

TEST_F(Widgets, TableRowsAreAsHighAsTheirTallestChildAndColumnsAsWideAsTheWidest) {
  Object& ui = panel("ui", 0);
  Object& lines = ui.addChild("table");
  Table& table = lines.add<Table>();
  table.columns = 2;
  table.padding = {5, 2};
  // Each line takes its measure from a different cell: column 0 from cell 0, column 1 from cell 3,
  // row 0 from cell 1, row 1 from cell 2.
  const std::vector<Vec2> sizes{{100, 20}, {50, 60}, {80, 30}, {120, 10}};
  std::vector<Swatch*> cells;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    cells.push_back(&swatch(lines, "cell" + std::to_string(i), 1, 0));
    cells.back()->size = sizes[i];  // centred on its object
  }
  table.reposition();
  // Column widths 110 and 130 with padding; row heights 64 and 34.
  auto topLeft = [&](std::size_t i) { return cells[i]->object().position() + Vec2(-sizes[i].x / 2, sizes[i].y / 2); };
  // Cells sit at the top left inside their padding: cell 3 starts at (110 + 5, -64 - 2) = (115,
  // -66), though it is 10 high in a row of 34.
  EXPECT_EQ(topLeft(0), Vec2(5, -2));
  EXPECT_EQ(topLeft(1), Vec2(110 + 5, -2));
  EXPECT_EQ(topLeft(2), Vec2(5, -64 - 2));
  EXPECT_EQ(topLeft(3), Vec2(110 + 5, -64 - 2));
}

}  // namespace
}  // namespace engine::widgets
