#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/skeleton/skeleton_animation.h"
#include "ui_kit/game_freeze.h"

namespace quelbrine::ui_kit {

// Plays one animation of the skeleton on its object (the boss warning), with an optional slow motion of the
// whole game until it ends; then hides or destroys its object.
class BoneAniDone : public engine::Component {
 public:
  bool skeleton_destroy = false;
  float slowtime = 1;  // below 1 slows the game for the run
  SkeletonList allSkeletons;
  engine::Handle<engine::skeleton::SkeletonAnimation> skeletonAni;

  static void describe(engine::ComponentClass<BoneAniDone> c) {
    c.field("skeleton_destroy", &BoneAniDone::skeleton_destroy).field("slowtime", &BoneAniDone::slowtime);
  }

  void BoneAniDoneSetAnimation(const std::string& animation, bool loop, float slow, float skeletonSpeed);

 protected:
  void onDisable() override { end(); }

 private:
  void end();
};

}  // namespace quelbrine::ui_kit
