#include "engine/widgets/painter.h"

#include <algorithm>
#include <limits>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/widget.h"

namespace engine::widgets {
namespace {

void collectPanels(const Object& object, std::vector<Panel*>& found) {
  if (!object.alive() || !object.activeInHierarchy()) return;
  for (Panel* panel : object.getAll<Panel>())
    if (panel->activeAndEnabled()) found.push_back(panel);
  for (std::size_t i = 0; i < object.childCount(); ++i) collectPanels(object.child(i), found);
}

void collectWidgets(const Object& object, const Panel& owner, std::vector<Widget*>& found, bool top) {
  if (!object.alive() || !object.activeInHierarchy()) return;
  if (!top && object.get<Panel>()) return;  // a nearer panel draws this part
  for (Widget* widget : object.getAll<Widget>())
    if (widget->activeAndEnabled()) found.push_back(widget);
  for (std::size_t i = 0; i < object.childCount(); ++i) collectWidgets(object.child(i), owner, found, false);
}

// The position of an object among all objects of the world, depth first.
std::size_t hierarchyOrder(World& world, const Object& target) {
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
  const Affine toView = Affine::of(-eye);
  for (const Panel* panel : panelsInOrder(world)) {
    const float alpha = panel->finalAlpha();
    if (alpha <= 0) continue;
    const bool clipped = panel->clips();
    if (clipped) {
      // The window moves with whatever carries it (the camera, a scrolled list) just as its content does.
      const Rect clip = panel->worldClip(true);
      list.pushClip({clip.min - eye, clip.max - eye});
    }
    for (const Widget* widget : widgetsOf(*panel)) {
      Color tint = widget->color;
      tint.a *= alpha;
      if (tint.a <= 0) continue;
      widget->paint(list, toView * widget->object().interpolatedWorldTransform(), tint);
    }
    if (clipped) list.popClip();
  }
}

DrawRank drawRankOf(World& world, const Object& object) {
  constexpr int kNone = std::numeric_limits<int>::min();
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
