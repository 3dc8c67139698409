#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace engine::widgets {

class Panel;
class Widget;

// Lays the whole world's widgets into a draw list as the main camera sees them: panels by depth, each
// panel's widgets by depth, both in hierarchy order on ties. Nothing is drawn without a camera.
void paintWorld(World& world, render::DrawList& list);

// The active panels of the world in the order they are drawn.
std::vector<Panel*> panelsInOrder(World& world);
// The active widgets that a panel draws, in the order it draws them.
std::vector<Widget*> widgetsOf(const Panel& panel);

// Where an object stands in the drawing, for deciding which of several stacked hit areas is on top:
// greater is nearer the viewer. Panels of one depth are drawn whole, one after the other in the hierarchy, so the
// panel's own place comes before the widget's depth.
struct DrawRank {
  int panelDepth = 0;
  std::size_t panelOrder = 0;  // the panel's position in the hierarchy, depth first
  int widgetDepth = 0;
  std::size_t order = 0;  // position in the hierarchy, depth first
  auto operator<=>(const DrawRank&) const = default;
};
DrawRank drawRankOf(World& world, const Object& object);

}  // namespace engine::widgets
