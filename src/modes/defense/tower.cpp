/*
 * Runs the defence tower from its stats to its shots. Setting or refreshing the tower goes through
 * one routine that binds the skeleton, works out the stats and schedules the first shot; from then
 * on each shot schedules the next. The timed shot only starts the attack animation, and that
 * animation's events create the projectiles. Dragging suspends the timer; releasing restarts it
 * and saves the new spot.
 */
#include "modes/defense/tower.h"

#include <cmath>

#include "core/game_manager.h"
#include "engine/scene/world.h"
#include "modes/defense/building_animation.h"
#include "modes/defense/defense_scene.h"
#include "modes/defense/house.h"
#include "platform/preference_store.h"
#include "units/enemies/arrow.h"
#include "units/enemies/defense_enemy.h"
#include "units/heroes/hero_stats.h"

namespace quelbrine {

namespace {
constexpr float kBeamSeconds = 3;
constexpr std::string_view kTowerTip = "towertip";
constexpr const char* kAttackTreasure = "26";
constexpr const char* kSpeedTreasure = "27";
constexpr const char* kRangeTreasure = "28";

struct KnownShot {
  std::string_view kind;
  TowerShot shot;
};
// The pace has no common scale: ballistic kinds stay below 0.1, straight ones are around 1000.
// Moving a kind to another launch needs a new pace too.
constexpr KnownShot kTowerShots[] = {
    {"arrow1", {TowerShot::Launch::Ballistic, 0.07}},  {"arrow2", {TowerShot::Launch::Ballistic, 0.07}},
    {"arrow3", {TowerShot::Launch::Ballistic, 0.074}}, {"arrow4", {TowerShot::Launch::Ballistic, 0.076}},
    {"fire1", {TowerShot::Launch::Ballistic, 0.06}},   {"shockball1", {TowerShot::Launch::Straight, 1000}},
    {"cannon1", {TowerShot::Launch::Straight, 1000}},  {"cannon2", {TowerShot::Launch::Straight, 1000}},
    {"cannon3", {TowerShot::Launch::Straight, 1000}},  {"plasma1", {TowerShot::Launch::Straight, 1100}},
    {"stone1", {TowerShot::Launch::Straight, 900}},    {"shockwave1", {TowerShot::Launch::Beam, 1}},
    {"fireline", {TowerShot::Launch::Beam, 1}},        {"plasmalaser1", {TowerShot::Launch::Beam, 1}},
};

// The variants 1, 2 and 3 of a model fire 1, 3 and 5 shots an attack, each of a third or a fifth of the power.
int sortOf(const std::string& key) { return variantOf(key) * 2 - 1; }
}  // namespace

std::optional<TowerShot> towerShot(std::string_view kind) {
  for (const KnownShot& known : kTowerShots)
    if (known.kind == kind) return known.shot;
  return std::nullopt;
}

void Tower::describe(engine::ComponentClass<Tower> c) {
  DragItem::describe(c);
  c.message("Shoot", &Tower::Shoot).message("updateTimeBuf", &Tower::updateTimeBuf);
}
ENGINE_COMPONENT(Tower);

void Tower::bind() {
  towerSkeleton = get<engine::skeleton::SkeletonAnimation>();
  if (!towerSkeleton) return;
  towerSkeleton->initialize();
  towerSkeleton->onComplete(*this, [this](const engine::skeleton::TrackEntry& entry) { AniCompleteEvent(entry); });
  towerSkeleton->onEvent(*this, [this](const auto&, const engine::skeleton::Event& e) { HandleEvent(e); });
  towerSkeleton->setSortingOrder(kSortingOrder);
}

void Tower::setTower(const std::string& key, const TowerData& record) {
  towerType = key;
  towerData = record;
  stand();
}

// Keeps the previous towerData when the chosen tower has no entry in towerList. The data path has
// to change before stand(), whose bind() initialises the skeleton again.
void Tower::refreshTower() {
  const DefenseRecords& records = gameScene->records;
  towerType = records.userData->tower;
  if (const auto found = records.towerList->find(towerType); found != records.towerList->end())
    towerData = found->second;
  // The model template only lends its skeleton data: the tower keeps its object and its spot.
  auto model = gameScene->instantiate("Prefabs/tower/tower" + std::to_string(modelOf(towerType)));
  if (auto* source = model->get<engine::skeleton::SkeletonAnimation>(); source && towerSkeleton)
    towerSkeleton->setDataPath(source->dataPath());
  stand();
}

// The order matters: buildStats divides by towerSort, updateTimeBuf derives aspd from the stats,
// and TowerInit schedules the first shot from aspd.
void Tower::stand() {
  bind();
  towerSort = sortOf(towerType);
  SetAnimation("idle" + std::to_string(towerSort), true);
  buildStats();
  updateTimeBuf();
  TowerInit();
}

// Single precision, as the table holds it; the treasures add to the row's undivided values.
void Tower::buildStats() {
  const DefenseRecords& records = gameScene->records;
  const auto row = records.tables->TowerExcels.find(towerType);
  const TowerExcel base = row != records.tables->TowerExcels.end() ? row->second : TowerExcel{};
  const auto owned = records.towerList->find(towerType);
  const std::int32_t level = owned != records.towerList->end() ? owned->second.l : 0;
  // Only the base share is divided and grown with the level. For base.atk 30, towerSort 3 and
  // level 0, each shot has 10, plus a treasure bonus worked out from the full 30.
  const float grown = base.atk / static_cast<float>(towerSort) * (kPercentUpPercent * static_cast<float>(level) + 1);
  atk = static_cast<double>(grown) + treasureBonus(records, kAttackTreasure, base.atk);
  origin_aspd = base.aspd + static_cast<float>(treasureBonus(records, kSpeedTreasure, base.aspd));
  range = base.range + static_cast<float>(treasureBonus(records, kRangeTreasure, base.range));
}

// Starts from origin_aspd each time, so repeated calls do not compound the play speed. A shot
// already scheduled keeps its old wait; the new rate counts from the next scheduling.
void Tower::updateTimeBuf() {
  if (!towerSkeleton) return;
  towerSkeleton->setSpeed(gameScene->playSpeed());
  aspd = origin_aspd * gameScene->playSpeed();
}

// aspd counts shots per 100 seconds: 50 gives a wait of 2 seconds, and 100, the same tower at
// double speed, gives 1. At zero or less the wait is so long that in practice no shot comes.
double Tower::shotInterval() const { return aspd > 0 ? 1 / (aspd * 0.01) : 1e9; }

void Tower::TowerInit() {
  cancelInvoke("Shoot");
  invoke("Shoot", shotInterval());
}

bool Tower::playing(std::string_view part) const {
  if (!towerSkeleton || !towerSkeleton->hasSkeleton()) return false;
  const auto* now = towerSkeleton->skeleton().current(0);
  return now && now->name().find(part) != std::string::npos;
}

// Schedules itself again even when no attack was started, so the tower keeps looking for a target.
// The idle test keeps a running attack or death animation from being cut short.
void Tower::Shoot() {
  cancelInvoke("Shoot");
  Foe* target = gameScene->currentEnemy();
  if (target && std::abs(object().position().x - target->body().position().x) < range && playing("idle"))
    SetAnimation("attack" + std::to_string(towerSort), false);
  invoke("Shoot", shotInterval());
}

// The target is read anew, as it may have changed or gone since Shoot started the animation;
// without one, this event makes no projectile.
void Tower::HandleEvent(const engine::skeleton::Event& event) {
  if (event.name.find("range") == std::string::npos) return;
  const auto shot = parseRangeEvent(event.name);
  Foe* target = gameScene->currentEnemy();
  if (!shot || !target) return;
  const double s = towerSkeleton ? towerSkeleton->object().scale().x : 1;
  const engine::Vec2 here = object().position(), there = target->body().position();
  // The art aims left; a target on the right mirrors the muzzle.
  const double ox = shot->dx * kTableUnit * s * (there.x > here.x ? -1 : 1);
  const double oy = shot->dy * kTableUnit * s;
  auto made = gameScene->instantiate("Prefabs/range/" + shot->kind);
  made->setName("tower_" + shot->kind);
  engine::Object& flying = gameScene->arrowLayer().adopt(std::move(made));
  flying.setPosition({here.x + ox, here.y + oy});
  flying.setScale(1);
  Arrow* arrow = flying.get<Arrow>();
  if (!arrow) arrow = &flying.add<Arrow>();
  arrow->field = gameScene;
  const auto launch = towerShot(shot->kind);
  if (!launch) return;  // made and named, but it stays where it stands
  const float speed = gameScene->playSpeed();
  // Ballistic shots get the target point carried through the game child's world transform,
  // straight ones the untransformed point; a beam gets the target object itself and the bare play
  // speed.
  switch (launch->launch) {
    case TowerShot::Launch::Ballistic:
      arrow->shoot(shot->kind, gameScene->gameChild().worldTransform() * there, atk,
                   static_cast<float>(launch->pace * speed));
      break;
    case TowerShot::Launch::Straight:
      arrow->shoot(shot->kind, there, atk, static_cast<float>(launch->pace * speed));
      break;
    case TowerShot::Launch::Beam:
      arrow->LineShoot(shot->kind, &target->body(), atk, speed, range, kBeamSeconds);
      break;
  }
}

// The death branch returns at once because the tower is being destroyed. An ended attack goes back
// to idle, without which Shoot's idle test would block later attacks.
void Tower::AniCompleteEvent(const engine::skeleton::TrackEntry& entry) {
  const std::string& name = entry.name();
  if (name.find("death") != std::string::npos) {
    object().destroy();
    return;
  }
  if (name.find("idle") == std::string::npos) SetAnimation("idle" + std::to_string(towerSort), true);
}

void Tower::deathAni() { SetAnimation("death" + std::to_string(towerSort), false); }

void Tower::SetAnimation(const std::string& name, bool loop) { playBuildingAnimation(towerSkeleton.get(), name, loop); }

void Tower::onDragStart() {
  SetAnimation("idle" + std::to_string(towerSort), true);
  cancelInvoke("Shoot");
  if (towerSkeleton) towerSkeleton->color = {1, 0, 0, 1};
}

// Whatever it was dropped on, the tower lands on the ground line with x held to the lane: a drop
// at 700 ends at 640.
void Tower::onRelease(engine::Object*) {
  GameManager* core = GameManager::Instance();
  if (core && core->plainPreferences().getInt(kTowerTip, 0) == 0) {
    core->plainPreferences().setInt(kTowerTip, 1);
    if (House* house = gameScene->house.get())
      if (engine::Object* tip = house->object().child("showTip")) tip->destroy();
  }
  const double x = std::clamp(object().position().x, -kLaneEdge, kLaneEdge);
  object().setPosition({x, kGround});
  invoke("Shoot", shotInterval());
  if (towerSkeleton) towerSkeleton->color = {1, 1, 1, 1};
  DefenseRecords& records = gameScene->records;
  if (auto found = records.towerList->find(towerType); found != records.towerList->end()) {
    // The saved spot loses its fraction toward zero, so -123.7 is stored as -123. towerData is
    // copied again afterwards to match the record.
    found.value().xpos = static_cast<std::int32_t>(std::trunc(x));
    towerData = found->second;
    records.save("towerList");
  }
}

}  // namespace quelbrine
