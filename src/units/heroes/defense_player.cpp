/*
 * Drives the defense hero's movement, attacks and skill hits. playerUpdate either steps the hero
 * from the two presses or, in automatic battle, hands over to DoAction, which attacks a near
 * target and otherwise walks. AttackClick deals no damage itself: it starts the cooldown and an
 * animation, and the skeleton's events later strike through HandleEvent with the critical roll
 * made at the click. The field and gameScene pointers are used without a null test, so both must
 * be set before the first update.
 */
#include "units/heroes/defense_player.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "units/enemies/projectile_kinds.h"

namespace quelbrine {

namespace {
constexpr double kTick = 0.02;
constexpr double kHandPace = 1.2;
constexpr double kLaneMargin = 20;
constexpr double kReachMargin = 30;
constexpr double kSlowZone = -320, kSlowShare = 0.8;
constexpr double kAtHouse = 10;
constexpr double kCloseHitReach = 100;  // times the skeleton scale: 80 for the defense figure
constexpr double kDashScale = 0.68, kDashLift = 48;
constexpr std::string_view kSkillMark = "skill_end_";

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::optional<double> number(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace

// At scale 0.8, "skill_end_10_20" gives a front of 10 × 3.36 × 0.8 = 26.88 and a back of 53.76.
// The mark may stand anywhere in the name, but both numbers must parse completely.
std::optional<SkillArea> skillArea(std::string_view eventName, double s) {
  const std::size_t mark = eventName.find(kSkillMark);
  if (mark == std::string_view::npos) return std::nullopt;
  std::string_view rest = eventName.substr(mark + kSkillMark.size());
  const std::size_t cut = rest.find('_');
  if (cut == std::string_view::npos) return std::nullopt;
  const auto front = number(rest.substr(0, cut));
  std::string_view backText = rest.substr(cut + 1);
  // Drops whatever follows a further underscore; without one, find returns npos and substr keeps
  // the whole text.
  backText = backText.substr(0, backText.find('_'));
  const auto back = number(backText);
  if (!front || !back) return std::nullopt;
  return SkillArea{*front * kTableUnit * s, *back * kTableUnit * s};
}

double DefensePlayer::skeletonScale() const {
  return skeletonHero() ? skeletonHero()->object().scale().x : traits.scale;
}

bool DefensePlayer::facingRight() const {
  // A flipped skeleton faces right. Without a skeleton the hero counts as facing left, which
  // decides the side its strikes cover.
  return skeletonHero() && skeletonHero()->hasSkeleton() && skeletonHero()->skeleton().flipX();
}

void DefensePlayer::setChar(const HeroRecords& records, const std::string& heroKey, const CharData& upgrades) {
  Player::setChar(records, heroKey, upgrades);
  SetAnimation("walk", true);
  setAniDirection(true);
  if (engine::Object* dash = object().child("dashEffect")) {
    dash->setScale(kDashScale);
    dash->setPosition({dash->position().x, kDashLift});
  }
}

void DefensePlayer::refreshChar(const HeroRecords& records, const std::string& heroKey, const CharData& upgrades) {
  Player::refreshChar(records, heroKey, upgrades);
  updateTimeBuf();
}

void DefensePlayer::InitPlayer(float) { setHp(stats.MaxHealth); }

void DefensePlayer::updateTimeBuf() {
  Player::updateTimeBuf();
  // Copied after the base call, so that a cooldown changed there reaches the button.
  if (ui_kit::CoolingBtn* attack = field->attackButton()) attack->cooltime = attackcooltime;
}

void DefensePlayer::moveTo(double x) { engine::tween::moveX(object(), x, kTick); }

void DefensePlayer::playerUpdate(bool leftPress, bool rightPress) {
  if (dead || playing("attack") || playing("skill")) return;
  // Refreshed ahead of both ways of driving the hero, because AttackClick and AttackNearEnemys
  // read it later. Without a target the last sum stays.
  if (Foe* target = gameScene->currentEnemy()) sumofsize = static_cast<float>(collidersize + target->contactRadius());
  if (field->autoBattle()) {
    DoAction();
    return;
  }
  double step = 0;
  // Left wins when both sides are pressed.
  if (leftPress) {
    setAniDirection(false);
    step = -kHandPace * mspd;
  } else if (rightPress) {
    setAniDirection(true);
    step = kHandPace * mspd;
  }
  if (step != 0) {
    if (animationName() != "walk") SetAnimation("walk", true);
    // A lane 1000 wide keeps the hero within ±480. std::clamp needs its lower bound not above the
    // upper, so the lane must be at least 40 wide.
    const double edge = field->laneWidth() / 2 - kLaneMargin;
    moveTo(std::clamp(object().position().x + step, -edge, edge));
  } else if (animationName() == "walk" || animationName() == "run") {
    SetAnimation("idle", true);
  }
}

void DefensePlayer::DoAction() {
  if (dead || gameScene->heroDown() || playing("attack")) return;
  if (engine::Object* dash = object().child("dashEffect"); dash && dash->activeInHierarchy()) return;
  const double x = object().position().x;
  if (Foe* target = gameScene->currentEnemy()) {
    const double b = x - target->body().position().x;
    setAniDirection(b <= 0);
    const double d = std::abs(b);
    // Either distance is enough, so the larger decides: with range 100 and a size sum of 120, the
    // hero swings below 90. The margin brings it well inside its reach before it stops walking.
    if (d < stats.range - kReachMargin || d < sumofsize - kReachMargin) {
      AttackClick();
      // An attack still cooling down starts no animation, so the hero must be taken out of its
      // walk here.
      if (playing("walk")) SetAnimation("idle", true);
      return;
    }
    const double step = x < kSlowZone ? kSlowShare * mspd : mspd;
    moveTo(b > 0 ? x - step : x + step);
    SetAnimation("walk", true);
    return;
  }
  // The band around the house stops the hero from pacing to and fro: as long as a step is no
  // longer than 20, the last one can't carry it past the far edge of the band.
  const double e = x - field->houseX();
  if (std::abs(e) > kAtHouse) {
    setAniDirection(e <= 0);
    SetAnimation("walk", true);
    moveTo(e > 0 ? x - mspd : x + mspd);
  } else {
    SetAnimation("idle", true);
    setAniDirection(true);
  }
}

void DefensePlayer::refuseAttack() {
  // A refused press must not leave the button cooling down.
  if (ui_kit::CoolingBtn* attack = field->attackButton()) attack->clearCooldown();
}

void DefensePlayer::AttackClick() {
  if (dead || playing("skill")) {
    refuseAttack();
    return;
  }
  if (!canAttack) {
    if (playing("walk")) SetAnimation("idle", true);
    refuseAttack();
    return;
  }
  canAttack = false;
  // A timer left from an earlier swing would otherwise end the new cooldown too soon. An infinite
  // cooldown schedules no clearing at all.
  cancelInvoke("clearAttack");
  if (std::isfinite(attackcooltime)) invoke("clearAttack", attackcooltime);
  // Rolled once per swing and kept, so that the sound, the hop and the later strike agree.
  critical = stats.crt > world().random().value();

  Foe* target = gameScene->currentEnemy();
  const bool automatic = field->autoBattle();
  const double d = target ? std::abs(object().position().x - target->body().position().x) : 0;
  // Only automatic battle picks the shot animation, and only for a target beyond touching
  // distance; swings made by hand are melee.
  const bool ranged = automatic && target && stats.ranged() && sumofsize < d && d <= stats.range;
  if (ranged) {
    SetAnimation("attack_range", false);
  } else {
    SetAnimation(meleeSwing(stats.aspd / 100), false);
    const engine::Object* dash = object().child("dashEffect");
    if (!dash || !dash->activeInHierarchy()) {
      if (critical)
        gameScene->playSound("Sounds/critical");
      else
        gameScene->playSound(stats.skins.weapon == "weapon_0_0" ? "Sounds/punch" : "Sounds/spear");
    }
  }

  namespace tw = engine::tween;
  if (critical && automatic) {
    const double pace = stats.aspd / 100;
    // A play speed of zero or less counts as 1, which keeps the division below valid. At aspd 200
    // and speed 1, the rise takes 0.2 / 2 = 0.1.
    const float speed = gameScene->playSpeed() > 0 ? gameScene->playSpeed() : 1;
    const double t = 0.2 / pace / speed;
    tw::moveY(object(), kGroundY + traits.hopHeight, t).ease(engine::Ease::OutExpo).onComplete([this, t, pace, speed] {
      tw::moveY(object(), kGroundY, t).ease(engine::Ease::InExpo);
      tw::scale(object(), {1, 1}, 0.18 / pace / speed).ease(engine::Ease::OutExpo);
    });
    tw::scale(object(), {1.2, 1.2}, t).ease(engine::Ease::OutExpo);
  } else if (object().position().y > kGroundY) {
    // A plain swing that begins while the hero is still up from an earlier hop puts it back on the
    // ground at full size at once.
    object().setPosition({object().position().x, kGroundY});
    object().setScale(1);
  }
}

void DefensePlayer::HandleEvent(const engine::skeleton::Event& event) {
  if (event.name == "attack_end") {
    // A ranged hero's range is its shooting distance, so its close swing uses a fixed reach times
    // the scale instead.
    if (stats.ranged())
      strikeInReach(skeletonScale() * kCloseHitReach);
    else
      AttackEnemysInRange(false);
  } else if (contains(event.name, "skill_end")) {
    // A skill event without its two numbers strikes nothing.
    if (const auto area = skillArea(event.name, skeletonScale())) skillHit(area->front, area->back);
  } else if (contains(event.name, "range")) {
    if (Foe* target = gameScene->currentEnemy()) setAniDirection(object().position().x <= target->body().position().x);
    rangeShot(event.name);
  }
}

void DefensePlayer::AttackEnemysInRange(bool) { strikeInReach(stats.range); }

// The close-hit substitute of a range shot at a target nearer than the touching distance.
void DefensePlayer::AttackNearEnemys() { strikeInReach(sumofsize); }

void DefensePlayer::strikeInReach(double reach) {
  const double x = object().position().x;
  const bool right = facingRight();
  const Hit hit = blow(critical ? stats.crtpwr : stats.atk, true, critical);
  // The list comes by value, so a hit that changes the field's own list can't disturb this loop,
  // but the foes pointed to must outlive it.
  for (Foe* enemy : field->foes()) {
    if (!enemy->body().activeInHierarchy()) continue;
    const double d = x - enemy->body().position().x;
    const bool near = std::abs(d) < reach || std::abs(d) < collidersize + enemy->contactRadius();
    // With a collider size of 40, an enemy 15 behind the hero is still struck, while one 25 behind
    // is not.
    const bool inFront = (right && d < 0) || (!right && d > 0) || std::abs(d) < collidersize * 0.5;
    if (near && inFront) enemy->takeHit(hit);
  }
}

void DefensePlayer::skillHit(double front, double back) {
  const double x = object().position().x;
  const bool right = facingRight();
  // The area is mirrored with the facing: at x 0 with front 100 and back 30, it spans −30 to 100
  // facing right and −100 to 30 facing left. Enemies exactly on an edge are missed.
  const double low = right ? x - back : x - front, high = right ? x + front : x + back;
  const Hit hit = blow(stats.skillpwr, false, false);
  for (Foe* enemy : field->foes()) {
    const double at = enemy->body().position().x;
    if (enemy->body().activeInHierarchy() && low < at && at < high) skillStrike(*enemy, hit);
  }
}

void DefensePlayer::AniCompleteEvent(const engine::skeleton::TrackEntry&) {
  // Leaving a finished attack or skill for idle lets playerUpdate act again; a dead hero keeps its
  // last pose.
  if (!dead) SetAnimation("idle", true);
}

ENGINE_COMPONENT(DefensePlayer);

}  // namespace quelbrine
