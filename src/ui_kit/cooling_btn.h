#pragma once

#include <string>

#include "engine/color.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/widgets/label.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/sprite.h"

namespace quelbrine::ui_kit {

// The button of every timed action: a use sends `message` and starts a cool-down that a radial dial fills from 0
// to 1 with the seconds left on a label; when the dial is full it sends `coolDone` and is ready again. A finger
// that holds it through the cool-down uses it again the moment it is ready.
class CoolingBtn : public engine::Component, public engine::widgets::PointerHandler {
 public:
  static constexpr float kCoolingCoverAlpha = 0.5f;
  static constexpr float kDisabledReadyCoverAlpha = 0.3f;
  static constexpr float kReleaseLead = 0.1f;

  engine::Handle<engine::Object> target;
  engine::Handle<engine::widgets::Sprite> progress;
  engine::Handle<engine::widgets::Sprite> cover;
  engine::Handle<engine::widgets::Label> cooltimeLabel;
  std::string btn_sound;  // the clip's path, once known; empty: the core's button sound
  std::string soundfile;
  bool Disabled = false;
  engine::Handle<engine::physics::BoxCollider> boxcollider;
  std::string message;
  std::string coolDone;
  float duration = 0;
  float cooltime = 10;
  float passedTime = 0;
  bool ChangeProgressColor = true;
  engine::Color changedColor{0.85882354f, 0.2f, 0.06666667f, 1};
  bool soundOn = true;
  bool Btn_preessed = false;
  float updateTime = 0.1f;
  float speed = 1;

  static void describe(engine::ComponentClass<CoolingBtn> c);

  // Starts a cool-down that is already the fraction `done` through; sends nothing.
  void coolDown(float done);
  // Ready at once, without coolDone and without a repeat for a held finger.
  void clearCooldown();
  void ForceBtnClick();
  void setDisable(bool disable);
  double fillAmount() const;
  void setFillAmount(double amount);
  bool canClick() const { return fillAmount() >= 1; }
  void SetSpeed(float value) { speed = value; }

  void onPress(bool down) override;
  void onDrag(engine::Vec2 delta) override;
  void onDragOut() override { OnDragOut(); }

  // By name: the tick and the delayed end of a hold.
  void updateCooltime();
  void OnDragOut() { Btn_preessed = false; }

 protected:
  void onWake() override;

 private:
  void pressDown();
  void use();
  void finish();
  void restartTick();
  void playUseSound();
  void sendIfAllowed(const std::string& name);
  void tintReady();
  void setCoverAlpha(float alpha);
  void setLabelAlpha(float alpha);
};

}  // namespace quelbrine::ui_kit
