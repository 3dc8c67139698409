#pragma once

#include <vector>

#include "engine/scene/handle.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {
class World;
}

namespace quelbrine::ui_kit {

using SkeletonList = std::vector<engine::Handle<engine::skeleton::SkeletonAnimation>>;

// The game freeze is global: both time scales and the skeletons that were stopped. Whoever gives the time back
// restarts every skeleton that the freeze stopped, also when another popup stopped them.
struct FrozenSkeletons {
  SkeletonList skeletons;
  float speed = 1;  // the speed they had, as their popup was told
};
FrozenSkeletons& frozenSkeletonsOf(engine::World& world);

// Every active skeleton under the scene root that holds the units: the parent of the main camera's object, or every
// root of the scene when the camera stands at the top.
SkeletonList activeSkeletons(engine::World& world);
void setSpeeds(const SkeletonList& skeletons, double speed);
void setGameTimeScale(engine::World& world, double scale);

}  // namespace quelbrine::ui_kit
