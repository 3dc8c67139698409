/*
 * Collects the scene's active skeletons, sets their speed and sets the world's time scales, the
 * pieces from which a slow-down or a freeze is put together. The record of stopped skeletons is
 * one per world, attached at its first request.
 */
#include "ui_kit/game_freeze.h"

#include <memory>

#include "engine/scene/world.h"
#include "engine/view/camera.h"

namespace quelbrine::ui_kit {

using engine::skeleton::SkeletonAnimation;

FrozenSkeletons& frozenSkeletonsOf(engine::World& world) {
  if (FrozenSkeletons* frozen = world.system<FrozenSkeletons>()) return *frozen;
  return world.attach(std::make_unique<FrozenSkeletons>());
}

SkeletonList activeSkeletons(engine::World& world) {
  std::vector<engine::Object*> roots;
  const engine::view::Camera* camera = engine::view::Camera::main(world);
  if (engine::Object* parent = camera ? camera->object().parent() : nullptr)
    roots.push_back(parent);
  else
    roots = world.roots();
  SkeletonList found;
  for (engine::Object* root : roots)
    for (SkeletonAnimation* skeleton : root->getAllInChildren<SkeletonAnimation>())
      if (skeleton->activeAndEnabled()) found.emplace_back(*skeleton);
  return found;
}

// Skeletons destroyed since the list was taken are skipped, so a caller may keep the list until it
// restores the speed.
void setSpeeds(const SkeletonList& skeletons, double speed) {
  for (const auto& skeleton : skeletons)
    if (skeleton) skeleton->setSpeed(speed);
}

void setGameTimeScale(engine::World& world, double scale) {
  world.clocks().setTweenTimeScale(scale);
  world.clocks().setTimeScale(scale);
}

}  // namespace quelbrine::ui_kit
