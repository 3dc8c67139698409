/*
 * Fades to the configured scene on a click; an empty or unknown scene name leaves the click
 * without effect.
 */
#include "battle/scene_door.h"

#include "core/title/scene_flow.h"
#include "engine/scene/world.h"

namespace quelbrine {

ENGINE_COMPONENT(SceneDoor);

void SceneDoor::OnClick(engine::Object*) {
  if (!scene.empty() && world().scenes().has(scene)) world().scenes().fadeTo(scene, kSceneFade, kSceneFade);
}

}  // namespace quelbrine
