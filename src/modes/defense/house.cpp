/*
 * Keeps the house's health, model and hit area, and decides when the defense is lost. setHouse
 * builds the stats and model from the records and stands the chosen tower beside it; InitHouse
 * follows a moment later to fit the collider to the drawn skeleton. Arrow contacts and direct
 * strikes meet in OnAttacked, which lowers the health and, at zero, starts the death animation and
 * removes the house from the scene. The end of that animation, seen in AniCompleteEvent, leads to
 * the scene's gameOver. The scene must set gameScene before any of this runs.
 */
#include "modes/defense/house.h"

#include "core/game_manager.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "modes/defense/building_animation.h"
#include "modes/defense/defense_scene.h"
#include "modes/defense/tower.h"
#include "platform/preference_store.h"
#include "units/combat/damage_numbers.h"
#include "units/enemies/arrow.h"
#include "units/heroes/hero_stats.h"

namespace quelbrine {

namespace {
constexpr double kInitDelay = 0.2;
constexpr double kFlashSeconds = 0.2;
constexpr double kLossDelay = 1;
constexpr double kLeastRadius = 100;
constexpr double kRadiusShare = 0.4, kOffsetLift = 20;
constexpr double kShakeSeconds = 0.3;
constexpr int kHouseNumberFont = 40;
constexpr double kTowerGripWidth = 200, kTowerGripHeight = 320;
constexpr std::string_view kTowerTip = "towertip";
constexpr const char* kHealthTreasure = "24";
constexpr const char* kGuardTreasure = "25";

// Reads 0, meaning not seen, when there is no core to ask.
int towerTipSeen() {
  GameManager* core = GameManager::Instance();
  return core ? core->plainPreferences().getInt(kTowerTip, 0) : 0;
}
}  // namespace

void House::describe(engine::ComponentClass<House> c) {
  c.field("houseSkeleton", &House::houseSkeleton).field("healthBar", &House::healthBar);
  c.message("InitHouse", &House::InitHouse).message("updateTimeBuf", &House::updateTimeBuf);
  c.message("OnContactEnter", &House::OnContactEnter);
}
ENGINE_COMPONENT(House);

// First setup of the house for a fight; gameScene and its records must be in place. Later changes
// go through refreshHouse and refreshTower instead, which leave the current health alone.
void House::setHouse() {
  DefenseRecords& records = gameScene->records;
  UserData& user = *records.userData;
  // The hint is removed for good once it has been seen, and merely hidden while the player has no
  // tower, so that refreshTower can show it later.
  if (engine::Object* tip = object().child("showTip")) {
    if (towerTipSeen() >= 1)
      tip->destroyNow();
    else if (user.tower.empty())
      tip->setActive(false);
  }
  if (!user.tower.empty()) {
    // standTower reads the record with at(), which throws for a missing key, so a chosen tower
    // without a record gets a default one first.
    if (!records.towerList->contains(user.tower)) {
      records.towerList->emplace(user.tower, TowerData{});
      records.save("towerList");
    }
    standTower(user.tower);
  }
  // An empty list is given house "1" before buildStats and buildModel look up the chosen house.
  if (records.houseList->empty()) {
    user.house = "1";
    records.houseList->emplace("1", HouseData{});
  }
  buildStats();
  curHealth = MaxHealth;
  setHp(MaxHealth);
  buildModel();
  // Measuring the model is put off by 0.2 seconds; until then the collider scaled below serves as
  // the hit area.
  invoke("InitHouse", kInitDelay);
  if (healthBar) healthBar->object().setActive(false);
  if (auto* collider = get<engine::physics::CircleCollider>()) {
    const double s = houseSkeleton ? houseSkeleton->object().scale().x : 1;
    collider->offset.y *= s;
    collider->radius *= s;
    collidersize = static_cast<float>(collider->radius);
  }
  if (houseSkeleton) housePos = houseSkeleton->object().position();
}

// The key must already be in towerList. The tower becomes a sibling of the house, not its child,
// so moving one does not move the other.
void House::standTower(const std::string& key) {
  const TowerData& record = gameScene->records.towerList->at(key);
  auto made = gameScene->instantiate("Prefabs/tower/tower" + std::to_string(modelOf(key)));
  made->setName("tower" + key);
  engine::Object& standing = object().parent()->adopt(std::move(made));
  standing.setScale(1);
  // A stored x of 0 means the tower has not been placed yet, so it gets the default position.
  standing.setPosition({record.xpos != 0 ? record.xpos : kFirstTowerX, posY});
  // The model template draws the tower; the tower and the hit area it is dragged by come with it here.
  if (!standing.get<engine::physics::BoxCollider>()) {
    auto& grip = standing.add<engine::physics::BoxCollider>();
    grip.size = {kTowerGripWidth, kTowerGripHeight};
    // Lifting the box by half its height puts its lower edge at the tower's origin.
    grip.offset = {0, kTowerGripHeight / 2};
  }
  Tower* built = standing.get<Tower>();
  if (!built) built = &standing.add<Tower>();
  tower = *built;
  // Assigned before setTower, so the tower can reach the scene while it sets itself up.
  built->gameScene = gameScene;
  built->setTower(key, record);
}

// Level growth in single precision, then the base hit points and defence of treasures "24" and "25".
void House::buildStats() {
  const DefenseRecords& records = gameScene->records;
  const std::string& key = records.userData->house;
  const auto row = records.tables->HouseExcels.find(key);
  const auto owned = records.houseList->find(key);
  const float hp = row != records.tables->HouseExcels.end() ? row->second.hp : 0;
  const double rowDef = row != records.tables->HouseExcels.end() ? row->second.def : 0;
  // A house without a row has no hit points or defence, and one without a record counts as level
  // 0, where the growth factor is 1 and the health equals the row's value.
  const std::int32_t level = owned != records.houseList->end() ? owned->second.l : 0;
  MaxHealth = static_cast<double>(hp * (kPercentUpPercent * static_cast<float>(level) + 1));
  // The bonus is taken from the row's hit points, not from the value already raised by level.
  MaxHealth += treasureBonus(records, kHealthTreasure, hp);
  def = rowDef + treasureBonus(records, kGuardTreasure, rowDef);
}

void House::buildModel() {
  const std::string& key = gameScene->records.userData->house;
  // The variant number ends each animation name, as in "idle2" for variant 2, so it must be set
  // before any animation is played.
  houseSort = variantOf(key);
  if (!houseSkeleton) return;
  auto model = gameScene->instantiate("Prefabs/house/house" + std::to_string(modelOf(key)));
  // The model template only lends its skeleton data.
  if (auto* source = model->get<engine::skeleton::SkeletonAnimation>()) houseSkeleton->setDataPath(source->dataPath());
  houseSkeleton->initialize();
  // Registered ahead of the first animation, so that AniCompleteEvent hears of every one that
  // ends.
  houseSkeleton->onComplete(*this, [this](const engine::skeleton::TrackEntry& entry) { AniCompleteEvent(entry); });
  SetAnimation("idle" + std::to_string(houseSort), true);
}

// Fits the collider to the skeleton's world bounds, divided by the object's scale to get local
// units. At scale 1, bounds of 300 by 280 give an offset of (280 + 20) * 0.4 = 120 and a radius of
// 120; a width of 200 would give 80, raised to the least radius of 100.
void House::InitHouse() {
  if (!houseSkeleton || !houseSkeleton->hasSkeleton()) return;
  const engine::Vec2 size = houseSkeleton->worldBounds().size();
  const double s = object().worldTransform().yAxis.y;
  // The collider sits on the house's own object, which carries the skeleton's child.
  if (auto* collider = get<engine::physics::CircleCollider>()) {
    collider->offset = {0, (size.y / s + kOffsetLift) * kRadiusShare};
    collider->radius = std::max(size.x * kRadiusShare / s, kLeastRadius);
    collidersize = static_cast<float>(collider->radius);
  }
  // The resting place that VibrateTransform returns the figure to.
  housePos = houseSkeleton->object().position();
  const auto row = gameScene->records.tables->HouseExcels.find(gameScene->records.userData->house);
  const double height = row != gameScene->records.tables->HouseExcels.end() ? row->second.height : 0;
  headendYpos = static_cast<float>(houseSkeleton->object().scale().y * height * kTableUnit);
}

// Takes over a changed house in mid-fight. Health is not refilled here; that happens between waves
// through setMaxHP.
void House::refreshHouse() {
  buildStats();
  buildModel();
  invoke("InitHouse", kInitDelay);
}

// Brings the standing tower in line with the records: none chosen removes it, a standing one is
// refreshed, and a first one is built if its record exists.
void House::refreshTower() {
  const std::string& key = gameScene->records.userData->tower;
  if (key.empty()) {
    if (tower) tower->object().destroy();
    tower = nullptr;
    return;
  }
  if (engine::Object* tip = object().child("showTip"); tip && towerTipSeen() == 0) tip->setActive(true);
  if (tower)
    tower->refreshTower();
  else if (gameScene->records.towerList->contains(key))
    standTower(key);
}

// A full bar is hidden; addHp shows it again on the next hit.
void House::setMaxHP() {
  setHp(MaxHealth);
  if (healthBar) healthBar->object().setActive(false);
}

void House::showBarText(double hp) {
  if (healthBar) healthBar->setText(healthText(hp, gameScene->korean()));
}

void House::setHp(double hp) {
  curHealth = hp;
  if (!healthBar) return;
  // With no maximum the bar is empty, which avoids a division by zero.
  healthBar->setFillAmount(MaxHealth > 0 ? hp / MaxHealth : 0);
  showBarText(hp);
}

// Clamping makes a fatal hit land on exactly 0, the value OnAttacked tests for. At 0 the bar is
// hidden.
void House::addHp(double delta) {
  curHealth = std::clamp(curHealth + delta, 0.0, MaxHealth);
  if (!healthBar) return;
  showBarText(curHealth);
  healthBar->setFillAmount(MaxHealth > 0 ? curHealth / MaxHealth : 0);
  healthBar->object().setActive(curHealth != 0);
}

// The single path for damage to the house. Once dead is set, further hits are ignored, so the
// death sequence starts only once.
void House::OnAttacked(double damage, double pierce) {
  if (dead) return;
  SetAnimation("attacked" + std::to_string(houseSort), false);
  gameScene->flashRed();
  // Defence and pierce are shares of the damage: 100 with pierce 0.1 and defence 0.2 deals 90.
  // Defence of 1 + pierce or more deals nothing and never heals.
  const double dealt = std::max(0.0, damage * (1 + pierce - def));
  DamageNumber number = damageNumber(dealt, false, std::nullopt, gameScene->korean());
  number.fontSize = kHouseNumberFont;
  showDamageNumber(*gameScene, object().position(), headendYpos, number);
  VibrateTransform();
  addHp(-dealt);
  if (curHealth != 0) return;
  gameScene->playSound("Sounds/fire_impact");
  SetAnimation("death" + std::to_string(houseSort), false);
  if (tower) tower->deathAni();
  dead = true;
  // Enemies and the hero stop acting as soon as the scene has no house.
  gameScene->house = nullptr;
}

// Just objects whose name contains "enemy_shoot" and that carry a live Arrow count. The arrow
// explodes on contact and its attack value is applied without pierce.
void House::OnContactEnter(engine::Object* other) {
  if (dead || !other || other->name().find("enemy_shoot") == std::string::npos) return;
  Arrow* arrow = other->get<Arrow>();
  if (!arrow || arrow->dead) return;
  arrow->explosion();
  OnAttacked(arrow->atk, 0);
}

// A shake already running is left to finish, since a second one would start from a displaced
// position. At the end the figure is put back at housePos, so offsets cannot add up over many
// hits.
void House::VibrateTransform() {
  if (!houseSkeleton || dead) return;
  engine::Object& figure = houseSkeleton->object();
  if (engine::tween::isTweening(figure)) return;
  engine::tween::shake(figure, kShakeSeconds / gameScene->playSpeed(),
                       {.strength = {10, 10}, .vibrato = 20, .randomness = 90, .snapping = false, .fadeOut = true})
      .onComplete([figure = figure.handle(), rest = housePos] {
        if (figure) figure->setPosition(rest);
      });
}

void House::SetAnimation(const std::string& name, bool loop) { playBuildingAnimation(houseSkeleton.get(), name, loop); }

// Decides what follows a finished animation. After "death" the house stays down and the loss is
// reported a second later; after a hit it goes back to idle; a finished idle loop needs nothing.
void House::AniCompleteEvent(const engine::skeleton::TrackEntry& entry) {
  const std::string& name = entry.name();
  if (name.find("death") != std::string::npos) {
    // Plain seconds on the tween clock: the loss follows the fall, whatever the game speed.
    engine::tween::wait(object(), kLossDelay).onComplete([this] {
      gameScene->gameOver();
      object().setActive(false);
    });
    return;
  }
  if (name.find("idle") == std::string::npos) SetAnimation("idle" + std::to_string(houseSort), true);
}

// Answers the scene's broadcast, so the skeleton runs at the current play speed.
void House::updateTimeBuf() {
  if (houseSkeleton) houseSkeleton->setSpeed(gameScene->playSpeed());
}

}  // namespace quelbrine
