#include "ui_kit/bone_ani_done.h"

#include "engine/scene/object.h"

namespace quelbrine::ui_kit {

void BoneAniDone::BoneAniDoneSetAnimation(const std::string& animation, bool loop, float slow, float skeletonSpeed) {
  skeletonAni = get<engine::skeleton::SkeletonAnimation>();
  slowtime = slow;
  if (slowtime < 1) {
    allSkeletons = activeSkeletons(world());
    setSpeeds(allSkeletons, slowtime);
    setGameTimeScale(world(), slowtime);
  }
  engine::skeleton::SkeletonAnimation& own = *skeletonAni;
  own.initialize();
  own.onComplete(*this, [this](const engine::skeleton::TrackEntry&) { end(); });
  own.skeleton().clearTrack(0);
  own.skeleton().setAnimation(0, animation, loop);
  own.setSpeed(skeletonSpeed);  // after the slow-down, which may have caught the own skeleton too
}

// At the end of the animation, and whenever the object is deactivated.
void BoneAniDone::end() {
  if (slowtime < 1) {
    setGameTimeScale(world(), 1);
    if (skeletonAni) setSpeeds(allSkeletons, skeletonAni->skeleton().speed());
  }
  if (!object().alive()) return;
  if (skeleton_destroy)
    object().destroy();
  else
    object().setActive(false);
}

ENGINE_COMPONENT(BoneAniDone);

}  // namespace quelbrine::ui_kit
