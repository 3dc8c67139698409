// The hub's side of the scene "Game": its start against the core's records, the server-state pass and the idle
// reward.
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/records.h"
#include "engine/resources/paths.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/sprite.h"
#include "platform/preference_store.h"
#include "stage/game_scene.h"
#include "stage/game_speed.h"
#include "stage/hub/hub_navigation.h"
#include "stage/hub/hub_preferences.h"
#include "stage/hub/hub_rewards.h"
#include "stage/hub/hub_state.h"
#include "stage/idle_reward.h"
#include "stage/stage_boosts.h"
#include "stage/wave_manager.h"
#include "units/heroes/hero_stats.h"

namespace quelbrine {

namespace {
constexpr double kIdleRewardDelay = 2;
constexpr double kLateSetUpSeconds = 2.5;
// Once the hub's own first pages are in.
constexpr double kScreensReadAheadSeconds = 0.5;
constexpr double kRecordsRetry = 0.25;
constexpr backend::Ticks kKnownTime = 10'000'000;
constexpr std::string_view kHubMusic = "Sounds/bgm_lobby";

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
  if (core && !core->backendClient().loggedIn())
    invoke("refreshScene", kLateSetUpSeconds);
  else
    refreshScene();
  // The hub's own music, also after a mode that played another.
  if (core) core->Bg_sound(std::string(kHubMusic));
  invoke("readScreensAhead", kScreensReadAheadSeconds);
}

void GameScene::readScreensAhead() {
  GameManager* core = theCore();
  if (!core) return;
  // In the order of the bar's buttons, the pages of the first screen read first.
  std::vector<std::string> icons;
  for (const auto& [key, hero] : core->tables.CharExcels) icons.push_back("hero" + key);
  for (const auto& [key, gear] : core->tables.EquipmentExcels) icons.push_back(key);
  for (const auto& [key, treasure] : core->tables.TreasureExcels) icons.push_back("treasure_" + treasure.name);
  engine::widgets::readSpritesAhead(world(), icons);
  if (auto* navigation = object().get<HubNavigation>()) navigation->warmScreenGlyphs();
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
  // A buff bought for good is on; its button is off (StageBoosts), and a buff left running resumes there.
  bufspeed = records.userData->speedbuff > 0 ? kSpeedBuffOn : 0;
  bufatk = records.userData->atkbuff > 0 ? StageBoosts::kBuffOn : StageBoosts::kBuffOff;
  bufgold = records.userData->goldbuff > 0 ? StageBoosts::kBuffOn : StageBoosts::kBuffOff;
  if (gameSpeedBtn) {
    gameSpeedBtn->object().setActive(bufspeed > 0);
    if (bufspeed > 0) gameSpeedBtn->setChecked(kSpeedBuffToggleState);
  }
  setPlaySpeed(speedForBuff(bufspeed));
  if (hub) hub->startMiniChat();
  if (core) *records.repeatBattle = core->sealedPreferences().getInt(kRepeatPreference);
}

void GameScene::describeHub(engine::ComponentClass<GameScene>& c) {
  c.field("ItemPopup", &GameScene::ItemPopup).message("showItemPopUP", &GameScene::showItemPopUP);
}

void GameScene::onEnable() { invoke("RewardForIdle", kIdleRewardDelay); }

void GameScene::RewardForIdle() {
  GameManager* core = theCore();
  if (!core || !records.userData) return;
  // The quit time comes with the records: the reward waits for them.
  if (!core->lobbyReady && core->backendClient().loggedIn()) return invoke("RewardForIdle", kRecordsRetry);
  if (core->serverTime < kKnownTime) return;
  std::int64_t now = core->serverSeconds();
  const std::string hero = fightingHeroKey(core->tables, *records.userData);
  if (auto reward = idleReward(*records.userData, hero, core->lobbyData.quittime, now, core->treasureList,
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
}

void GameScene::stampQuitTime() {
  GameManager* core = theCore();
  if (!core || core->serverTime < kKnownTime) return;
  core->lobbyData.quittime = core->serverSeconds();
  records.save("lobbyData");
}

}  // namespace quelbrine
