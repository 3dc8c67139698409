#include "app/showcase/figure.h"

#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_animation.h"

namespace app {

void Figure::paint(engine::render::DrawList& list, const engine::Affine& toView, engine::Color) const {
  const auto* figure = object().get<engine::skeleton::SkeletonAnimation>();
  if (!figure || !figure->hasSkeleton()) return;
  // The skeleton places itself in the world; the painter hands over the map from the object's own space.
  figure->draw(list, toView * object().interpolatedWorldTransform().inverse());
}

ENGINE_COMPONENT(Figure);

}  // namespace app
