/*
 * Cameras enter a per-world `Cameras` list while enabled, and the first live entry in it is the
 * main camera. The list is attached to the world by whichever call asks for it first, so even a
 * lookup such as main() may create it.
 */
#include "engine/view/camera.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine::view {

View Camera::view() const { return {object().worldPosition(), camerasOf(world()).window()}; }

View Camera::drawnView() const { return {object().interpolatedWorldTransform().origin, camerasOf(world()).window()}; }

Camera* Camera::main(World& world) { return camerasOf(world).main(); }

void Camera::onEnable() { camerasOf(world()).add(*this); }

void Camera::onDisable() { camerasOf(world()).remove(*this); }

void Cameras::remove(Camera& camera) {
  // Entries whose camera is gone are swept out here too; until then main() steps over them.
  std::erase_if(enabled_, [&camera](const Handle<Camera>& entry) { return !entry || entry.get() == &camera; });
}

Camera* Cameras::main() const {
  for (const Handle<Camera>& camera : enabled_)
    if (camera) return camera.get();
  return nullptr;
}

Cameras& camerasOf(World& world) {
  if (Cameras* cameras = world.system<Cameras>()) return *cameras;
  return world.attach(std::make_unique<Cameras>());
}

ENGINE_COMPONENT(Camera);

}  // namespace engine::view
