#include "stage/stage_boosts.h"

#include "core/game_manager.h"
#include "engine/scene/object.h"
#include "stage/game_scene.h"
#include "stage/game_speed.h"

namespace quelbrine {

namespace {
// A kept fill strictly between empty and full is a cool-down that was running when the scene was left.
bool running(float fill) { return fill > 0 && fill < 1; }
}  // namespace

void StageBoosts::describe(engine::ComponentClass<StageBoosts> c) {
  c.field("atkbuff_Btn", &StageBoosts::atkbuff_Btn).field("goldbuf_Btn", &StageBoosts::goldbuf_Btn);
  c.field("buffBtns", &StageBoosts::buffBtns);
  c.message("BufAtkDone", &StageBoosts::BufAtkDone).message("BufGoldDone", &StageBoosts::BufGoldDone);
}
ENGINE_COMPONENT(StageBoosts);

void StageBoosts::onWake() {
  scene_ = get<GameScene>();
  if (!scene_) throw std::logic_error("the stage's boosts stand beside the scene's controller");
}

// After the controller's set-up: the buffs bought for good are on, and their buttons have nothing to offer.
void StageBoosts::onStart() {
  const UserData* user = scene_->records.userData;
  if (!user) return;
  if (user->atkbuff > 0 && atkbuff_Btn) atkbuff_Btn->setDisable(true);
  if (user->goldbuff > 0 && goldbuf_Btn) goldbuf_Btn->setDisable(true);
  if (user->speedbuff > 0 && scene_->speedbuf_Btn) scene_->speedbuf_Btn->setDisable(true);
  // With all three bought nothing is resumed, the boss button's cool-down neither: it stands ready.
  const bool allBought = user->atkbuff > 0 && user->goldbuff > 0 && user->speedbuff > 0;
  if (allBought && buffBtns) buffBtns->setActive(false);
  if (!allBought) Get_BuffBtn();
}

void StageBoosts::Get_BuffBtn() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  if (running(core->atkbuff_ct) && atkbuff_Btn) {
    atkbuff_Btn->coolDown(core->atkbuff_ct);
    scene_->bufatk = kBuffOn;
  }
  if (running(core->speedbuf_ct) && scene_->speedbuf_Btn) {
    scene_->speedbuf_Btn->coolDown(core->speedbuf_ct);
    scene_->startSpeedBuff();
  }
  if (running(core->goldbuf_ct) && goldbuf_Btn) {
    goldbuf_Btn->coolDown(core->goldbuf_ct);
    scene_->bufgold = kBuffOn;
  }
  if (scene_->BossBtn) scene_->BossBtn->coolDown(running(core->boss_ct) ? core->boss_ct : 0);
}

void StageBoosts::startAtkBuff() {
  if (atkbuff_Btn) atkbuff_Btn->coolDown(0);
  scene_->bufatk = kBuffOn;
}

void StageBoosts::startGoldBuff() {
  if (goldbuf_Btn) goldbuf_Btn->coolDown(0);
  scene_->bufgold = kBuffOn;
}

void StageBoosts::startSpeedBuff() {
  if (scene_->speedbuf_Btn) scene_->speedbuf_Btn->coolDown(0);
  scene_->startSpeedBuff();
}

void StageBoosts::BufAtkDone(engine::Object*) { scene_->bufatk = kBuffOff; }
void StageBoosts::BufGoldDone(engine::Object*) { scene_->bufgold = kBuffOff; }

// What runs is kept for the next visit of the scene; time spent elsewhere does not count.
void StageBoosts::onDisable() {
  GameManager* core = GameManager::Instance();
  if (GameManager::isShuttingDown() || !core) return;
  if (atkbuff_Btn) core->atkbuff_ct = static_cast<float>(atkbuff_Btn->fillAmount());
  if (scene_->speedbuf_Btn) core->speedbuf_ct = static_cast<float>(scene_->speedbuf_Btn->fillAmount());
  if (goldbuf_Btn) core->goldbuf_ct = static_cast<float>(goldbuf_Btn->fillAmount());
  if (scene_->BossBtn) core->boss_ct = static_cast<float>(scene_->BossBtn->fillAmount());
}

}  // namespace quelbrine
