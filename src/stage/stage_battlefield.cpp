/*
 * Builds the hero and the enemies of the stage, ties them to the scene, and answers the fighters'
 * questions from the scene's controller and the wave manager. onWake hands the wave manager two
 * callbacks, so that its choice of an enemy comes back here as enemyJoin; onStart then builds the
 * hero. Kills travel the other way, through countKill into the wave manager. scene_ is read
 * without a test after onWake, which throws when the controller is missing, while hero_ can be
 * empty and is tested before it is read.
 */
#include "stage/stage_battlefield.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "engine/physics/collider.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/sprite.h"
#include "stage/game_scene.h"
#include "stage/game_speed.h"
#include "stage/wave_manager.h"
#include "units/combat/damage_numbers.h"
#include "units/heroes/hero_stats.h"

namespace quelbrine {

namespace {
constexpr double kCameraStartX = 80;
constexpr double kCoinAhead = 80, kCoinStartY = 30, kCoinLandY = -140;
// The stage's coin falls 170 in the time of 110 (|140 − 30|): it bounces in quicker than a wave mode's.
constexpr double kCoinFallTimedAs = 110;
// Both ends are counted from the call, not from each other: at the nominal pace the wind is seen
// from 0.2 s to 1.8 s, or to 2.4 s for a boss, before the game speed is applied.
constexpr double kWindIn = 0.2, kWindOut = 1.8, kBossWindOut = 2.4;
constexpr double kWindPace = 5;  // the hero's pace at which the wind takes its nominal time
// The template an enemy is made from.
std::string enemyTemplate(std::int32_t id) { return fmt::format("Prefabs/enemy/enemy{0}", id); }

}  // namespace

void StageBattlefield::describe(engine::ComponentClass<StageBattlefield> c) {
  describeLayers(c);
  c.field("Charlayer", &StageBattlefield::Charlayer).field("skillBtn", &StageBattlefield::skillBtn);
  c.field("BossHealthBar", &StageBattlefield::BossHealthBar).field("BossWarning", &StageBattlefield::BossWarning);
  c.field("Wind", &StageBattlefield::Wind).field("cameraFollow", &StageBattlefield::cameraFollow);
}
ENGINE_COMPONENT(StageBattlefield);

void StageBattlefield::onWake() {
  scene_ = get<GameScene>();
  if (!scene_) throw std::logic_error("the stage's battlefield stands beside the scene's controller");
  // The callbacks capture this component's pointer, so they may be called only while it lives.
  if (WaveManager* waves = get<WaveManager>()) {
    waves->makeEnemy = [this](std::int32_t id, bool boss, const StageEnemy& numbers, double x) {
      return enemyJoin(id, boss, numbers, x);
    };
    waves->readEnemyAhead = [this](std::int32_t id) {
      if (engine::Prefabs* prefabs = engine::prefabsOf(world())) prefabs->readAhead(enemyTemplate(id));
    };
  }
  if (BossHealthBar) BossHealthBar->object().setActive(false);
  if (Wind) Wind->setActive(false);
}

// After the controller's set-up, which binds the records the hero is built from.
void StageBattlefield::onStart() { getCharsInfo(); }

// Does nothing without a game manager, a layer or a table row for the key; hero_ then stays empty,
// and player() and hero() give null.
void StageBattlefield::getCharsInfo() {
  GameManager* core = GameManager::Instance();
  if (!core || !Charlayer) return;
  const std::string key = fightingHeroKey(core->tables, core->userData);
  if (!core->tables.CharExcels.contains(key)) return;

  auto made = instantiate("Prefabs/Player");
  made->setName("char" + key);
  engine::Object& body = Charlayer->adopt(std::move(made));
  body.setScale(1);
  body.setPosition({0, 0});
  Player& hero = body.add<Player>();
  hero.mainChar = true;
  // Two handles to one hero: this one serves the battlefield, the controller's one serves the wave
  // manager, which places enemies from its position.
  hero_ = hero;
  scene_->mainPlayer = hero;

  if (skillBtn) {
    skillBtn->target = body;
    hero.SkillBtn = *skillBtn;
    hero.showPortrait(key);
    if (engine::Object* group = skillBtn->object().parent())
      if (engine::Object* bar = group->findDeep("hp")) hero.healthBar = bar->get<ui_kit::HealthBar>();
  }
  hero.StartPos.x = 0;
  hero.gameScene = this;
  if (cameraFollow) {
    cameraFollow->player = body;
    // Read at each call, so the camera gets the hero's current speed, and 0 once the hero is gone.
    cameraFollow->pace = [this] { return hero_ ? hero_->mspd : 0.0f; };
    cameraFollow->object().setPosition({hero.StartPos.x + kCameraStartX, 0});
  }

  // A hero without an entry in charList is built with default upgrades, not refused.
  const auto owned = core->charList.find(key);
  const CharData upgrades = owned == core->charList.end() ? CharData{} : owned->second;
  hero.setChar({core->tables, core->userData, core->invenList, core->treasureList}, key, upgrades);
  hero.updateTimeBuf();
}

// Reached through makeEnemy from WaveManager::createEnemy, which has already found the id in the
// table; at() would throw for an unknown one. Health and attack come from `numbers`, worked out
// for the stage, while defence, pierce and the speeds are taken straight from the table row.
engine::Handle<engine::Object> StageBattlefield::enemyJoin(std::int32_t id, bool boss, const StageEnemy& numbers,
                                                           double x) {
  WaveManager* waves = get<WaveManager>();
  blowWind(boss);
  const EnemyExcel& row = waves->enemyInfoList.at(id);
  auto made = instantiate(enemyTemplate(id));
  made->setName(fmt::format("enemy{0}", id));
  engine::Object& body = waves->EnemyLayer->adopt(std::move(made));
  body.setScale(1);
  Enemy& enemy = body.add<Enemy>();
  enemy.gameScene = this;
  // The two lists grow together: the same index in attack_types and ranges belongs to one attack.
  for (const EnemyAttack& attack : enemyAttacks(row.attack_type)) {
    enemy.attack_types.emplace_back(1, attack.kind);
    enemy.ranges.push_back(attack.reachText);
  }
  enemy.bossType = boss ? kBoss : kRegular;
  enemy.stats = {.MaxHealth = numbers.MaxHealth,
                 .atk = numbers.atk,
                 .def = row.def,
                 .pierce = row.pierce,
                 .aspd = row.aspd,
                 .mspd = row.mspd};
  enemy.headendYpos = numbers.headendYpos;
  for (const char* part : {"skeleton", "effect"})
    if (engine::Object* child = body.child(part)) child->setScale({numbers.size, numbers.size});
  // Set before summon, so that currentEnemy already finds this enemy while it starts; createEnemy
  // stores the returned handle in the same field afterwards.
  waves->mainEnemy = body;
  // A stage begun again after a lost boss fight shows no boss bar.
  if (!boss && BossHealthBar) BossHealthBar->object().setActive(false);
  // Starts the enemy only once its stats, reaches and size are in place.
  enemy.summon(x);
  if (boss) warnOfBoss();
  return body;
}

// The gust shows a moment after the enemy is asked for and blows while it comes in, shorter for a faster hero.
void StageBattlefield::blowWind(bool boss) {
  playSound("Sounds/wind");
  if (!Wind) return;
  // A hero at 10 gives a pace of 2, which halves a normal enemy's waits to 0.1 s and 0.9 s.
  // Without a hero, or with a speed of 0, the pace is 1, which also keeps the divisions below away
  // from zero.
  const double pace = hero_ && hero_->mspd > 0 ? hero_->mspd / kWindPace : 1;
  const float speed = playSpeed();
  engine::Object* wind = Wind.get();
  // Drops the waits of the previous gust, whose late hide would otherwise cut this one short.
  engine::tween::kill(*wind);
  engine::tween::wait(*wind, cosmeticSeconds(kWindIn / pace, speed)).onComplete([wind] { wind->setActive(true); });
  engine::tween::wait(*wind, cosmeticSeconds((boss ? kBossWindOut : kWindOut) / pace, speed)).onComplete([wind] {
    wind->setActive(false);
  });
}

void StageBattlefield::warnOfBoss() {
  playSound("Sounds/siren");
  if (!BossWarning) return;
  BossWarning->object().setActive(true);
  BossWarning->BoneAniDoneSetAnimation("bosswarning", false, 1, playSpeed() * kSkeletonSpeedFactor);
}

float StageBattlefield::playSpeed() const { return scene_->playSpeed; }
float StageBattlefield::attackBuff() const { return scene_->bufatk; }

Foe* StageBattlefield::currentEnemy() {
  WaveManager* waves = get<WaveManager>();
  return waves && waves->mainEnemy ? waves->mainEnemy->get<Enemy>() : nullptr;
}

bool StageBattlefield::heroDown() { return scene_->PlayerDead(); }
bool StageBattlefield::gameOverShown() { return scene_->Game_Over && scene_->Game_Over->activeInHierarchy(); }

// The hero's fall during a boss wave stops the countdown: the loss is the hero's.
void StageBattlefield::heroFallen() {
  if (WaveManager* waves = get<WaveManager>(); waves && waves->isBoss) waves->stopCountdown();
}

void StageBattlefield::gameOver() { scene_->gameOver(); }
const UserData& StageBattlefield::progress() { return *scene_->records.userData; }
// Without a hero on the field, the key in the records answers for it.
std::string StageBattlefield::heroInUse() { return hero_ ? hero_->charidx : progress().hero; }

// The result is a reference, so the empty list is static to outlive the call; treasureRows does
// the same.
const TreasureList& StageBattlefield::treasures() {
  static const TreasureList kNone;
  return scene_->records.treasureList ? *scene_->records.treasureList : kNone;
}

const Table<TreasureExcel>& StageBattlefield::treasureRows() {
  static const Table<TreasureExcel> kNone;
  return scene_->records.treasureRows ? *scene_->records.treasureRows : kNone;
}

// To be called once for each fall: checkAliveEnemy raises the counters at every call while the
// hero stands.
void StageBattlefield::countKill() {
  if (WaveManager* waves = get<WaveManager>()) waves->checkAliveEnemy();
}

// The gear drop and its popup belong to the hub's rewards.
void StageBattlefield::showItemPopup() { object().send("showItemPopUP"); }

// The coin is given what DropItem returns, not the amount asked for. It starts 80 ahead of the
// enemy at a fixed height: one fallen at x 200 drops it at 280, from 30 down to -140.
void StageBattlefield::dropGold(std::int64_t amount, engine::Object& from) {
  const std::int32_t paid = scene_->DropItem("i_gold", amount, &from);
  dropCoin({from.position().x + kCoinAhead, kCoinStartY}, kCoinLandY, paid, 3, kCoinFallTimedAs);
}

void StageBattlefield::creditKill(const std::string& charidx) { scene_->updateKills(charidx); }

}  // namespace quelbrine
