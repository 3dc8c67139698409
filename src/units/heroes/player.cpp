/*
 * Drives a hero along the battle line, with the name of the animation on track 0 serving as its
 * state. playerUpdate leads to DoAction, which steps toward the current enemy or, in reach, starts
 * a swing through AttackClick. The swing deals no damage itself: the skeleton's events come back
 * through HandleEvent and strike or shoot then, with the critical roll made at the start. Damage
 * taken ends in a flinch or in die, and the finished death animation leads to the scene's game
 * over. updateTimeBuf derives paces and cool-downs from the play speed; refreshChar calls it,
 * setChar does not.
 */
#include "units/heroes/player.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/sprite.h"
#include "units/combat/damage_numbers.h"
#include "units/enemies/arrow.h"

namespace quelbrine {
namespace {

constexpr double kTick = 0.02;
// Width of the band beyond the hero's reach in which a run slows to a walk.
constexpr double kNearApproach = 200;
// The first counts the slowing steps of a run that nears an enemy, the second the quickening steps
// of a walk before it becomes a run.
constexpr int kRunRampTicks = 10, kWalkRampTicks = 20;
constexpr double kAnimationPace = 1.6;  // the skeletons run this much faster than the game speed
constexpr double kMinShotRise = 50;
constexpr double kSizeCheckDelay = 0.2;
constexpr double kDeathHandOver = 0.5;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::string Player::animationName() const {
  if (!skeletonHero_ || !skeletonHero_->hasSkeleton()) return {};
  const auto* entry = skeletonHero_->skeleton().current(0);
  return entry ? entry->name() : std::string();
}

// A substring match: "attack" covers "attack1" and "attack_range" but also the flinch "attacked",
// so a flinching hero neither steps nor starts a swing from DoAction.
bool Player::playing(std::string_view part) const { return contains(animationName(), part); }

void Player::setChar(const HeroRecords& records, const std::string& heroKey, const CharData& upgrades) {
  charidx = heroKey;
  tables_ = &records.tables;
  stats = buildHeroStats(records, heroKey, upgrades, HeroBuild::First, traits);

  auto figure = gameScene->instantiate("Prefabs/char/char" + heroKey);
  figure->setName("skeletonHero");
  engine::Object& hero = object().adopt(std::move(figure));
  hero.setPosition({0, 0});
  skeletonHero_ = hero.get<engine::skeleton::SkeletonAnimation>();
  skeletonHero_->initialize();
  if (engine::Object* effect = object().child("effect")) {
    effectAnimation_ = effect->get<engine::skeleton::SkeletonAnimation>();
    if (effectAnimation_ && effectAnimation_->hasSkeleton()) effectAnimation_->initialize();
  }
  SetAnimation("run", true);
  applySkins();
  listen();
  setHp(stats.MaxHealth);
  InitPlayer(0);
  StartPos.y = kGroundY;
  object().setPosition(StartPos);
  setDrawOrder();
  // The check reads the figure's scale, which is set only below; the delay lets it see the final
  // one.
  invoke("SizeCheck", kSizeCheckDelay);

  hero.setScale({traits.scale, traits.scale});
  if (effectAnimation_) effectAnimation_->object().setScale({traits.scale, traits.scale});
  if (auto* collider = get<engine::physics::CircleCollider>()) {
    // The collider is multiplied in place, so this belongs to the first build; refreshChar leaves
    // the collider alone.
    collider->offset.y *= traits.scale;
    collider->radius *= traits.scale;
    collidersize = static_cast<float>(collider->radius);
  }
}

// Changes the hero inside the existing figure. The current hit points stay as they are, and a
// lower maximum takes hold at the next setHp or addHp.
void Player::refreshChar(const HeroRecords& records, const std::string& heroKey, const CharData& upgrades) {
  object().setName("char" + heroKey);
  charidx = heroKey;
  tables_ = &records.tables;
  stats = buildHeroStats(records, heroKey, upgrades, HeroBuild::Rebuild, traits);
  // Read before initialize, so that the new skeleton can take up the same animation.
  const std::string was = animationName();
  auto fresh = gameScene->instantiate("Prefabs/char/char" + heroKey);
  if (auto* source = fresh->get<engine::skeleton::SkeletonAnimation>(); source && source->hasSkeleton())
    skeletonHero_->setDataPath(source->dataPath());
  skeletonHero_->initialize();
  setAniDirection(true);
  // Everything resumes as a loop, even a swing; AniCompleteEvent turns a resumed swing to idle
  // after its first pass. A ranged swing resumes as "attack1".
  if (!was.empty()) skeletonHero_->skeleton().setAnimation(0, contains(was, "attack_range") ? "attack1" : was, true);
  applySkins();
  listen();
  updateTimeBuf();
  setDrawOrder();
  invoke("SizeCheck", kSizeCheckDelay);
  showPortrait(heroKey);
}

// The portrait is the button itself and the "bg" beside it; a button that frames a "bg" of its own (the main
// stage's ring) shows it there instead.
void Player::showPortrait(const std::string& heroKey) {
  if (!SkillBtn) return;
  const std::string portrait = "profile" + heroKey + "_icon";
  const auto show = [&portrait](engine::Object* shown) {
    // A missing object, or one without a sprite, is passed over, so each part of the button is
    // optional.
    if (auto* sprite = shown ? shown->get<engine::widgets::Sprite>() : nullptr) sprite->setSpriteName(portrait);
  };
  engine::Object& button = SkillBtn->object();
  if (engine::Object* framed = button.child("bg"))
    show(framed);
  else
    show(&button);
  if (engine::Object* group = button.parent()) show(group->child("bg"));
}

// Changes the look only; the fighting values keep the gear of the last build.
void Player::redress(const UserData& user, const InvenList& inventory) {
  stats.skins = wornSkins(user, inventory);
  applySkins();
}

void Player::applySkins() {
  if (!skeletonHero_ || !skeletonHero_->hasSkeleton()) return;
  // The helmet switch is read at each call and not stored in the skins, so a change of it shows at
  // the next applySkins.
  for (const auto& [slot, attachment] : skinAttachments(stats.skins, stats.job, gameScene->progress().hidehelmet != 0))
    skeletonHero_->skeleton().setAttachment(slot, attachment);
}

void Player::listen() {
  skeletonHero_->onEvent(*this, [this](const auto&, const engine::skeleton::Event& e) { HandleEvent(e); });
  skeletonHero_->onComplete(*this, [this](const engine::skeleton::TrackEntry& entry) { AniCompleteEvent(entry); });
}

void Player::SizeCheck() {
  const auto row = tables_->CharExcels.find(charidx);
  // A hero without a table row gets height 0.
  const double height = row == tables_->CharExcels.end() ? 0 : row->second.height;
  headendYpos = static_cast<float>(skeletonHero_->object().scale().y * height * kTableUnit);
}

void Player::updateTimeBuf() {
  const float speed = gameScene->playSpeed();
  if (skeletonHero_) skeletonHero_->setSpeed(speed * kAnimationPace);
  // The effect runs at half the figure's pace, 0.8 of the play speed.
  if (effectAnimation_) effectAnimation_->setSpeed(speed * kAnimationPace * 0.5);
  mspd = stats.origin_mspd * speed;
  // With aspd 50 this is 2 battle seconds, or 1 in fever. The result may not be finite, so it is
  // tested before a timer is set with it.
  attackcooltime = static_cast<float>(battleSeconds(1 / (stats.aspd * fevervalue * 0.01), speed));
  // The skill's cool-down runs in plain seconds.
  if (SkillBtn && stats.skillspd > 0) SkillBtn->cooltime = static_cast<float>(1 / (stats.skillspd * 0.01));
  // A cool-down begun while the battle was held waits for its speed.
  if (!canAttack && !isInvoking("clearAttack") && std::isfinite(attackcooltime)) invoke("clearAttack", attackcooltime);
}

// A clearAttack already waiting keeps its old delay; the new cool-down counts from the next swing.
// Traits without fever stay at 1 whatever is asked.
void Player::feverMode(bool on) {
  fevervalue = on && traits.fever ? 2 : 1;
  attackcooltime = static_cast<float>(battleSeconds(1 / (fevervalue * stats.aspd * 0.01), gameScene->playSpeed()));
}

void Player::SetAnimation(const std::string& name, bool loop) {
  if (!skeletonHero_ || !skeletonHero_->hasSkeleton()) return;
  auto& skeleton = skeletonHero_->skeleton();
  // DoAction asks for its loops at every step, and without this return they would restart each
  // time. A single animation restarts even when it is already playing.
  if (loop && animationName() == name) return;
  skeleton.clearTrack(0);
  skeleton.setAnimation(0, name, loop);
  // Swings follow the attack speed: aspd 150 plays at 1.5, in fever at 3. The flinch "attacked"
  // matches too and takes the same pace.
  skeleton.setTrackSpeed(0, contains(name, "attack") ? fevervalue * stats.aspd / 100 : fevervalue);
}

void Player::setAniDirection(bool right) {
  if (skeletonHero_) skeletonHero_->setFlip(right);
  if (effectAnimation_) effectAnimation_->setFlip(right);
  // The dash effect keeps its size: its x scale takes the sign of the facing.
  if (engine::Object* dash = object().child("dashEffect")) {
    // The size comes from y, which never changes sign, so repeated turns neither shrink nor
    // wrongly mirror the effect.
    const double size = std::abs(dash->scale().y);
    dash->setScale({right ? size : -size, dash->scale().y});
  }
}

// The controlled hero draws above the others, which stack in a random order.
void Player::setDrawOrder() {
  const int order = mainChar ? -5 : world().random().range(-9, -5);
  if (auto* panel = get<engine::widgets::Panel>()) panel->depth = order;
  if (skeletonHero_) skeletonHero_->setSortingOrder(order);
}

// Blows and shots ask again at the moment they land, because the enemy of the swing's start may
// have fallen or changed since.
Foe* Player::liveEnemy() const {
  Foe* enemy = gameScene->currentEnemy();
  return enemy && !enemy->fallen() ? enemy : nullptr;
}

double Player::distanceTo(Foe& enemy) const { return std::abs(object().position().x - enemy.body().position().x); }

void Player::playerUpdate() {
  if (dead || playing("attack") || playing("skill")) return;
  DoAction();
}

void Player::DoAction() {
  if (dead || gameScene->heroDown() || gameScene->gameOverShown() || playing("attack")) return;
  if (engine::Object* dash = object().child("dashEffect"); dash && dash->activeInHierarchy()) return;
  Foe* enemy = gameScene->currentEnemy();
  // Without an enemy both nearer branches fail, and the hero runs on as if the next one were far
  // away.
  const double d = enemy ? distanceTo(*enemy) : 10000;
  const double x = object().position().x;
  double target = x;
  if (enemy && d < stats.range) {
    // Must be set before AttackClick, which uses it to choose between shot and swing; the later
    // blow and shot read the same value.
    sumofsize = static_cast<float>(collidersize + enemy->contactRadius());
    AttackClick();
    // Reached in motion only when AttackClick refused, for example during the cool-down; a swing
    // that began has already replaced the run.
    if (playing("run") || playing("walk")) SetAnimation("idle", true);
    return;
  }
  if (enemy && d < stats.range + kNearApproach) {
    double step;
    if (playing("run") && walktoStart < kRunRampTicks) {
      // The steps shrink from 10 to 3.7 times mspd over ten ticks, close to the walking step of 3.
      step = (10 - 0.7 * walktoStart) * mspd;
      ++walktoStart;
    } else {
      walktoStart = 0;
      SetAnimation("walk", true);
      step = 3 * mspd;
    }
    // Stops a little inside the reach, so that the next update attacks: with reach 200 and an
    // enemy at 1000 the hero halts at 820.
    target = std::min(x + step, enemy->body().position().x - 0.9 * stats.range);
  } else {
    double step;
    if (playing("run") || runtoStart >= kWalkRampTicks) {
      runtoStart = 0;
      SetAnimation("run", true);
      step = 10 * mspd;
    } else {
      SetAnimation("walk", true);
      // From a standstill the steps grow from 0 to 9.5 times mspd over twenty ticks, and then the
      // run takes over at 10.
      step = mspd * runtoStart * 0.5;
      ++runtoStart;
    }
    target = x + step;
  }
  engine::tween::moveX(object(), target, kTick);
}

std::string Player::meleeSwing(double pace) {
  // Cycles through 1, 2 and 3. The count also advances for a bare-handed hero, which shows
  // "attack4" every time.
  attackMotion = attackMotion % 3 + 1;
  if (effectAnimation_ && effectAnimation_->hasSkeleton()) {
    auto& effect = effectAnimation_->skeleton();
    effect.clearTrack(0);
    const std::string swing = stats.skins.weapon + "_" + std::to_string(attackMotion);
    // Not every weapon and motion needs an effect; without one the swing goes on with the effect
    // track cleared.
    if (effect.data().findAnimation(swing)) {
      effect.setAnimation(0, swing, false);
      effect.setTrackSpeed(0, pace);
    }
  }
  return stats.skins.weapon != "weapon_0_0" ? "attack" + std::to_string(attackMotion) : "attack4";
}

void Player::AttackClick() {
  Foe* enemy = liveEnemy();
  if (dead || playing("skill") || !enemy || !canAttack) return;
  canAttack = false;
  // While the battle is held the cool-down has no finite length, so no timer starts here;
  // updateTimeBuf starts it once the speed allows.
  if (std::isfinite(attackcooltime)) invoke("clearAttack", attackcooltime);
  // Rolled once for the whole swing, so the hop, the blow or shot and the sound all agree.
  critical = stats.crt > world().random().value();

  const double d = distanceTo(*enemy);
  std::string chosen;
  // A ranged hero shoots only at an enemy beyond touching distance; closer ones get a melee swing.
  if (stats.ranged() && sumofsize < d && d <= stats.range) {
    chosen = "attack_range";
  } else {
    chosen = meleeSwing(fevervalue * stats.aspd / 100);
  }
  SetAnimation(chosen, false);

  const double pace = fevervalue * stats.aspd / 100;
  // A held battle has speed 0, which would divide by zero in the hop's times below.
  const float speed = gameScene->playSpeed() > 0 ? gameScene->playSpeed() : 1;
  if (critical) {
    // At aspd 100 and speed 2 the rise takes 0.1 seconds, so the hop keeps step with the swing.
    const double t = 0.2 / pace / speed;
    namespace tw = engine::tween;
    tw::scale(object(), {1.2, 1.2}, t).ease(engine::Ease::OutExpo);
    tw::moveY(object(), kGroundY + traits.hopHeight, t).ease(engine::Ease::OutExpo).onComplete([this, t, pace, speed] {
      tw::moveY(object(), kGroundY, t).ease(engine::Ease::InExpo);
      tw::scale(object(), {1, 1}, 0.18 / pace / speed).ease(engine::Ease::OutExpo);
    });
  } else if (object().position().y > kGroundY) {
    // A plain swing can begin while the last critical hop is still in the air, so it puts the hero
    // back on the ground at normal size.
    object().setPosition({object().position().x, kGroundY});
    object().setScale(1);
  }
}

void Player::clearAttack() { canAttack = true; }

Hit Player::blow(double power, bool stagger, bool crit) const {
  // The scene's buff is read when the blow is made, not when the swing began.
  return {charidx, power * gameScene->attackBuff(), stats.pierce, stagger, crit};
}

void Player::HandleEvent(const engine::skeleton::Event& event) {
  // The order decides: a name with both "skill_end" and "range" counts as a skill. Other events
  // are ignored.
  if (event.name == "attack_end")
    AttackEnemysInRange(true);
  else if (contains(event.name, "skill_end"))
    SkillAttackEnemyInRange();
  else if (contains(event.name, "range"))
    rangeShot(event.name);
}

void Player::AttackEnemysInRange(bool withSound) {
  Foe* enemy = liveEnemy();
  if (!enemy) return;
  const double d = distanceTo(*enemy);
  // The blow misses only beyond both distances, so a broad enemy is hit when touched: with reach
  // 100 and sizes summing to 130, a distance of 120 still hits.
  if (d > stats.range && d > sumofsize) return;
  enemy->takeHit(blow(critical ? stats.crtpwr : stats.atk, true, critical));
  if (!withSound) return;
  if (critical)
    gameScene->playSound("Sounds/critical");
  else
    gameScene->playSound(stats.skins.weapon == "weapon_0_0" ? "Sounds/punch" : "Sounds/spear");
}

// Measures no distance; rangeShot calls it after finding the enemy within touch.
void Player::AttackNearEnemys() {
  Foe* enemy = liveEnemy();
  if (!enemy) return;
  enemy->takeHit(blow(critical ? stats.crtpwr : stats.atk, true, critical));
  gameScene->playSound(stats.skins.weapon == "weapon_0_0" ? "Sounds/punch" : "Sounds/spear");
}

void Player::SkillAttackEnemyInRange() {
  Foe* enemy = liveEnemy();
  if (!enemy) return;
  // Skill damage carries neither stagger nor a critical mark, and distance is not tested.
  skillStrike(*enemy, blow(stats.skillpwr, false, false));
}

void Player::skillStrike(Foe& enemy, const Hit& hit) const {
  if (stats.job == 2)
    enemy.burn(hit);
  else if (stats.job == 3)
    enemy.freeze(hit);
  else
    enemy.takeHit(hit);
}

void Player::rangeShot(const std::string& eventName) {
  const auto shot = parseRangeEvent(eventName);
  if (!shot || !projectileKind(shot->kind)) return;  // an unknown kind makes nothing
  const double s = skeletonHero_->object().scale().x;
  const bool flipped = skeletonHero_->skeleton().flipX();
  const engine::Vec2 here = object().position();
  // The event's offset is scaled with the figure and mirrored with its flip; the shot starts at
  // least 50 above the hero's position.
  const engine::Vec2 start{here.x + (flipped ? -1 : 1) * shot->dx * kTableUnit * s,
                           here.y + std::max(shot->dy * kTableUnit * s, kMinShotRise)};
  Foe* enemy = liveEnemy();
  engine::Vec2 aim;
  if (enemy) {
    const engine::Vec2 there = enemy->body().position();
    const double d = distanceTo(*enemy);
    // The enemy may have closed in since the swing began; the shot then becomes a direct blow.
    if (d < sumofsize) {
      AttackNearEnemys();
      return;
    }
    // Jobs below 4 aim at half the head height, the others at the trait's share: for a head at 160
    // that is 80 against 20 with 0.125.
    aim.y = there.y + enemy->headHeight() * (stats.job >= 4 ? traits.farAimHead : 0.5);
    // An enemy out of reach is aimed at only as far as the reach goes: from 100 with reach 300
    // toward 500, the aim is 400.
    aim.x = d <= stats.range ? there.x : here.x < there.x ? here.x + stats.range : here.x - stats.range;
  } else {
    // With no enemy the shot flies level to full reach the way the hero faces; flipped means
    // facing right.
    aim = {flipped ? here.x + stats.range : here.x - stats.range, start.y};
  }

  const double buff = gameScene->attackBuff();
  // The projectile takes both powers and the critical flag, so both carry the buff.
  fireHeroShot(*gameScene, "char_", shot->kind, start, s, aim,
               {stats.atk * buff, stats.pierce, stats.crtpwr * buff, critical, charidx});
}

void Player::SkillClick(engine::Object*) {
  if (engine::Object* dash = object().child("dashEffect"); dead || (dash && dash->activeInHierarchy())) {
    // A refused click gives the cool-down back, so the skill is not spent.
    if (SkillBtn) SkillBtn->clearCooldown();
    return;
  }
  if (SkillBtn && traits.skillTip) gameScene->tipSeen("skilltip", &SkillBtn->object());
  // The skill may interrupt a critical hop, so the hero is put back on the ground first.
  if (object().position().y > kGroundY) object().setPosition({object().position().x, kGroundY});
  showSkillMarker(false);
  gameScene->playSound("Sounds/skill");
  SetAnimation("skill", false);
}

void Player::SkillDone(engine::Object*) { showSkillMarker(true); }

// The marker "new" beside the skill button says that the skill is ready.
void Player::showSkillMarker(bool shown) {
  if (!traits.skillTip) return;
  engine::Object* group = SkillBtn ? SkillBtn->object().parent() : nullptr;
  if (engine::Object* marker = group ? group->child("new") : nullptr) marker->setActive(shown);
}

void Player::OnContactEnter(engine::Object* other) {
  if (dead || !other || other->name().find("enemy_shoot") == std::string::npos) return;
  Arrow* arrow = other->get<Arrow>();
  if (!arrow || arrow->dead) return;
  // The arrow's attack is read after the explosion, so explosion must leave the arrow alive for
  // the rest of this call.
  arrow->explosion();
  OnAttacked(arrow->atk, 0);
}

void Player::OnAttacked(double damage, double pierce) {
  // An exact match: a hero in its skill animation takes no damage and does not flinch.
  if (dead || animationName() == "skill") return;
  // The caps are written into the values themselves and last until the next build.
  stats.avoid = std::min(stats.avoid, kHeroGuardCap);
  stats.def = std::min(stats.def, kHeroGuardCap);
  if (stats.avoid > world().random().value()) {
    gameScene->playSound("Sounds/avoid");
    showDamageNumber(*gameScene, object().position(), headendYpos,
                     damageNumber(damage, false, gameScene->translate("회피"), gameScene->korean()));
    // A dodge ends here, before any loss, flinch or red flash.
    return;
  }
  const double taken = heroDamageTaken(damage, pierce, stats.def);
  showDamageNumber(*gameScene, object().position(), headendYpos,
                   damageNumber(taken, false, std::nullopt, gameScene->korean()));
  addHp(-taken);
  // Must come before die, since a dead hero is not shaken.
  VibrateTransform();
  if (curHealth > 0)
    SetAnimation("attacked", false);
  else
    die();
  if (mainChar) {
    gameScene->flashRed();
    gameScene->vibrateScene(1);
  }
}

void Player::die() {
  if (mainChar) gameScene->playSound(stats.boy != 0 ? "Sounds/voice_boydeath" : "Sounds/voice_girldeath", 0.1);
  // Set before the animation starts, so that a completion arriving meanwhile cannot put the hero
  // back to idle.
  dead = true;
  if (healthBar) healthBar->object().setActive(false);
  if (SkillBtn) SkillBtn->setDisable(true);
  if (effectAnimation_) effectAnimation_->object().setActive(false);
  SetAnimation("death", false);
  if (engine::Object* dash = object().child("dashEffect")) dash->setActive(false);
  if (engine::Object* aura = object().child("fever")) {
    engine::tween::kill(*aura);
    aura->setActive(false);
  }
  feverMode(false);
}

void Player::setHp(double hp) {
  curHealth = std::min(hp, stats.MaxHealth);
  showHealth();
}

// Stops at 0 as well as at the maximum, so a blow of 50 against 30 hit points leaves 0 and
// OnAttacked sees the death.
void Player::addHp(double change) {
  curHealth = std::clamp(curHealth + change, 0.0, stats.MaxHealth);
  showHealth();
}

void Player::showHealth() {
  if (!healthBar) return;
  healthBar->setFillAmount(stats.MaxHealth > 0 ? curHealth / stats.MaxHealth : 0);
  healthBar->setText(healthText(curHealth, gameScene->korean()));
}

void Player::VibrateTransform() {
  if (skeletonHero_ && !dead) shakeFigure(skeletonHero_->object(), gameScene->playSpeed());
}

// The argument is not used. A dead hero stays dead here; revive lifts that.
void Player::InitPlayer(float) {
  setHp(stats.MaxHealth);
  setAniDirection(true);
}

// Undoes what die switched off, except the dash effect and the fever aura. Hit points and
// animation stay untouched, so a refill needs InitPlayer or setHp.
void Player::revive() {
  dead = false;
  if (effectAnimation_) effectAnimation_->object().setActive(true);
  if (healthBar) healthBar->object().setActive(true);
  if (SkillBtn) SkillBtn->setDisable(false);
}

void Player::AniCompleteEvent(const engine::skeleton::TrackEntry& entry) {
  // Tested before the dead flag, which is already set by now and would swallow the hand-over.
  if (entry.name() == "death") {
    PlayerDie();
    return;
  }
  const std::string now = animationName();
  // Walk, run and idle complete on every pass of their loop and must go on; other finished
  // animations fall back to idle.
  if (dead || now == "walk" || now == "run" || entry.name() == "idle") return;
  SetAnimation("idle", true);
}

void Player::PlayerDie() {
  // The scene hears of the fall at once, the game over only after the wait below.
  gameScene->heroFallen();
  // The hand-over waits for a held battle to run again.
  startRoutine([](Player* self) -> engine::Routine {
    // `self` is a parameter and not a capture: the routine outlives the lambda, but keeps its
    // parameters.
    if (self->gameScene->playSpeed() <= 0)
      co_await engine::waitUntil([self] { return self->gameScene->playSpeed() > 0; });
    // The speed is read after the hold has ended, so the half second is measured at a running
    // pace.
    co_await engine::waitSeconds(battleSeconds(kDeathHandOver, self->gameScene->playSpeed()));
    self->gameScene->gameOver();
  }(this));
}

ENGINE_COMPONENT(Player);

}  // namespace quelbrine
