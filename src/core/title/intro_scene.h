#pragma once

#include <string>

#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/typewriter.h"

namespace quelbrine {

// The story told once before the hub: nine animations "intro1" to "intro9" with typed narration and sounds on
// their events. A tap completes the text or goes on, Back goes on, the skip button leaves; every end stores
// "introdone".
class IntroScene final : public engine::Component {
 public:
  static constexpr int kLastAnimation = 9;

  engine::Handle<engine::Object> ripple;
  engine::Handle<engine::skeleton::SkeletonAnimation> skeletonBg;
  engine::Handle<engine::widgets::Label> naration;
  engine::Handle<engine::widgets::Typewriter> writerEffect;

  static void describe(engine::ComponentClass<IntroScene> c);

  void aniStart();
  void nextAni(engine::Object* tapped);
  void IntorSkip();

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void onStoryEvent(const std::string& name);
  void onStoryComplete(const std::string& animation);
  void clearNarration();
  void playAfter(const std::string& animation);
  void typingSoundAfter(double seconds);
  void leave(double fadeOut, double fadeIn);
  void showPanel(bool shown);
  void coverView();
  engine::skeleton::Skeleton& story() { return skeletonBg->skeleton(); }
};

}  // namespace quelbrine
