/*
 * Follows a drop message from the surface to the item it received, and gives up quietly if either
 * lacks the component it needs.
 */
#include "app/showcase/shelves.h"

#include "engine/scene/object.h"
#include "engine/widgets/drag_drop.h"

namespace app {

void Shelves::dropped(engine::Object* surface) {
  if (!surface) return;
  const auto* place = surface->get<engine::widgets::DropSurface>();
  engine::Object* item = place ? place->dropped() : nullptr;
  auto* dragged = item ? item->get<engine::widgets::DragItem>() : nullptr;
  if (!dragged) return;
  dragged->keep();
  // The surface's origin goes to world space, then into the space of the item's parent, which may
  // differ from the surface's.
  item->setPosition(item->parent()->worldTransform().inverse() * surface->worldTransform() * engine::Vec2{0, 0});
  if (auto* shown = label.get()) shown->setText("On the " + surface->name() + " shelf");
}

ENGINE_COMPONENT(Shelves);

}  // namespace app
