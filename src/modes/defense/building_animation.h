#pragma once

#include <string>

#include "engine/skeleton/skeleton_animation.h"

namespace quelbrine {

// How the house and the tower play their animations: a looping one that already plays goes on, anything else
// starts afresh on track 0; a name the model lacks plays nothing.
inline void playBuildingAnimation(engine::skeleton::SkeletonAnimation* animation, const std::string& name, bool loop) {
  if (!animation || !animation->hasSkeleton()) return;
  auto& skeleton = animation->skeleton();
  if (const auto* now = skeleton.current(0); loop && now && now->name() == name) return;
  skeleton.clearTrack(0);
  if (skeleton.data().findAnimation(name)) skeleton.setAnimation(0, name, loop);
}

}  // namespace quelbrine
