/*
 * Runs a raid or duel hero that fights one target: it moves, attacks, uses its skill, takes hits
 * and falls. The scene fills in the arena, the role and the place in the formation, calls build,
 * then ticks playerUpdate, which follows the player's input or hands over to approach. An attack
 * starts as an animation; the skeleton's events come back through HandleEvent and land the blow,
 * so the critical roll made in AttackClick has to last until then. Hits on the hero, by takeHit or
 * by a projectile's contact, meet in OnAttacked. The target is asked from the arena anew at each
 * stage, because it may be gone by then.
 */
#include "units/heroes/raid_hero.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/panel.h"
#include "units/combat/damage_numbers.h"
#include "units/combat/damage_rules.h"
#include "units/enemies/arrow.h"
#include "units/enemies/projectile_kinds.h"

namespace quelbrine {
namespace {

constexpr double kTick = 0.02;
constexpr double kHandEdge = 20;
constexpr double kSkillLock = 2;
constexpr float kSkillHeadStartLow = 0.3F, kSkillHeadStartHigh = 0.5F;
constexpr double kAiSkillPeriod = 0.5;
constexpr double kMinShotRise = 50;
constexpr double kMarkerAbove = 28, kNameAbove = 20;
constexpr int kPlainFont = 30;
constexpr double kMaxColumnStep = 75;
constexpr double kPlaceSlack = 20;  // a hero coming out past the boss stops this short of its place

}  // namespace

// The base class registers its messages first. SkillClick is not virtual in Player, so its name
// has to be bound here to this class's function.
void BossPlayer::describe(engine::ComponentClass<BossPlayer> c) {
  Player::describe(c);
  c.message("SkillClick", &BossPlayer::SkillClick).message("AiSkill", &BossPlayer::AiSkill);
  c.message("unlockSkill", &BossPlayer::unlockSkill);
  c.message("SizeCheck", &BossPlayer::SizeCheck).message("OnContactEnter", &BossPlayer::OnContactEnter);
}
ENGINE_COMPONENT(BossPlayer);

void BossPlayer::build(const HeroRecords& records, const std::string& heroKey, const CharData& upgrades) {
  setChar(records, heroKey, upgrades);
  // The family's build stands every hero on the ground line; a raid friend of the back row stands on its own.
  StartPos.y = groundY;
  object().setPosition(StartPos);
  if (drawOrder != 0) {
    if (auto* panel = get<engine::widgets::Panel>()) panel->depth = drawOrder;
    skeletonHero_->setSortingOrder(drawOrder);
  }
  updateTimeBuf();
  if (role.selfHeadAtBuild) {
    // Taken before the size rule below has grown the skeleton: the duel's opponent stands lower.
    const auto row = tables_->CharExcels.find(heroKey);
    headendYpos = static_cast<float>((row == tables_->CharExcels.end() ? 0 : row->second.height) * kTableUnit);
  }
  setAniDirection(!role.usesSkillItself);
  if (role.usesSkillItself) {
    // Cancelling first keeps a second build from leaving two repeating timers on the same hero.
    cancelInvoke("AiSkill");
    invokeRepeating("AiSkill", kAiSkillPeriod, kAiSkillPeriod);
  }
}

// Reads the arena without a null test, so the arena must be set before the main hero's first tick.
bool BossPlayer::steeredByHand() const { return mainChar && !role.usesSkillItself && !arena->autoBattle(); }

bool BossPlayer::dashing() {
  engine::Object* dash = object().child("dashEffect");
  return dash && dash->activeInHierarchy();
}

Combatant* BossPlayer::target() const { return arena ? arena->targetOf(*this) : nullptr; }

// Resets hit points, pose and place for a fight. The skill gets its random head start at once, or
// through unlockSkill when the role starts with a locked button.
void BossPlayer::InitPlayer(float) {
  if (object().position().y > groundY) object().setPosition({object().position().x, groundY});
  setHp(stats.MaxHealth);
  SetAnimation("idle", true);
  object().setPosition(StartPos);
  if (SkillBtn && role.lockedSkillAtStart) {
    SkillBtn->setDisable(true);
    invoke("unlockSkill", battleSeconds(kSkillLock, gameScene->playSpeed()));
  } else if (SkillBtn) {
    // The head start is a share of the hero's own cool-down: the speed rule comes first.
    updateTimeBuf();
    SkillBtn->coolDown(world().random().range(kSkillHeadStartLow, kSkillHeadStartHigh));
  }
  setAniDirection(true);
  showHealth();
}

void BossPlayer::unlockSkill() {
  if (!SkillBtn) return;
  SkillBtn->setDisable(false);
  SkillBtn->coolDown(world().random().range(kSkillHeadStartLow, kSkillHeadStartHigh));
}

void BossPlayer::SizeCheck() {
  // This role took its head height in build; going on would replace it with the one scaled by the
  // grown skeleton.
  if (role.selfHeadAtBuild) return;
  const auto row = tables_->CharExcels.find(charidx);
  // A hero without a table row gets height 0, so its numbers and name sit at its feet instead of
  // the lookup failing.
  const double height = row == tables_->CharExcels.end() ? 0 : row->second.height;
  headendYpos = static_cast<float>(skeletonHero_->object().scale().y * height * kTableUnit);
  if (!role.marksOwnHero) return;
  if (mainChar) {
    auto marker = gameScene->instantiate("Prefabs/meArrow");
    marker->setName("meArrow");
    object().adopt(std::move(marker)).setPosition({0, headendYpos + kMarkerAbove});
  } else if (engine::Object* name = object().child("UserName")) {
    name->setPosition({name->position().x, headendYpos + kNameAbove + nameRise});
  }
}

void BossPlayer::playerUpdate(bool leftPress, bool rightPress) {
  // The test looks for a part of the name, so the flinch "attacked" also counts as "attack" and
  // holds the hero still until it ends.
  if (dead || playing("attack") || playing("skill")) return;
  Combatant* t = target();
  // Refreshed before approach runs, because placeDistance and the choice of attack both read it.
  if (t) sumofsize = static_cast<float>(collidersize + t->contactRadius());
  if (!steeredByHand()) {
    approach();
    return;
  }
  double step = 0;
  if (leftPress) {
    // Steering by hand covers twice the automatic pace: with mspd 3 the hero moves 6 a tick.
    step = -2 * mspd;
    setAniDirection(false);
  } else if (rightPress) {
    step = 2 * mspd;
    setAniDirection(true);
  }
  if (step != 0) {
    SetAnimation("run", true);
    // Positions are centred on 0: a field 1000 wide lets the hero go from -480 to 480.
    const double edge = arena->fieldWidth() * 0.5 - kHandEdge;
    engine::tween::moveX(object(), std::clamp(object().position().x + step, -edge, edge), kTick);
  } else if (animationName() == "walk" || animationName() == "run") {
    SetAnimation("idle", true);
  }
}

void BossPlayer::approach() {
  if (dead || dashing() || playing("attack")) return;
  // Automatic battle switched on while the player was steering: the hero stops running and fights by itself.
  if (animationName() == "run") SetAnimation("idle", true);
  Combatant* t = target();
  if (!t || t->fallen() || !arena->targetReleased()) {
    SetAnimation("idle", true);
    return;
  }
  // Positive when the hero stands to the right of its target.
  const double a = offsetTo(*t);
  const double d = std::abs(a);
  // A raid friend of the far side first walks past the boss and out to its place, unless the lane's bound leaves
  // no room there.
  if (placeSide != 0) {
    const bool wrongSide = (a > 0) != (placeSide > 0);
    // The slack ends the walk outwards just inside the place. With a place at 300, a hero coming
    // out stops at 280, where the test below (280 < 300) lets it attack; without it the hero could
    // step past 300 and have to turn back. Once the place is taken this no longer applies, so a
    // target that comes closer does not drive the hero away.
    const bool tooDeep = !placeTaken_ && d < placeDistance() - kPlaceSlack;
    const bool atBound = placeSide > 0 ? object().position().x >= maxX : object().position().x <= -maxX;
    if ((wrongSide || tooDeep) && !atBound) {
      setAniDirection(placeSide > 0);
      walk(placeSide > 0 ? mspd : -mspd);
      return;
    }
  }
  setAniDirection(a <= 0);
  // In reach, a raid friend first walks on to its own place in the formation.
  if (d < placeDistance()) {
    placeTaken_ = true;
    if (animationName() != "run") AttackClick();
    // While the attack is cooling down AttackClick starts nothing, and the hero would otherwise go
    // on walking on the spot.
    if (playing("walk")) SetAnimation("idle", true);
    return;
  }
  walk(a > 0 ? -mspd : mspd);
}

// Moves only from "idle" or "walk", so another animation, such as a run or a flinch, is never
// dragged along the ground.
void BossPlayer::walk(double step) {
  if (animationName() == "idle") SetAnimation("walk", true);
  if (animationName() != "walk") return;
  const double x = object().position().x + step;
  engine::tween::moveX(object(), std::clamp(x, static_cast<double>(-maxX), static_cast<double>(maxX)), kTick);
}

// The formation's columns share out the room between the edge of the reach and the touching distance, so that the
// heroes leave the boss in view.
double BossPlayer::placeDistance() const {
  // Column 0 stops at the edge of the reach. With range 400 and sumofsize 100 the room is 300; if
  // its share per column is 75 or more, column 2 stops at 400 - 2 * 75 = 250. A range shorter than
  // sumofsize leaves no room, and all columns stop at the touching distance.
  const double reach = std::max<double>(stats.range, sumofsize);
  const double room = std::max(0.0, reach - sumofsize);
  return reach - placeColumn * std::min(kMaxColumnStep, room / (kFormationColumns - 1));
}

void BossPlayer::AttackClick() {
  Combatant* t = target();
  if (dead || playing("skill") || !t || t->fallen() || !canAttack) return;
  canAttack = false;
  // An infinite cool-down is never scheduled, so canAttack then stays false after this attack.
  if (std::isfinite(attackcooltime)) invoke("clearAttack", attackcooltime);
  // Rolled once per attack and kept in the field: the swing's hop, the sound and the later hit or
  // shot all read the same result.
  critical = stats.crt > world().random().value();
  strike(*t);
}

void BossPlayer::strike(Combatant& t) {
  const double d = std::abs(offsetTo(t));
  const bool byHand = steeredByHand();
  std::string chosen;
  // A hero steered by hand swings even if its job shoots; an automatic one shoots only between
  // touching distance and range.
  if (!byHand && stats.ranged() && sumofsize < d && d <= stats.range) {
    chosen = "attack_range";
  } else {
    chosen = meleeSwing(stats.aspd / 100);
  }
  SetAnimation(chosen, false);
  if (byHand && !dashing()) hitSound(critical);
  critHop();
}

void BossPlayer::critHop() {
  const double pace = stats.aspd / 100;
  // A play speed of 0 counts as 1, because the durations below are divided by it.
  const float speed = gameScene->playSpeed() > 0 ? gameScene->playSpeed() : 1;
  if (critical) {
    // With aspd 200 and play speed 2 the rise takes 0.2 / 2 / 2 = 0.05 s.
    const double rise = 0.2 / pace / speed;
    namespace tw = engine::tween;
    tw::scale(object(), {1.2, 1.2}, rise).ease(engine::Ease::OutExpo);
    tw::moveY(object(), groundY + traits.hopHeight, rise)
        .ease(engine::Ease::OutExpo)
        .onComplete([this, rise, pace, speed] {
          tw::moveY(object(), groundY, rise).ease(engine::Ease::InExpo);
          tw::scale(object(), {1, 1}, 0.18 / pace / speed).ease(engine::Ease::OutExpo);
        });
  } else if (object().position().y > groundY) {
    object().setPosition({object().position().x, groundY});
    object().setScale(1);
  }
}

void BossPlayer::hitSound(bool criticalSound) {
  if (criticalSound)
    gameScene->playSound("Sounds/critical");
  else
    gameScene->playSound(stats.skins.weapon == "weapon_0_0" ? "Sounds/punch" : "Sounds/spear");
}

// Only "attack_end" is matched whole; the other events are known by a part of their name, since a
// range event also carries the shot's data for parseRangeEvent. The skill's hit tests no distance
// and is never critical.
void BossPlayer::HandleEvent(const engine::skeleton::Event& event) {
  if (event.name == "attack_end") {
    if (!stats.ranged() || role.everyJobSwings)
      meleeHit(true);
    else
      closeHit(skeletonHero_->object().scale().x * 100);
  } else if (event.name.find("skill_end") != std::string::npos) {
    Combatant* t = target();
    if (t && t->body().activeInHierarchy()) t->takeHit({"", stats.skillpwr, stats.pierce, true, false});
  } else if (event.name.find("range") != std::string::npos) {
    rangeShot(event.name);
  }
}

void BossPlayer::meleeHit(bool withSound) {
  Combatant* t = target();
  if (!t || !t->body().activeInHierarchy()) return;
  const double d = std::abs(offsetTo(*t));
  // Misses only when the target is outside both the range and the touching distance.
  if (d >= stats.range && d >= sumofsize) return;
  t->takeHit({"", critical ? stats.crtpwr : stats.atk, stats.pierce, true, critical});
  if (withSound) hitSound(critical);
}

// The close hit: a reach of its own and the target in front. The duel's opponent keeps the main stage's form,
// which lands at any distance.
void BossPlayer::closeHit(double reach) {
  Combatant* t = target();
  if (!t || !t->body().activeInHierarchy()) return;
  const Hit hit{"", critical ? stats.crtpwr : stats.atk, stats.pierce, true, critical};
  if (role.everyJobSwings) {
    t->takeHit(hit);
    hitSound(false);
    return;
  }
  const double a = offsetTo(*t);
  const double d = std::abs(a);
  const bool facingRight = skeletonHero_->skeleton().flipX();
  const bool inReach = d < reach || d < collidersize + t->contactRadius();
  // A target almost on top of the hero counts as in front whichever way it faces: with
  // collidersize 60, one standing 20 behind is still hit.
  const bool inFront = (a < 0 && facingRight) || (a > 0 && !facingRight) || d < collidersize * 0.5;
  if (inReach && inFront) t->takeHit(hit);
}

void BossPlayer::rangeShot(const std::string& eventName) {
  const auto shot = parseRangeEvent(eventName);
  if (!shot) return;
  const double s = skeletonHero_->object().scale().x;
  const engine::Vec2 here = object().position();
  Combatant* t = target();
  const bool alive = t && !t->fallen();
  if (alive) setAniDirection(here.x <= t->body().position().x);
  // Read after the turn towards the target, since both the muzzle's side and the aim depend on it.
  const bool right = skeletonHero_->skeleton().flipX();
  // The figure is drawn facing left, so the muzzle's offset turns round with a figure that faces right.
  const engine::Vec2 start{here.x + (right ? -1 : 1) * shot->dx * kTableUnit * s,
                           here.y + std::max(shot->dy * kTableUnit * s, kMinShotRise)};
  // Without a living target the shot flies level to the end of the range.
  engine::Vec2 aim{right ? here.x + stats.range : here.x - stats.range, start.y};
  if (alive) {
    const engine::Vec2 there = t->body().position();
    const double d = std::abs(here.x - there.x);
    // A negative closeShot stands for the touching distance.
    const double near = role.closeShot >= 0 ? role.closeShot : sumofsize;
    if (d < near) {
      closeHit(s * 100);
      return;
    }
    // Jobs up to 3 aim at half the target's head height, the others at its feet.
    aim.y = stats.job <= 3 ? there.y + t->headHeight() * 0.5 : there.y;
    // The aim is cut to the range: from 0 with range 400, a target at 600 gives 400 and one at 300
    // gives 300.
    aim.x = d <= stats.range ? there.x : here.x < there.x ? here.x + stats.range : here.x - stats.range;
  }
  fireHeroShot(*gameScene, role.shotMark, shot->kind, start, s, aim, {stats.atk, stats.pierce, stats.crtpwr, critical});
}

void BossPlayer::SkillClick(engine::Object*) {
  if (dead || dashing()) {
    // The press did nothing, so its cool-down is given back.
    if (SkillBtn) SkillBtn->clearCooldown();
    return;
  }
  if (role.skillFromGround && object().position().y > groundY) object().setPosition({object().position().x, groundY});
  gameScene->playSound("Sounds/skill");
  // Starts the animation only; the damage follows with its "skill_end" event. While it plays, the
  // hero neither moves nor attacks, and OnAttacked ignores hits.
  SetAnimation("skill", false);
}

void BossPlayer::AiSkill() {
  // The repeating timer is not cancelled when the hero falls, hence the test for dead.
  if (!dead && SkillBtn) SkillBtn->ForceBtnClick();
}

void BossPlayer::OnContactEnter(engine::Object* other) {
  if (dead || !other || other->name().find(role.hurtBy) == std::string::npos) return;
  Arrow* arrow = other->get<Arrow>();
  // A projectile that is already spent must not hurt a second time.
  if (!arrow || arrow->dead) return;
  if (role.bossProjectile)
    OnAttacked(arrow->atk, 0, role.projectileLooksCritical);
  else
    OnAttacked(arrow->critical ? arrow->crtpwr : arrow->atk, arrow->pierce, arrow->critical);
  arrow->explosion();
}

void BossPlayer::OnAttacked(double damage, double pierce, bool crit) {
  if (dead || animationName() == "skill") return;
  // The caps are written back into stats before the roll, so neither value can exceed the cap in
  // the rules below.
  stats.avoid = std::min(stats.avoid, kHeroGuardCap);
  stats.def = std::min(stats.def, kHeroGuardCap);
  const bool korean = gameScene->korean();
  if (stats.avoid > world().random().value()) {
    gameScene->playSound("Sounds/avoid");
    DamageNumber word = damageNumber(damage, false, gameScene->translate("회피"), korean);
    word.fontSize = kPlainFont;
    showDamageNumber(*gameScene, object().position(), headendYpos, word);
    return;
  }
  const double taken = heroDamageTaken(damage, pierce, stats.def);
  DamageNumber number = damageNumber(taken, crit, std::nullopt, korean);
  number.fontSize = crit ? role.criticalFont : kPlainFont;
  showDamageNumber(*gameScene, object().position(), headendYpos, number);
  addHp(-taken);
  // Has to follow addHp, because the bars are filled from curHealth.
  showHealth();
  VibrateTransform();
  if (curHealth > 0) {
    // Only an idle hero flinches, so a hit does not break off an attack or a walk.
    if (playing("idle")) SetAnimation("attacked", false);
  } else {
    fall();
  }
  if (mainChar && !role.usesSkillItself) {
    gameScene->flashRed();
    gameScene->vibrateScene(1);
  }
}

void BossPlayer::fall() {
  if (mainChar) gameScene->playSound(stats.boy != 0 ? "Sounds/voice_boydeath" : "Sounds/voice_girldeath", 0.1);
  // From here on ticks, attacks and further hits return early. The arena is not told here but in
  // PlayerDie.
  dead = true;
  if (SkillBtn) SkillBtn->setDisable(true);
  if (healthBar) healthBar->object().setActive(false);
  if (effectAnimation_) effectAnimation_->object().setActive(false);
  SetAnimation("death", false);
}

void BossPlayer::showHealth() {
  // A maximum of 0 shows an empty bar instead of dividing by zero.
  const double fill = stats.MaxHealth > 0 ? curHealth / stats.MaxHealth : 0;
  const bool korean = gameScene->korean();
  std::string text = healthText(curHealth, korean);
  if (role.healthOfMax) text += "/" + healthText(stats.MaxHealth, korean);
  // The hero's own bar and the scene's mirror get the same values; either may be absent.
  for (ui_kit::HealthBar* bar : {healthBar.get(), arena ? arena->healthMirror(*this) : nullptr}) {
    if (!bar) continue;
    bar->setFillAmount(fill);
    bar->setText(text);
  }
}

void BossPlayer::PlayerDie() { arena->heroFallen(*this); }

}  // namespace quelbrine
