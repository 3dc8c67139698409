/*
 * Runs the defense fight from scene start to loss. onStart connects the wave driver and the house
 * to the scene, then refreshScene loads the enemy table, schedules the first wave, sets up the
 * house and creates the hero. Each playerUpdate picks a target near the house before it moves the
 * hero. A cleared wave goes through WaveClear to nextBtnClick, which refills the house and starts
 * the next one, while a fallen house ends in gameOver and a reload of the scene. The wave number,
 * gold and owned items live in the shared records, so they carry over that reload.
 */
#include "modes/defense/defense_scene.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/title/scene_flow.h"
#include "engine/resources/paths.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "modes/defense/house.h"
#include "ui_kit/ui_popup.h"
#include "units/enemies/defense_enemy.h"

namespace quelbrine {

namespace {
// Seconds to wait before the setup when the backend login has not finished by the time the scene
// starts.
constexpr double kLateStart = 2.5;
constexpr double kFirstBanner = 1, kLaterBanner = 2;
constexpr double kFirstWave = 0.5, kLaterWave = 2;
constexpr double kStartX = -560;
// An enemy closer to the house than 200 is targeted at once; one at 1200 or beyond is never picked
// as the nearest.
constexpr double kNearHouse = 200, kFarFromHouse = 1200;
constexpr int kBackgrounds = 5;
constexpr std::string_view kDefenseScene = "Defense";

void setLabel(engine::Object* root, std::string_view path, const std::string& text) {
  engine::Object* found = root ? root->find(path) : nullptr;
  if (auto* label = found ? found->get<engine::widgets::Label>() : nullptr) label->setText(text);
}

std::string waveText(std::int64_t wave) { return fmt::format("WAVE {0}", wave); }

// The template's Korean texts of the scene's own popups, in the chosen language.
void localise(engine::Object* root, std::initializer_list<std::string_view> paths) {
  for (std::string_view path : paths) {
    engine::Object* found = root ? root->find(path) : nullptr;
    if (auto* label = found ? found->get<engine::widgets::Label>() : nullptr) label->setText(translated(label->text()));
  }
}
}  // namespace

// Registers fields and messages under string names. onStart schedules "refreshScene" by its name,
// so a renamed message has to be changed there as well.
void DefenseScene::describe(engine::ComponentClass<DefenseScene> c) {
  ModeScene::describe(c);
  c.field("playerName", &DefenseScene::playerName).field("stageNum", &DefenseScene::stageNum);
  c.field("Ranktext", &DefenseScene::Ranktext).field("Game_Over", &DefenseScene::Game_Over);
  c.field("StagePopup", &DefenseScene::StagePopup).field("ItemPopup", &DefenseScene::ItemPopup);
  c.field("helpPopup", &DefenseScene::helpPopup).field("EnemyLayer", &DefenseScene::EnemyLayer);
  c.field("Charlayer", &DefenseScene::Charlayer);
  c.field("bgSkeleton", &DefenseScene::bgSkeleton).field("goldNum", &DefenseScene::goldNum);
  c.field("rubyNum", &DefenseScene::rubyNum).field("BossHealthBar", &DefenseScene::BossHealthBar);
  c.field("waves", &DefenseScene::waves);
  c.field("house", &DefenseScene::house);
  c.message("refreshScene", &DefenseScene::refreshScene).message("AttackClick", &DefenseScene::AttackClick);
  c.message("helpClick", &DefenseScene::helpClick).message("BtnClick", &DefenseScene::BtnClick);
  c.message("InfoClick", &DefenseScene::InfoClick).message("sliderNoiify", &DefenseScene::sliderNoiify);
  c.message("stageOK", &DefenseScene::stageOK).message("nextBtnClick", &DefenseScene::nextBtnClick);
}
ENGINE_COMPONENT(DefenseScene);

void DefenseScene::onStart() {
  // Records already assigned before the start are kept; otherwise the scene works on the core's
  // own.
  if (!records.userData) records = coreDefenseRecords();
  // Both back references have to be set before refreshScene, which calls the wave driver and the
  // house; setHouse reads the records through gameScene.
  if (waves) waves->host = this;
  if (house) house->gameScene = this;
  fitLane();
  ModeScene::playSpeed = kPlaySpeed;
  localise(Game_Over.get(), {"Child/top_txt", "Child/YesBtn/text"});
  localise(StagePopup.get(), {"Child/OkBtn/text"});
  localise(helpPopup.get(), {"Child/top_txt"});
  GameManager* core = GameManager::Instance();
  // Without a core there is no login to wait for, so the setup runs at once, as it does when
  // already logged in. Otherwise it is put off by 2.5 seconds.
  if (!core || core->backendClient().loggedIn())
    refreshScene();
  else
    invoke("refreshScene", kLateStart);
  if (records.userData) showDayBanner(waveText(records.userData->wave), kFirstBanner / ModeScene::playSpeed);
  if (core) core->Bg_sound("Sounds/bgm_lobby");
}

// Builds the fight in a fixed order: enemy table, first wave, background, house, counters, hero.
// It returns early without records.
void DefenseScene::refreshScene() {
  if (!records.userData) return;
  if (skillBtn && skillBtn->object().parent()) skillPos = skillBtn->object().parent()->position();
  refreshAutoBtns();
  if (GameManager* core = GameManager::Instance(); core && playerName) playerName->setText(core->playerName);
  updateRank();
  auto table = engine::resources::readText("XmlData/enemy", ".xml");
  auto rows = table ? readEnemyTable(*table) : std::nullopt;
  // With no readable table the setup stops here: no wave is scheduled, and neither the house nor
  // the hero is set up.
  if (!rows) {
    if (GameManager* core = GameManager::Instance()) core->AlertDialog("Error : eneny.xml");
    return;
  }
  // Stored before nextDay, because enemyJoin looks up each enemy of the wave in this table.
  enemyInfoList = std::move(*rows);
  if (waves) waves->nextDay(kFirstWave);
  changeBG();
  if (house) house->setHouse();
  if (stageNum) stageNum->setText(waveText(records.userData->wave));
  if (GameManager* core = GameManager::Instance(); core && rubyNum) rubyNum->SetInitNum(core->RB);
  if (goldNum) goldNum->SetInitNum(records.userData->gold);
  ModeScene::playSpeed = kPlaySpeed;
  getCharsInfo();
  // Sent last, when the hero and the house are in place, so that they can take over the play speed
  // just set; the house applies it to its skeleton.
  world().broadcastToRoots("updateTimeBuf");
}

// Creates the hero named in the user data, ties the skill button and health bar to it, and hands
// it the records through setChar. Without prefabs or a Charlayer no hero appears and mainPlayer
// stays unset, which the other methods check for.
void DefenseScene::getCharsInfo() {
  engine::Prefabs* prefabs = engine::prefabsOf(world());
  if (!prefabs || !Charlayer) return;
  const std::string& key = records.userData->hero;
  engine::Object& hero = Charlayer->adopt(prefabs->instantiate("Prefabs/Player"));
  hero.setName("char" + key);
  hero.setScale(1);
  hero.setPosition({0, 0});
  DefensePlayer& player = hero.add<DefensePlayer>();
  mainPlayer = player;
  player.mainChar = true;
  if (skillBtn) {
    skillBtn->target = hero;
    const std::string portrait = "profile" + key + "_icon";
    if (auto* sprite = skillBtn->get<engine::widgets::Sprite>()) sprite->setSpriteName(portrait);
    if (engine::Object* group = skillBtn->object().parent()) {
      // The portrait goes on the button itself and on the "bg" sprite beside it, so both show the
      // same hero.
      if (engine::Object* bg = group->child("bg"))
        if (auto* sprite = bg->get<engine::widgets::Sprite>()) sprite->setSpriteName(portrait);
      if (engine::Object* bar = group->child("hp")) player.healthBar = bar->get<ui_kit::HealthBar>();
    }
    player.SkillBtn = *skillBtn;
  }
  player.StartPos.x = kStartX;
  player.gameScene = this;
  player.field = this;
  // A hero missing from the list is played with default data. Being static, that object remains
  // valid after this call returns.
  static const CharData kNoUpgrades;
  const auto owned = records.charList->find(key);
  player.setChar({*records.tables, *records.userData, *records.invenList, *records.treasureList}, key,
                 owned != records.charList->end() ? owned->second : kNoUpgrades);
}

void DefenseScene::changeBG() {
  if (!bgSkeleton) return;
  // The draw is zero-based and the files count from 1, so a draw of 0 loads "bg1".
  const int r = world().random().range(0, kBackgrounds);
  bgSkeleton->setDataPath("Skeletons/defense/bg" + std::to_string(r + 1));
  bgSkeleton->initialize();
  if (bgSkeleton->hasSkeleton()) {
    bgSkeleton->skeleton().clearTrack(0);
    if (bgSkeleton->skeleton().data().findAnimation("idle")) bgSkeleton->skeleton().setAnimation(0, "idle", true);
  }
}

// The rank reaches statRank through the callback; until that runs, the field keeps its earlier
// value.
void DefenseScene::updateRank() {
  showBoardRank(Ranktext, RankBoard::RANK_WAVE, [this](std::int32_t rank) { statRank = rank; });
}

// A missing house counts as a dead one. House relies on this: when it falls it clears the scene's
// handle, and every check made through here reports the loss.
bool DefenseScene::HouseDead() const { return !house || house->dead; }

double DefenseScene::houseX() const { return house ? house->object().position().x : 0; }

// Chooses the hero's target by distance from the house, not from the hero. The first living enemy
// in list order within 200 wins at once, even over a closer one later: distances 900, 150, 50 give
// the one at 150. With nobody that close, a living target is kept, and only without one does the
// nearest below 1200 take its place.
void DefenseScene::FindNearEnemy() {
  if (HouseDead()) {
    nearEnemy = nullptr;
    return;
  }
  // A dead target is dropped first, or the test after the loop would keep it.
  if (nearEnemy && nearEnemy->dead) nearEnemy = nullptr;
  const double at = houseX();
  DefenseEnemy* nearest = nullptr;
  double best = kFarFromHouse;
  for (const auto& entry : waves->enemyList) {
    if (!entry || !entry->activeInHierarchy()) continue;
    auto* enemy = entry->get<DefenseEnemy>();
    if (!enemy || enemy->dead) continue;
    const double d = std::abs(entry->position().x - at);
    if (d < kNearHouse) {
      nearEnemy = *enemy;
      return;
    }
    if (d < best) {
      best = d;
      nearest = enemy;
    }
  }
  // Keeping the old target stops the hero from switching back and forth between distant enemies.
  if (nearEnemy) return;
  nearEnemy = nearest;
}

// The target is refreshed before the hero moves, so the hero acts on this frame's choice. When
// both directions are held, left wins.
void DefenseScene::playerUpdate() {
  FindNearEnemy();
  if (!mainPlayer || mainPlayer->dead) return;
  const bool leftPress = leftHeld();
  mainPlayer->playerUpdate(leftPress, !leftPress && rightHeld());
}

// Falls back to normal speed 1 while there is no hero or its skeleton is absent.
float DefenseScene::heroSkeletonSpeed() const {
  auto* figure = mainPlayer ? mainPlayer->skeletonHero() : nullptr;
  return figure ? static_cast<float>(figure->speed()) : 1;
}

void DefenseScene::AttackClick(engine::Object*) {
  if (mainPlayer && !mainPlayer->dead) mainPlayer->Attack();
}

void DefenseScene::helpClick(engine::Object*) {
  if (helpPopup) helpPopup->setActive(true);
}

void DefenseScene::InfoClick(engine::Object*) {
  if (!StagePopup) return;
  StagePopup->setActive(true);
  const std::int64_t best = records.userData->maxwave;
  setLabel(StagePopup.get(), "Child/top_txt", waveText(best));
  setLabel(StagePopup.get(), "Child/max", fmt::format("{0} {1}", translated("웨이브"), best));
  setLabel(StagePopup.get(), "Child/min", fmt::format("{0} {1}", translated("웨이브"), 1));
  // The choice applies the wave it shows, also when the slider is never moved.
  t_stage = best;
  // Puts the slider at its full end, which stands for the best wave, to match the text and t_stage
  // set above.
  if (engine::Object* slider = StagePopup->find("Child/slider"))
    if (auto* bar = slider->get<engine::widgets::Slider>()) bar->setValue(1);
}

void DefenseScene::sliderNoiify(engine::Object* sender) {
  const auto* bar = sender ? sender->get<engine::widgets::Slider>() : nullptr;
  if (!bar || !StagePopup) return;
  t_stage = static_cast<std::int64_t>(bar->value() * static_cast<double>(records.userData->maxwave));
  if (t_stage < 2) t_stage = 1;
  setLabel(StagePopup.get(), "Child/top_txt", waveText(t_stage));
}

// Applies the chosen wave by saving it and loading the scene again, so the whole setup runs afresh
// for it. The wave is stored before the change of scene, since the new scene takes it from the
// records.
void DefenseScene::stageOK(engine::Object*) {
  if (StagePopup) StagePopup->setActive(false);
  // InfoClick copies the best wave unchecked, so a record still at 0 is raised to wave 1 here.
  if (t_stage < 1) t_stage = 1;
  records.userData->wave = t_stage;
  records.save("userData");
  changeScene(kDefenseScene);
}

// Shows the dark overlay without its text and stops tweens still running on it before nextBtnClick
// puts up the next banner.
void DefenseScene::WaveClear() {
  if (DarkEffect) {
    DarkEffect->setActive(true);
    if (engine::Object* text = DarkEffect->child("text")) text->setActive(false);
    engine::tween::kill(*DarkEffect);
  }
  nextBtnClick();
  records.save("userData");
}

// Prepares the next wave; serves both the button and WaveClear. The wave number is only read here,
// as waveWon has the task of raising it.
void DefenseScene::nextBtnClick(engine::Object*) {
  // A house that fell meanwhile ends the mode: the loss restarts it, no wave follows.
  if (HouseDead()) return;
  changeBG();
  if (stageNum) stageNum->setText(waveText(records.userData->wave));
  showDayBanner(waveText(records.userData->wave), kLaterBanner / ModeScene::playSpeed);
  playSound("Sounds/item_equip");
  if (waves) waves->nextdayStart(kLaterWave);
  // The house needs no null check at this point, because HouseDead above has already returned for
  // a missing one.
  house->setMaxHP();
  if (mainPlayer) mainPlayer->InitPlayer();
}

// Called by the house after its death animation. Either way of closing the popup restarts the
// scene, and the player is set back one wave but not below the first: wave 8 becomes 7, wave 1
// stays 1.
void DefenseScene::gameOver() {
  if (Game_Over) {
    Game_Over->setActive(true);
    setLabel(Game_Over.get(), "Child/des/text", translated("집 방어에 실패하였습니다."));
    if (auto* popup = Game_Over->get<ui_kit::UIPopup>()) {
      // The popup's callbacks hold a handle, so a press after the scene is gone does nothing.
      const auto restart = [scene = engine::Handle<DefenseScene>(*this)](engine::Object&) {
        if (scene) scene->restartGame();
      };
      popup->OnYesCallback = restart;
      popup->OnCloseCallback = restart;
    }
  }
  UserData& user = *records.userData;
  user.wave = std::max<std::int64_t>(user.wave - 1, 1);
}

void DefenseScene::restartGame() {
  if (Game_Over) engine::tween::kill(*Game_Over);
  changeScene(kDefenseScene);
}

Foe* DefenseScene::currentEnemy() { return nearEnemy.get(); }

Combatant* DefenseScene::hero() { return house.get(); }

// Lists dead and inactive enemies too, so a caller that wants living targets has to check each
// one. Entries whose object is gone are left out.
std::vector<Foe*> DefenseScene::foes() {
  std::vector<Foe*> all;
  if (!waves) return all;
  for (const auto& entry : waves->enemyList)
    if (entry)
      if (auto* enemy = entry->get<DefenseEnemy>()) all.push_back(enemy);
  return all;
}

void DefenseScene::toast(std::string_view korean) {
  if (GameManager* core = GameManager::Instance()) core->Toast(translated(korean));
}

// Saves locally first, then sends everything to the server, and last brings the standing building
// up to date. If the house has fallen by then, the records are still saved but nothing is rebuilt.
void DefenseScene::collectionClosed(CollectionKind kind) {
  records.save(kind == CollectionKind::House ? "houseList" : "towerList");
  records.save("userData");
  if (GameManager* core = GameManager::Instance()) core->saveAllUserDataToServer();
  if (!house) return;
  if (kind == CollectionKind::House)
    house->refreshHouse();
  else
    house->refreshTower();
}

// A negative balance is corrected in the record itself, not just on screen.
void DefenseScene::UpdateGold() {
  if (records.userData->gold < 0) records.userData->gold = 0;
  if (goldNum) goldNum->SetNum(records.userData->gold);
}

// Rubies are held by the core rather than in the records, so the same correction is made there.
void DefenseScene::UpdateRuby() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  if (core->RB < 0) core->RB = 0;
  if (rubyNum) rubyNum->SetNum(core->RB);
}

}  // namespace quelbrine
