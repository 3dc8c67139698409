/*
 * Enabling the component starts the load and a repeating poll. The poll alone decides when the
 * loaded scene may take over, while the frame step only turns the picture.
 */
#include "core/title/loading.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace quelbrine {

ENGINE_COMPONENT(Loading);

void Loading::describe(engine::ComponentClass<Loading> c) {
  c.field("NextScene", &Loading::NextScene).field("image", &Loading::image).field("direction", &Loading::direction);
  c.message("pollLoad", &Loading::pollLoad);
}

void Loading::onEnable() {
  if (NextScene.empty()) return;
  async = world().scenes().loadInBackground(NextScene, false);
  // Drops a poll left from an earlier enabling, so that two never run side by side.
  cancelInvoke("pollLoad");
  invokeRepeating("pollLoad", kPollSeconds, kPollSeconds);
}

void Loading::pollLoad() {
  if (!async || async->done()) {
    cancelInvoke("pollLoad");
    return;
  }
  if (async->progress() >= kReady) async->allowActivation();
}

// Scaling by the frame time keeps the speed independent of the frame rate; a `direction` of -1
// turns the other way.
void Loading::onFrame() {
  if (image) image->setRotation(image->rotation() + world().frameSeconds() * kDegreesPerSecond * direction);
}

}  // namespace quelbrine
