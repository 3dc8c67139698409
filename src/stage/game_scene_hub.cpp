// The hub's side of the scene "Game": its start against the core's records, the server-state pass and the idle
// reward.
#include "core/game_manager.h"
#include "core/records.h"
#include "engine/resources/paths.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "platform/preference_store.h"
#include "stage/game_scene.h"
#include "stage/game_speed.h"
#include "stage/hub/hub_preferences.h"
#include "stage/hub/hub_rewards.h"
#include "stage/hub/hub_state.h"
#include "stage/idle_reward.h"
#include "stage/wave_manager.h"

namespace quelbrine {

namespace {
constexpr double kIdleRewardDelay = 2;
constexpr double kLateSetUpSeconds = 2.5;
constexpr double kRecordsRetry = 0.25;
constexpr backend::Ticks kKnownTime = 10'000'000;

void saveRecord(GameManager& core, const std::string& key) {
  if (key == "userData") core.saveUserDataToServer({{key, toJson(core.userData)}});
  if (key == "lobbyData") core.saveUserDataToServer({{key, toJson(core.lobbyData)}});
  if (key == "charList") core.saveUserDataToServer({{key, toJson(core.charList)}});
  if (key == "questList") core.saveUserDataToServer({{key, toJson(core.questList)}});
}
}  // namespace

void GameScene::bindCoreRecords() {
  if (records.userData) return;
  GameManager* core = GameManager::Instance();
  if (!core) return;
  boundToCore_ = true;
  records = {.userData = &core->userData,
             .repeatBattle = &core->repeatBattle,
             .charList = &core->charList,
             .treasureList = &core->treasureList,
             .treasureRows = &core->tables.TreasureExcels,
             .save = [](const std::string& key) {
               if (GameManager* now = GameManager::Instance()) saveRecord(*now, key);
             }};
}

GameManager* GameScene::theCore() const { return boundToCore_ ? GameManager::Instance() : nullptr; }

void GameScene::onStart() {
  bindCoreRecords();
  if (waveManager) waveManager->gameScene = this;
  // The speed toggle talks to the scene it stands in.
  if (gameSpeedBtn) gameSpeedBtn->target = object();
  // Before the login the set-up waits once, and then runs whether or not the login has finished.
  GameManager* core = theCore();
  if (core && !core->backendClient().loggedIn()) return invoke("refreshScene", kLateSetUpSeconds);
  refreshScene();
}

void GameScene::refreshScene() {
  if (!records.userData) return;
  GameManager* core = theCore();
  HubState* hub = object().get<HubState>();
  if (hub) {
    hub->VersionCheck();
    hub->isNewInCheckIn();
  }
  if (waveManager) {
    auto table = engine::resources::readText("XmlData/enemy", ".xml");
    if (!table || !waveManager->Init(*table)) {
      if (core) core->AlertDialog("Error : eneny.xml");
      return;
    }
  }
  changeBG();
  showStage();
  if (goldNum) goldNum->SetInitNum(records.userData->gold);
  if (rubyNum && core) rubyNum->SetInitNum(core->RB);
  applyBoughtBuffs();
  setPlaySpeed(speedForBuff(bufspeed));
  if (hub) hub->startMiniChat();
  if (core) *records.repeatBattle = core->sealedPreferences().getInt(kRepeatPreference);
}

void GameScene::describeHub(engine::ComponentClass<GameScene>& c) {
  c.field("atkbuff_Btn", &GameScene::atkbuff_Btn).field("goldbuf_Btn", &GameScene::goldbuf_Btn);
  c.field("buffBtns", &GameScene::buffBtns);
  c.message("BufAtkDone", &GameScene::BufAtkDone).message("BufGoldDone", &GameScene::BufGoldDone);
}

// A buff bought for good is on and its button off; one that ran when the hub was left resumes where it was.
void GameScene::applyBoughtBuffs() {
  const UserData& user = *records.userData;
  if (user.speedbuff > 0) {
    bufspeed = kSpeedBuffOn;
    if (gameSpeedBtn) {
      gameSpeedBtn->object().setActive(true);
      gameSpeedBtn->setChecked(kSpeedBuffToggleState);
    }
    if (speedbuf_Btn) speedbuf_Btn->setDisable(true);
  } else {
    bufspeed = 0;
    if (gameSpeedBtn) gameSpeedBtn->object().setActive(false);
    Get_BuffBtn();
  }
  if (user.atkbuff > 0) {
    if (atkbuff_Btn) atkbuff_Btn->setDisable(true);
    bufatk = kBuffOn;
  } else {
    bufatk = 1;
    Get_BuffBtn();
  }
  if (user.goldbuff > 0) {
    if (goldbuf_Btn) goldbuf_Btn->setDisable(true);
    bufgold = kBuffOn;
  } else {
    bufgold = 1;
    Get_BuffBtn();
  }
  if (user.speedbuff > 0 && user.atkbuff > 0 && user.goldbuff > 0 && buffBtns) buffBtns->setActive(false);
}

void GameScene::onEnable() { invoke("RewardForIdle", kIdleRewardDelay); }

void GameScene::RewardForIdle() {
  GameManager* core = theCore();
  if (!core || !records.userData) return;
  // The quit time comes with the records: the reward waits for them.
  if (!core->lobbyReady && core->backendClient().loggedIn()) return invoke("RewardForIdle", kRecordsRetry);
  if (core->serverTime < kKnownTime) return;
  std::int64_t now = core->serverSeconds();
  if (auto reward = idleReward(*records.userData, core->lobbyData.quittime, now, core->treasureList,
                               core->tables.TreasureExcels)) {
    payIdleReward(*records.userData, *reward);
    UpdateGold();
    records.save("userData");
    if (auto* rewards = object().get<HubRewards>()) rewards->showIdleReward(*reward);
  }
  stampQuitTime();
}

void GameScene::onDisable() {
  if (GameManager::isShuttingDown() || !theCore()) return;
  stampQuitTime();
  // The buffs and the boss button go on from here at the next visit.
  GameManager& core = *theCore();
  const auto fill = [](const engine::Handle<ui_kit::CoolingBtn>& button) {
    return button ? static_cast<float>(button->fillAmount()) : 0.0F;
  };
  core.atkbuff_ct = fill(atkbuff_Btn);
  core.speedbuf_ct = fill(speedbuf_Btn);
  core.goldbuf_ct = fill(goldbuf_Btn);
  core.boss_ct = fill(BossBtn);
}

void GameScene::stampQuitTime() {
  GameManager* core = theCore();
  if (!core || core->serverTime < kKnownTime) return;
  core->lobbyData.quittime = core->serverSeconds();
  records.save("lobbyData");
}

}  // namespace quelbrine
