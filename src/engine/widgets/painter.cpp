/*
 * Gathers the world's active panels and widgets, lays them into a draw list from back to front,
 * and ranks objects by the same order for hit tests. Painting takes two passes: the first records
 * what is visible with its transform, tint and clip and finds the largest opaque area, the second
 * paints and tells the list what that area will hide. The hiding works only because the second
 * pass counts widgets exactly as the first did.
 */
#include "engine/widgets/painter.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/widget.h"

namespace engine::widgets {
namespace {

void collectPanels(const Object& object, std::vector<Panel*>& found) {
  // An inactive object ends the walk here, so panels below it are left out even when they are
  // enabled themselves.
  if (!object.alive() || !object.activeInHierarchy()) return;
  for (Panel* panel : object.getAll<Panel>())
    if (panel->activeAndEnabled()) found.push_back(panel);
  for (std::size_t i = 0; i < object.childCount(); ++i) collectPanels(object.child(i), found);
}

// `top` is true for the panel's own object alone, since its Panel would otherwise end the walk at
// once.
void collectWidgets(const Object& object, const Panel& owner, std::vector<Widget*>& found, bool top) {
  if (!object.alive() || !object.activeInHierarchy()) return;
  if (!top && object.get<Panel>()) return;  // a nearer panel draws this part
  for (Widget* widget : object.getAll<Widget>())
    if (widget->activeAndEnabled()) found.push_back(widget);
  for (std::size_t i = 0; i < object.childCount(); ++i) collectWidgets(object.child(i), owner, found, false);
}

// The position of an object among all objects of the world, depth first.
std::size_t hierarchyOrder(World& world, const Object& target) {
  // Counts the objects visited before the target: for a root A with children B and C, A gets 0, B
  // 1 and C 2. Inactive objects count too, and a target that is not found gets the number of all
  // objects.
  std::size_t index = 0;
  bool found = false;
  auto visit = [&](auto& self, const Object& object) -> void {
    if (found) return;
    if (&object == &target) {
      found = true;
      return;
    }
    ++index;
    for (std::size_t i = 0; i < object.childCount() && !found; ++i) self(self, object.child(i));
  };
  for (Object* root : world.roots()) visit(visit, *root);
  return index;
}

}  // namespace

std::vector<Panel*> panelsInOrder(World& world) {
  std::vector<Panel*> panels;
  for (Object* root : world.roots()) collectPanels(*root, panels);
  // The sort must be stable to keep the hierarchy order on ties: A, B and C with depths 1, 0 and 1
  // come out as B, A, C.
  std::stable_sort(panels.begin(), panels.end(), [](const Panel* a, const Panel* b) { return a->depth < b->depth; });
  return panels;
}

std::vector<Widget*> widgetsOf(const Panel& panel) {
  std::vector<Widget*> widgets;
  collectWidgets(panel.object(), panel, widgets, true);
  std::stable_sort(widgets.begin(), widgets.end(),
                   [](const Widget* a, const Widget* b) { return a->depth < b->depth; });
  return widgets;
}

void paintWorld(World& world, render::DrawList& list) {
  const view::Camera* camera = view::Camera::main(world);
  if (!camera) return;
  const Vec2 eye = camera->object().interpolatedWorldTransform().origin;
  // Only the camera's position is taken off here, so view units are world units measured from the
  // camera.
  const Affine toView = Affine::of(-eye);
  struct Drawn {
    const Widget* widget;
    Affine toView;
    Color tint;
  };
  struct Layer {
    const Panel* panel;
    std::optional<Rect> clip;  // view units
    std::vector<Drawn> widgets;
  };
  std::vector<Layer> layers;
  // The largest area that something drawn covers with opaque pixels, and how much is drawn before it.
  std::optional<Rect> covered;
  std::size_t coveredAfter = 0, count = 0;
  for (const Panel* panel : panelsInOrder(world)) {
    const float alpha = panel->finalAlpha();
    if (alpha <= 0) continue;
    Layer& layer = layers.emplace_back(Layer{panel, std::nullopt, {}});
    // The window moves with whatever carries it (the camera, a scrolled list) just as its content does.
    if (panel->clips()) {
      const Rect clip = panel->worldClip(true);
      layer.clip = Rect{clip.min - eye, clip.max - eye};
    }
    for (const Widget* widget : widgetsOf(*panel)) {
      Color tint = widget->color;
      tint.a *= alpha;
      // A widget skipped here is not counted either, which keeps `count` in step with `painted`
      // below.
      if (tint.a <= 0) continue;
      const Drawn& drawn =
          layer.widgets.emplace_back(Drawn{widget, toView * widget->object().interpolatedWorldTransform(), tint});
      ++count;
      std::optional<Rect> opaque = widget->opaqueArea(drawn.toView, tint);
      // Pixels outside the clip are not drawn and so hide nothing.
      if (opaque && layer.clip) opaque = opaque->intersected(*layer.clip);
      if (!opaque || opaque->empty()) continue;
      const auto area = [](const Rect& r) { return r.size().x * r.size().y; };
      // Of two alike, the nearer hides more.
      if (!covered || area(*opaque) >= area(*covered)) covered = opaque, coveredAfter = count - 1;
    }
  }
  std::size_t painted = 0;
  for (const Layer& layer : layers) {
    if (layer.clip) list.pushClip(*layer.clip);
    for (const Drawn& drawn : layer.widgets) {
      list.hideUnder(painted++ < coveredAfter ? covered : std::nullopt);
      drawn.widget->paint(list, drawn.toView, drawn.tint);
    }
    if (layer.clip) list.popClip();
  }
  list.hideUnder(std::nullopt);
}

DrawRank drawRankOf(World& world, const Object& object) {
  // The lowest int places an object without a panel, or without any widget, behind those that have
  // one.
  constexpr int kNone = std::numeric_limits<int>::min();
  // DrawRank compares its members in this order, so a widget of depth 0 in a panel of depth 2
  // outranks one of depth 50 in a panel of depth 1.
  DrawRank rank{kNone, 0, kNone, hierarchyOrder(world, object)};
  for (const Object* around = &object; around; around = around->parent())
    if (const Panel* panel = around->get<Panel>()) {
      rank.panelDepth = panel->depth;
      rank.panelOrder = around == &object ? rank.order : hierarchyOrder(world, *around);
      break;
    }
  // A hit area without a picture of its own ranks by the highest widget it holds.
  if (const Widget* own = object.get<Widget>())
    rank.widgetDepth = own->depth;
  else
    for (const Widget* inside : object.getAllInChildren<Widget>())
      rank.widgetDepth = std::max(rank.widgetDepth, inside->depth);
  return rank;
}

}  // namespace engine::widgets
