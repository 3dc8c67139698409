#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "ui_kit/cooling_btn.h"

namespace quelbrine {

class GameScene;

// The main stage's attack, speed and gold buffs beside its controller (the fever is StageFever's), each running
// as long as its button cools down, kept for the next visit when the scene is left.
class StageBoosts : public engine::Component {
 public:
  engine::Handle<ui_kit::CoolingBtn> atkbuff_Btn, goldbuf_Btn;  // the speed buff's is the controller's
  engine::Handle<engine::Object> buffBtns;                      // hidden when all three buffs are bought for good

  static constexpr float kBuffOn = 3, kBuffOff = 1;

  static void describe(engine::ComponentClass<StageBoosts> c);

  // Runs a buff for its button's whole cool-down (a video's or a package's reward).
  void startAtkBuff();
  void startGoldBuff();
  void startSpeedBuff();
  void BufAtkDone(engine::Object* sender);
  void BufGoldDone(engine::Object* sender);
  // Resumes the buffs and the boss button's cool-down kept from the last visit.
  void Get_BuffBtn();

 protected:
  void onWake() override;
  void onStart() override;
  void onDisable() override;

 private:
  GameScene* scene_ = nullptr;
};

}  // namespace quelbrine
