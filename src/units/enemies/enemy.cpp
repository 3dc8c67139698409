/*
 * Runs an enemy from its placement to its removal. After `summon`, `DoAction` keeps re-invoking
 * itself to walk toward the target, while `EnemyAttack` repeats on a separate timer. An attack
 * starts an animation whose events deal the blow or fire the shot; a charge instead tests for its
 * hit in a routine. Both loops depend on `decreaseRate`, where 0 means frozen, and a change to it
 * must be followed by `updateTimeBuf` to reach the animation and the timer. Contacts, burning and
 * freezing all deal damage through `OnAttacked`, which hands over to the virtual `enemyDie` at
 * zero health, and the end of "death" destroys the object.
 */
#include "units/enemies/enemy.h"

#include <charconv>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/panel.h"
#include "units/combat/damage_numbers.h"
#include "units/enemies/arrow.h"

namespace quelbrine {
namespace {

constexpr double kTickSeconds = 0.1;
constexpr double kBurnSpacing = 0.2;
constexpr int kBurnTicks = 25, kIceTicks = 8, kBossIceTicks = 5;
constexpr double kThawSeconds = 0.8;
constexpr double kFacingReach = 50;
constexpr double kFirstAttackShare = 0.3;
constexpr double kOwnBarY = -14;

// The speeds of ballistic kinds are on another scale than those of straight ones (0.08 against
// 450), so `speed` means nothing without `ballistic`. `rangeShot` also converts the aim point for
// ballistic kinds.
struct EnemyShot {
  std::string_view kind;
  double speed;
  bool ballistic;
};
constexpr EnemyShot kEnemyShots[] = {
    {"waterball1", 450, false}, {"poison1", 500, false}, {"laser1", 1200, false}, {"arrow1", 0.08, true},
    {"arrow2", 0.08, true},     {"arrow3", 0.08, true},  {"spear1", 0.085, true},
};

// These types make no sound when a melee blow lands; `EnemyAttack` plays theirs as the attack
// begins.
bool silentStriker(int enemyType) { return enemyType == 120 || enemyType == 122; }

// The freeze's breaking frames: the ice shatters, and is removed with its thaw or its enemy.
void breakIce(engine::Object& ice) {
  auto* animation = ice.get<engine::skeleton::SkeletonAnimation>();
  if (!animation || !animation->hasSkeleton() || !animation->skeleton().data().findAnimation("break")) return;
  animation->skeleton().clearTrack(0);
  animation->skeleton().setAnimation(0, "break", false);
}

}  // namespace

engine::skeleton::Skeleton* Enemy::figure() const {
  auto* animation = skeletonEnemy_.get();
  return animation && animation->hasSkeleton() ? &animation->skeleton() : nullptr;
}

const engine::skeleton::TrackEntry* Enemy::playing() const {
  auto* skeleton = figure();
  return skeleton ? skeleton->current(0) : nullptr;
}

// The match is on part of the name, so the flinch "attacked" counts as well as "attack1": an enemy
// that is flinching neither walks nor flinches again.
bool Enemy::playingAttack() const {
  const auto* entry = playing();
  return entry && entry->name().find("attack") != std::string::npos;
}

// The entries of the attack in use; an entry the driver left out reads as none.
std::string_view Enemy::attackType() const {
  const auto i = static_cast<std::size_t>(attack_num);
  return i < attack_types.size() ? std::string_view(attack_types[i]) : std::string_view();
}

std::string_view Enemy::reachText() const {
  const auto i = static_cast<std::size_t>(attack_num);
  return i < ranges.size() ? std::string_view(ranges[i]) : std::string_view("0");
}

double Enemy::skeletonScale() const { return skeletonEnemy_ ? skeletonEnemy_->object().scale().x : 1; }

void Enemy::summon(double xPos) {
  spawndone = false;
  decreaseRate = 1;
  // "enemy{id}": the table id follows the word.
  const std::string& name = object().name();
  // "enemy120" yields 120. A name without digits clamps to its end, the parse reads nothing, and
  // `enemyType` keeps its value.
  const std::size_t digits = std::min(name.find_first_of("0123456789"), name.size());
  std::from_chars(name.data() + digits, name.data() + name.size(), enemyType);

  engine::Object* skeletonChild = object().child("skeleton");
  engine::Object* effectChild = object().child("effect");
  skeletonEnemy_ = skeletonChild ? skeletonChild->get<engine::skeleton::SkeletonAnimation>() : nullptr;
  skeletonEnemyEffect_ = effectChild ? effectChild->get<engine::skeleton::SkeletonAnimation>() : nullptr;
  for (auto* animation : {skeletonEnemy_.get(), skeletonEnemyEffect_.get()})
    if (animation && animation->hasSkeleton()) animation->initialize();

  // Overlapping enemies stack in a random order.
  const int depth = world().random().range(-110, -10);
  if (auto* panel = get<engine::widgets::Panel>()) panel->depth = depth;
  if (skeletonEnemy_) skeletonEnemy_->setSortingOrder(depth);
  object().setPosition({xPos, kGroundY});
  if (skeletonEnemy_ && skeletonEnemy_->hasSkeleton()) {
    skeletonEnemy_->onEvent(*this, [this](const auto&, const engine::skeleton::Event& e) { HandleEvent(e); });
    skeletonEnemy_->onComplete(*this, [this](const engine::skeleton::TrackEntry& entry) { AniCompleteEvent(entry); });
  }

  attachHealthBar();
  // The debuffs come before the copies below, so full health and the base attack speed already
  // include them. `origin_aspd` has to be kept apart because `updateTimeBuf` overwrites
  // `stats.aspd`.
  applyTreasureDebuffs(stats, bossType, gameScene->treasures(), gameScene->treasureRows());
  MaxHealth = stats.MaxHealth;
  origin_aspd = stats.aspd;
  setHp(MaxHealth);
  attackanimation = "attack1";
  // With the tracks empty, the later request for "idle" starts it afresh instead of being skipped
  // as already playing.
  if (auto* skeleton = figure()) skeleton->clearTracks();
  if (!gameScene->heroDown()) faceHero();

  // The collider is scaled in place, so this counts on one summon per object. The scaled radius is
  // also the enemy's share of the distance at which `DoAction` stops walking.
  if (auto* collider = get<engine::physics::CircleCollider>()) {
    const double s = skeletonScale();
    collider->offset.y *= s;
    collider->radius *= s;
    collidersize = static_cast<float>(collider->radius);
  }
  // An enemy that waits leaves with `spawndone` still false, which makes `DoAction`, `EnemyAttack`
  // and `OnAttacked` return at once until it is released.
  if (traits.waitsForRelease) return;
  updateTimeBuf();
  spawndone = true;
  SetAnimation("idle", true);
  DoAction();
}

// A boss shows the scene's bar; any other enemy carries a small bar of its own below its feet.
void Enemy::attachHealthBar() {
  // A boss in a scene without a shared bar falls through and gets a bar of its own.
  if (bossType == kBoss) {
    if (ui_kit::HealthBar* shared = gameScene->bossHealthBar()) {
      healthBar = *shared;
      shared->object().setActive(true);
      return;
    }
  }
  auto made = gameScene->instantiate("Prefabs/enemyhp");
  made->setName("hp");
  engine::Object& bar = object().adopt(std::move(made));
  bar.setScale(1);
  bar.setPosition({0, kOwnBarY});
  if (auto* found = bar.getInChildren<ui_kit::HealthBar>(true)) healthBar = *found;
  if (traits.barAfterFirstHit) bar.setActive(false);
}

// Unlike `addHp`, this neither clamps nor touches the bar's visibility, so a bar meant to appear
// with the first hit stays hidden through `summon`.
void Enemy::setHp(double hp) {
  curHealth = hp;
  if (healthBar) healthBar->setFillAmount(MaxHealth > 0 ? curHealth / MaxHealth : 0);
  showHealthText();
}

void Enemy::addHp(double change) {
  // The clamp makes an overkill end at exactly 0: 30 health less 50 is 0. The bar's visibility
  // below relies on that, showing at any other value, so the first hit reveals it and the killing
  // one hides it.
  curHealth = std::clamp(curHealth + change, 0.0, MaxHealth);
  showHealthText();
  if (!healthBar) return;
  healthBar->setFillAmount(MaxHealth > 0 ? curHealth / MaxHealth : 0);
  healthBar->object().setActive(curHealth != 0);
}

void Enemy::showHealthText() {
  if (healthBar) healthBar->setText(enemyHealthText(curHealth, MaxHealth, bossType, gameScene->korean()));
}

void Enemy::SetAnimation(const std::string& name, bool loop) {
  auto* skeleton = figure();
  if (!skeleton) return;
  const auto* entry = skeleton->current(0);
  // `DoAction` asks for "idle" on every tick in contact, and restarting the loop each time would
  // hold it at its first frames. One-shot animations do restart, so the same attack can play twice
  // in a row.
  if (entry && loop && entry->name() == name) return;
  skeleton->clearTrack(0);
  skeleton->setAnimation(0, name, loop);
}

void Enemy::SetEffectAnimation(const std::string& name) {
  if (!skeletonEnemyEffect_ || !skeletonEnemyEffect_->hasSkeleton()) return;
  auto& skeleton = skeletonEnemyEffect_->skeleton();
  // Cleared even when the new animation is missing, so that the effect of an earlier attack does
  // not play on.
  skeleton.clearTrack(0);
  if (skeleton.data().findAnimation(name)) skeleton.setAnimation(0, name, false);
}

void Enemy::faceHero() {
  Combatant* hero = target();
  if (!hero) return;
  // The art faces smaller x; flipped, it faces the hero on its right.
  const bool flip = object().position().x - hero->body().position().x <= 0;
  if (skeletonEnemyEffect_) skeletonEnemyEffect_->setFlip(flip);
  if (skeletonEnemy_) skeletonEnemy_->setFlip(flip);
}

void Enemy::updateTimeBuf() {
  const float speed = gameScene ? gameScene->playSpeed() : 1;
  if (decreaseRate > 0) {
    if (skeletonEnemy_) skeletonEnemy_->setSpeed(speed * decreaseRate);
    // Computed from the base speed, so repeated calls do not compound: 80 at a rate of 0.5 is 40
    // however often this runs. At rate 0 the speed is left alone, and `armAttacks` declines
    // because of the rate itself.
    stats.aspd = origin_aspd * decreaseRate;
  } else if (skeletonEnemy_) {
    skeletonEnemy_->setSpeed(0);
  }
  armAttacks();
}

// The main-stage enemy attacks on the same interval as the mode variants. A held or frozen battle arms
// nothing: the next change of speed arms it again.
void Enemy::armAttacks() {
  // The old timer goes first, so re-arming replaces it and a fallen or frozen enemy is left with
  // none.
  cancelInvoke("EnemyAttack");
  if (dead || !gameScene || stats.aspd <= 0 || decreaseRate <= 0) return;
  // `aspd` is attacks per 100 seconds: 50 gives an interval of 2 seconds before the game's speed
  // is applied. With a random first attack, the first call then comes after 0.6 to 2 seconds.
  const double interval = battleSeconds(1 / (stats.aspd * 0.01), gameScene->playSpeed());
  if (!std::isfinite(interval)) return;
  const double first = traits.randomFirstAttack
                           ? world().random().range(static_cast<float>(kFirstAttackShare), 1.0F) * interval
                           : interval;
  invokeRepeating("EnemyAttack", first, interval);
}

void Enemy::DoAction() {
  if (!spawndone || dead || gameScene->heroDown() || decreaseRate == 0 || gameScene->gameOverShown()) return;
  // Here the chain of ticks ends for the length of an attack; `AniCompleteEvent` starts it again
  // when the animation is over.
  if (playingAttack() && !traits.tickThroughAttacks) return;
  // Several methods call this directly, and cancelling the pending call keeps them from running
  // two chains side by side.
  cancelInvoke("DoAction");
  const double next = battleSeconds(kTickSeconds, gameScene->playSpeed() * decreaseRate);
  if (std::isfinite(next)) invoke("DoAction", next);
  if (playingAttack()) return;
  Combatant* hero = target();
  // An enemy that ticks through its attacks may still be dashing, and a new step would compete
  // with that move.
  if (!hero || (traits.tickThroughAttacks && engine::tween::isTweening(object()))) return;
  const double e = object().position().x - hero->body().position().x;
  faceHero();
  // Contact is the sum of both radii: with 30 and 20, the enemy stands still once the target is
  // within 50.
  if (std::abs(e) <= collidersize + hero->contactRadius()) {
    SetAnimation("idle", true);
    return;
  }
  const double step = e > 0 ? -stats.mspd : stats.mspd;
  // The animation is read again on the next line, so an enemy that has just switched to "walk"
  // takes its first step in this same tick.
  if (const auto* entry = playing(); traits.walks && entry && entry->name() == "idle") SetAnimation("walk", true);
  if (const auto* entry = playing(); entry && entry->name() == "walk" && std::isfinite(next))
    engine::tween::moveX(object(), object().position().x + traits.walkShare * step, next);
}

void Enemy::AniCompleteEvent(const engine::skeleton::TrackEntry& entry) {
  if (entry.name() == "death") {
    gameScene->enemyGone(object());
    if (traits.hiddenWhenGone) object().setActive(false);
    // The object outlives its death animation by this delay, hidden or lying there.
    object().destroy(cosmeticSeconds(traits.hideAfterDeath, gameScene->playSpeed()));
    return;
  }
  // Another animation ending after the death must not put "idle" in place of "death" or start the
  // ticks again.
  if (dead) return;
  // Risen, an enemy that waited through its "spawn" takes the game's speed and arms its attacks.
  if (entry.name() == "spawn") updateTimeBuf();
  if (entry.name() != "idle") SetAnimation("idle", true);
  DoAction();
}

void Enemy::EnemyAttack() {
  if (dead || !spawndone || gameScene->heroDown() || decreaseRate == 0 || gameScene->gameOverShown()) return;
  // Ends a walking step, or a dash still under way, so that the attack begins where the enemy
  // stands.
  engine::tween::kill(object());
  Combatant* hero = target();
  if (!hero) return;
  const double dx = object().position().x - hero->body().position().x;
  const double e = std::abs(dx);
  const double unit = kTableUnit * skeletonScale();
  std::vector<int> inRange;
  // Indices must be valid in both lists, so the shorter one sets the limit. Reaches grow with the
  // figure's scale.
  for (std::size_t i = 0; i < ranges.size() && i < attack_types.size(); ++i)
    if (e < parseReach(ranges[i]).front * unit) inRange.push_back(static_cast<int>(i));
  attack_num = chooseAttack(inRange);
  const bool facing = (skeletonEnemy_ && skeletonEnemy_->skeleton().flipX()) == (dx < 0);
  // Turned away and at least 50 off, the enemy spends this call on turning round and strikes at a
  // later one.
  if (!inRange.empty() && traits.attacksFacingOnly && !facing && e >= kFacingReach) {
    DoAction();
    faceHero();
    return;
  }
  if (!inRange.empty()) {
    // Attacks count from 0 and animations from 1, so index 0 plays "attack1".
    attackanimation = "attack" + std::to_string(attack_num + 1);
    SetAnimation(attackanimation, false);
    if (attackType() != "r") SetEffectAnimation(attackanimation);
    if (attackType() == "m")
      startCharge(parseReach(reachText()).front * unit);
    else if (silentStriker(enemyType))
      gameScene->playSound("Sounds/dragon_fire");
  }
  faceHero();
}

// One of several attacks in reach at random; where ranged ones go last, a melee or charge one while there is one,
// else the first attack whatever its reach.
int Enemy::chooseAttack(const std::vector<int>& inRange) {
  if (inRange.size() == 1) return inRange.front();
  if (inRange.empty()) return 0;
  // With types "n", "r", "m", attacks 1 and 2 in reach and `meleeFirst` set, only index 2 stays a
  // candidate.
  std::vector<int> candidates;
  for (int i : inRange)
    if (!traits.meleeFirst || attack_types[static_cast<std::size_t>(i)] != "r") candidates.push_back(i);
  if (candidates.empty()) return 0;
  return candidates[static_cast<std::size_t>(world().random().range(0, static_cast<int>(candidates.size())))];
}

void Enemy::startCharge(double reach) {
  gameScene->playSound("Sounds/enemy_attack");
  const auto* animation = figure() ? figure()->data().findAnimation(attackanimation) : nullptr;
  // Without the animation the duration is 0, and both the dash and its test come without delay.
  const double duration = animation ? animation->duration : 0;
  const bool facesRight = skeletonEnemy_ && skeletonEnemy_->skeleton().flipX();
  const double startX = object().position().x;
  // From 500 with a reach of 200, facing left, the dash ends at 300 unless `chargeEnd` holds it
  // back.
  const double endX = chargeEnd(facesRight ? startX + reach : startX - reach);
  const double speed = gameScene->playSpeed();
  // Those it may strike are the ones it set out against.
  std::vector<Aimed> aimedAt;
  // The handle is stored beside the bare pointer so that `chargeHit` can tell, after its wait,
  // whether the fighter's body still exists.
  for (Combatant* fighter : strikable()) aimedAt.emplace_back(fighter->body().handle(), fighter);
  startRoutine(chargeHit(duration * 0.5 / speed * decreaseRate, startX, endX, std::move(aimedAt)));
  engine::tween::moveX(object(), endX, duration / speed * decreaseRate);
}

// The test half-way, on a clock of its own: the next attack call, which stops the dash, leaves the blow. An enemy
// frozen or fallen by then strikes nothing.
engine::Routine Enemy::chargeHit(double seconds, double startX, double endX, std::vector<Aimed> aimedAt) {
  co_await engine::waitSeconds(seconds);
  if (dead || decreaseRate == 0 || gameScene->heroDown()) co_return;
  for (const auto& [body, fighter] : aimedAt) {
    if (!body) continue;
    const double h = body->position().x;
    // Tested against the whole span of the dash, ends included, wherever the enemy is by now: from
    // 500 to 300, a fighter at 420 is struck and one at 520 is not.
    if (h >= std::min(startX, endX) && h <= std::max(startX, endX)) strike(*fighter);
  }
}

void Enemy::strikeHero() {
  if (Combatant* hero = target()) strike(*hero);
}

void Enemy::strike(Combatant& fighter) const { fighter.takeHit({"", stats.atk, stats.pierce, false, false}); }

std::vector<Combatant*> Enemy::strikable() {
  Combatant* hero = target();
  return hero ? std::vector<Combatant*>{hero} : std::vector<Combatant*>{};
}

void Enemy::HandleEvent(const engine::skeleton::Event& event) {
  if (dead || gameScene->heroDown()) return;
  if (event.name == "attack_end") {
    // Charges and ranged attacks ignore this event, the first having their own routine and the
    // second their "range" events.
    if (attackType() == "n") meleeHit(reachText());
  } else if (event.name.find("range") != std::string::npos) {
    rangeShot(event.name);
  } else if (event.name.find("vibrate") != std::string::npos) {
    gameScene->vibrateScene(1);
  }
}

void Enemy::meleeHit(std::string_view reachText) {
  if (!silentStriker(enemyType)) gameScene->playSound("Sounds/enemy_attack");
  const Reach reach = parseReach(reachText);
  const double unit = kTableUnit * skeletonScale();
  const double front = reach.front * unit, back = reach.back * unit;
  const double x = object().position().x;
  const bool facesRight = skeletonEnemy_ && skeletonEnemy_->skeleton().flipX();
  for (Combatant* fighter : strikable()) {
    const double h = fighter->body().position().x;
    // The front side follows the flip. At 500 facing left, with 120 in front and 30 behind,
    // fighters strictly between 380 and 530 are struck.
    if (facesRight ? x - back < h && h < x + front : x - front < h && h < x + back) strike(*fighter);
  }
}

void Enemy::rangeShot(const std::string& eventName) {
  // Turning comes first because the flip decides on which side of the body the shot starts.
  faceHero();
  const auto shot = parseRangeEvent(eventName);
  if (!shot) return;
  const double s = skeletonScale(), unit = kTableUnit * s;
  const bool flipped = skeletonEnemy_ && skeletonEnemy_->skeleton().flipX();
  const engine::Vec2 at{object().position().x + (flipped ? -1 : 1) * shot->dx * unit,
                        object().position().y + shot->dy * unit};
  Combatant* hero = target();
  if (!hero) return;
  const double x = object().position().x, h = hero->body().position().x;
  engine::Vec2 aim{h, hero->body().position().y + hero->headHeight() * 0.5};
  const double reach = parseReach(reachText()).front * unit;
  // A target that has moved out of reach is aimed at only as far as the reach goes: from 800
  // toward 200 with a reach of 400, the shot goes to 400.
  if (std::abs(x - h) > reach) aim.x = x < h ? x + reach : x - reach;
  // Measured from where the shot would start, not from the enemy's body.
  if (std::abs(at.x - h) < traits.directShotReach) {
    if (traits.closeShotChoosesAgain)
      EnemyAttack();
    else
      strikeHero();
    return;
  }
  // A kind that is not in the table fires nothing.
  for (const EnemyShot& known : kEnemyShots) {
    if (known.kind != shot->kind) continue;
    Arrow* arrow = makeProjectile(*gameScene, "enemy_shoot_", shot->kind, at, s);
    if (!arrow) return;
    const engine::Vec2 to = known.ballistic ? gameScene->gameChild().worldTransform() * aim : aim;
    arrow->shoot(shot->kind, to, stats.atk, static_cast<float>(known.speed * gameScene->playSpeed()));
    return;
  }
}

void Enemy::OnContactEnter(engine::Object* other) {
  // Only projectiles with the heroes' mark in their name count here, and one already marked dead
  // does no damage.
  if (dead || !other || other->name().find("char_") == std::string::npos) return;
  Arrow* arrow = other->get<Arrow>();
  if (!arrow || arrow->dead) return;
  OnAttacked(arrow->hit());
  arrow->explosion();
}

void Enemy::OnAttacked(const Hit& hit) {
  if (!spawndone || dead || gameScene->heroDown()) return;
  const double dealt = enemyDamageTaken(hit.damage, hit.pierce, stats.def);
  showAttackDamage(dealt, hit.critical);
  // Health changes before the test below, and a kill returns early so that a flinch cannot replace
  // the death animation.
  addHp(-dealt);
  if (decreaseRate > 0) VibrateTransform();
  if (curHealth <= 0) {
    enemyDie(hit.charidx);
    return;
  }
  if (hit.stagger && !playingAttack() && world().random().value() <= staggerChance(bossType))
    SetAnimation("attacked", false);
}

void Enemy::showAttackDamage(double damage, bool critical) {
  DamageNumber number = damageNumber(damage, critical, std::nullopt, gameScene->korean());
  if (const int font = critical ? traits.criticalNumberFont : traits.numberFont; font > 0) number.fontSize = font;
  showDamageNumber(*gameScene, object().position(), headendYpos, number);
}

void Enemy::VibrateTransform() {
  if (skeletonEnemy_ && !dead) shakeFigure(skeletonEnemy_->object(), gameScene->playSpeed());
}

// The enemy owns the effect through `adopt`. The name matters, because `fall` and the lingering
// damage look the child up by it.
engine::Object& Enemy::effectObject(const char* templateName, const char* name) {
  auto made = gameScene->instantiate(templateName);
  made->setName(name);
  engine::Object& effect = object().adopt(std::move(made));
  effect.setScale(1);
  effect.setPosition({0, 0});
  return effect;
}

void Enemy::onIce(const Hit& hit) {
  if (!spawndone) return;
  engine::Object& ice = effectObject("Prefabs/range/onice", "onice");
  decreaseRate = 0;
  updateTimeBuf();
  cancelInvoke("DoAction");
  engine::tween::kill(object());
  // Of 100 damage, 50 lands with the hit below and 50 is spread over the ticks: 6.25 each for a
  // regular enemy, 10 each for bosses, before defense.
  startRoutine(coutinueDamage(hit.charidx, ice, true, bossType == kRegular ? kIceTicks : kBossIceTicks, kBurnSpacing,
                              hit.damage));
  // The hit comes last because it may kill: `fall` then finds the ice to break and lifts the rate
  // from 0 again.
  OnAttacked({hit.charidx, hit.damage * 0.5, hit.pierce, false, false});
}

void Enemy::onFire(const Hit& hit) {
  if (!spawndone) return;
  engine::Object& fire = effectObject("Prefabs/range/onfire", "onfire");
  if (auto* flames = fire.get<engine::skeleton::SkeletonAnimation>(); flames && traits.burnAtGameSpeed)
    flames->setSpeed(gameScene->playSpeed());
  // Fire deals its full damage at once and half as much again over 25 ticks: 100 adds 25 times 2.
  startRoutine(coutinueDamage(hit.charidx, fire, false, kBurnTicks, kBurnSpacing, hit.damage));
  OnAttacked({hit.charidx, hit.damage, hit.pierce, false, false});
}

engine::Routine Enemy::coutinueDamage(std::string charidx, engine::Handle<engine::Object> effect, bool ice, int ticks,
                                      double delay, double power) {
  // The ticks share half of `power` whatever their number, so more ticks prolong the effect
  // without strengthening it.
  const double each = power * 0.5 / ticks;
  for (; ticks > 0; --ticks) {
    // A held battle holds the ticks too; they go on when it runs again.
    if (gameScene->playSpeed() <= 0) co_await engine::waitUntil([this] { return gameScene->playSpeed() > 0; });
    co_await engine::waitSeconds(battleSeconds(delay, gameScene->playSpeed()));
    // The effect object stands for the effect itself: once it is destroyed, the remaining ticks
    // deal nothing.
    if (effect) OnAttacked({charidx, each, 0, false, false});
  }
  if (!ice) {
    if (effect) effect->destroy();
    co_return;
  }
  if (!effect) co_return;
  // A fallen enemy's ice broke with its death.
  if (!dead) breakIce(*effect);
  if (gameScene->playSpeed() <= 0) co_await engine::waitUntil([this] { return gameScene->playSpeed() > 0; });
  co_await engine::waitSeconds(battleSeconds(kThawSeconds, gameScene->playSpeed()));
  if (effect) effect->destroy();
  // `fall` has already restored the rate of a dead enemy, and only a living one goes back to
  // walking and attacking.
  if (dead) co_return;
  decreaseRate = 1;
  updateTimeBuf();
  // `onIce` cancelled the chain of ticks, so it has to be started again here.
  DoAction();
}

std::int64_t Enemy::fall() {
  cancelInvoke("EnemyAttack");
  // Set before `updateTimeBuf`, which would otherwise arm the attack timer just cancelled.
  dead = true;
  // A frozen figure runs at speed 0; without this its "death" would never end, and that end is
  // what removes the enemy.
  if (decreaseRate < 1) {
    decreaseRate = 1;
    updateTimeBuf();
  }
  gameScene->playSound("Sounds/coin", 0.1);
  if (skeletonEnemyEffect_) skeletonEnemyEffect_->object().setActive(false);
  SetAnimation("death", false);
  const std::string hero = gameScene->heroInUse();
  std::int64_t heroNumber = 0;
  // Text that does not begin with a number leaves 0.
  std::from_chars(hero.data(), hero.data() + hero.size(), heroNumber);
  if (engine::Object* ice = object().child("onice")) breakIce(*ice);
  // Removing the fire also stops its ticks, while the broken ice stays for `coutinueDamage` to
  // clear away.
  if (engine::Object* fire = object().child("onfire")) fire->destroy();
  return heroNumber;
}

void Enemy::enemyDie(const std::string& charidx) {
  const std::int64_t heroNumber = fall();
  const std::int64_t gold = enemyBaseGold(gameScene->progress().stage, heroNumber, bossType == kBoss);

  gameScene->countKill();
  if (bossType == kBoss) {
    gameScene->playSound("Sounds/enemy_death");
    // `addHp` has just emptied and hidden the bar; this fills it again without showing it.
    if (healthBar) healthBar->setFillAmount(1);
    const UserData& after = gameScene->progress();
    // Below the highest stage the chance is 0.05. At the highest it is 0.3 up to stage 49 and 0.2
    // from 50 on: stage 30 of 30 gives 0.3, stage 12 of 30 gives 0.05.
    const double chance = after.stage != after.maxstage ? 0.05 : after.stage <= 49 ? 0.3 : 0.2;
    if (chance > world().random().value()) gameScene->showItemPopup();
  }
  gameScene->dropGold(gold, object());
  gameScene->creditKill(charidx);
}

ENGINE_COMPONENT(Enemy);

}  // namespace quelbrine
