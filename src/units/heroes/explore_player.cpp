/*
 * Runs one party member of the explore mode: it fights its own target when in range, and otherwise
 * walks as leader or closes up to its formation place. playerUpdate leads to DoAction, which finds
 * the target and either calls AttackClick or moves. AttackClick only picks the animation; the
 * damage comes later from the skeleton's events in HandleEvent. These steps share the kept target,
 * the critical roll and the size sum. The party pointer is used without a null test, so it must be
 * set first.
 */
#include "units/heroes/explore_player.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "units/enemies/arrow.h"
#include "units/enemies/enemy.h"
#include "units/enemies/projectile_kinds.h"
#include "units/heroes/explore_sight.h"

namespace quelbrine {
namespace {

constexpr double kTick = 0.02;
constexpr double kLeaderPace = 1.4;
constexpr double kFollowerSlack = 10;
constexpr double kFollowerCatchUp = 8;
constexpr double kCloseShot = 80;
constexpr double kMinShotRise = 50;
constexpr double kDashScale = 0.82, kDashLift = 58;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

Foe* foeOf(engine::Object* body) { return body ? body->get<Enemy>() : nullptr; }

}  // namespace

void ExplorePlayer::build(const HeroRecords& records, const TeamData& member, const std::string& heroKey,
                          const CharData& upgrades) {
  // Working on a copy gives the base build this member's four keys while the caller's user record
  // stays unchanged.
  UserData worn = records.user;
  worn.wkey = member.wkey;
  worn.skey = member.skey;
  worn.hkey = member.hkey;
  worn.akey = member.akey;
  BossPlayer::build({records.tables, worn, records.inventory, records.treasures}, heroKey, upgrades);
  // Move-speed upgrades do not carry a member.
  const auto row = records.tables.CharExcels.find(heroKey);
  if (row != records.tables.CharExcels.end()) stats.origin_mspd = row->second.mspd;
  // Must follow the change of origin_mspd, so that it works with the replaced speed.
  updateTimeBuf();
  if (engine::Object* dash = object().child("dashEffect")) {
    dash->setScale(kDashScale);
    dash->setPosition({dash->position().x, kDashLift});
  }
  setAniDirection(true);
}

void ExplorePlayer::InitPlayer(float) {
  setHp(stats.MaxHealth);
  showHealth();
}

// The target stays until it falls; a new one is the leftmost living enemy in sight.
Foe* ExplorePlayer::FindNearEnemy() {
  // The stored handle is resolved again on every call, so a body that no longer resolves simply
  // leads to a new search.
  Foe* kept = foeOf(nearEnemy_.get());
  if (kept && !kept->fallen()) return kept;
  nearEnemy_ = {};
  const std::vector<Foe*> enemies = party->enemiesOfDay();
  std::vector<Spot> spots;
  // Spots are filled in the order of the enemies, because the chosen index is used on both lists.
  spots.reserve(enemies.size());
  for (Foe* enemy : enemies)
    spots.push_back(
        {.x = enemy->body().position().x, .active = enemy->body().activeInHierarchy(), .dead = enemy->fallen()});
  const auto chosen = memberTarget(object().position().x, spots);
  if (!chosen) return nullptr;
  nearEnemy_ = enemies[*chosen]->body();
  return enemies[*chosen];
}

void ExplorePlayer::playerUpdate() {
  if (dead || playing("skill")) return;
  DoAction();
}

void ExplorePlayer::DoAction() {
  if (dead || dashing() || playing("attack")) return;
  Foe* target = FindNearEnemy();
  const double x = object().position().x;
  const double d = target ? x - target->body().position().x : 0;
  // Without a target this is false, so the member faces and walks right.
  const bool onLeft = target && d > 0;
  setAniDirection(!onLeft);
  if (target && std::abs(d) < stats.range) {
    // AttackClick compares the distance with this sum to choose between shot and swing, so it has
    // to be set first.
    sumofsize = static_cast<float>(collidersize + target->contactRadius());
    AttackClick();
    if (playing("walk")) SetAnimation("idle", true);
    return;
  }
  ExplorePlayer* leader = party->leader();
  if (leader == this) {
    SetAnimation("walk", true);
    engine::tween::moveX(object(), x + (onLeft ? -kLeaderPace : kLeaderPace) * mspd, kTick);
    return;
  }
  // Without a leader, the member's own position serves as the base of the formation.
  const double place = formationPlace(leader ? leader->object().position().x : x, static_cast<std::size_t>(order),
                                      party->formationSpacing());
  // Followers only ever catch up to the right; one that is level with its place or ahead of it
  // waits in idle.
  if (x - place < -kFollowerSlack) {
    setAniDirection(true);
    SetAnimation("walk", true);
    // At x 100 with its place at 150, a frame of 0.02 seconds gives a share of 0.16 and a step of
    // 8. The cap at 1 makes a frame longer than 0.125 seconds end on the place, not beyond it.
    const double share = std::clamp(kFollowerCatchUp * world().frameSeconds(), 0.0, 1.0);
    engine::tween::moveX(object(), x + (place - x) * share, kTick);
  } else {
    SetAnimation("idle", true);
  }
}

void ExplorePlayer::AttackClick() {
  if (dead || playing("skill") || !canAttack) return;
  // The cooldown, the critical roll and critHop come before the target test, so they also happen
  // when no target is found.
  canAttack = false;
  cancelInvoke("clearAttack");
  if (std::isfinite(attackcooltime)) invoke("clearAttack", attackcooltime);
  Foe* target = FindNearEnemy();
  critical = stats.crt > world().random().value();
  critHop();
  if (!target) return;
  const double d = object().position().x - target->body().position().x;
  setAniDirection(d <= 0);
  std::string chosen;
  if (stats.ranged() && sumofsize < std::abs(d) && std::abs(d) <= stats.range) {
    chosen = "attack_range";
  } else {
    chosen = meleeSwing(stats.aspd / 100);
  }
  SetAnimation(chosen, false);
}

// In reach and in front, or overlapping.
bool ExplorePlayer::reaches(Foe& enemy, double reach) const {
  if (!enemy.body().activeInHierarchy()) return false;
  const double d = object().position().x - enemy.body().position().x;
  const bool facingRight = skeletonHero_->skeleton().flipX();
  // The second test lets a wide enemy be hit at its edge: with reach 80, collider size 30 and
  // contact radius 60, one at distance 85 still counts.
  const bool inReach = std::abs(d) < reach || std::abs(d) < collidersize + enemy.contactRadius();
  const bool inFront = (d < 0 && facingRight) || (d > 0 && !facingRight) || std::abs(d) < collidersize * 0.5;
  return inReach && inFront;
}

void ExplorePlayer::strikeInReach(double reach, bool withSound, bool criticalSound) {
  bool struck = false;
  for (Foe* enemy : party->enemiesOfDay()) {
    if (!reaches(*enemy, reach)) continue;
    enemy->takeHit({charidx, critical ? stats.crtpwr : stats.atk, stats.pierce, true, critical});
    struck = true;
  }
  // One sound covers the whole swing, however many enemies it struck, and a miss stays silent.
  if (struck && withSound) hitSound(criticalSound && critical);
}

void ExplorePlayer::skillArea(double front, double back) {
  const double x = object().position().x;
  const bool right = skeletonHero_->skeleton().flipX();
  const double low = right ? x - back : x - front, high = right ? x + front : x + back;
  const Hit hit{charidx, stats.skillpwr, stats.pierce, true, false};
  for (Foe* enemy : party->enemiesOfDay()) {
    const double at = enemy->body().position().x;
    if (!enemy->body().activeInHierarchy() || at <= low || at >= high) continue;
    // For jobs 2 and 3, burn or freeze takes the place of takeHit and receives the same hit.
    if (stats.job == 2)
      enemy->burn(hit);
    else if (stats.job == 3)
      enemy->freeze(hit);
    else
      enemy->takeHit(hit);
  }
}

void ExplorePlayer::HandleEvent(const engine::skeleton::Event& event) {
  if (event.name == "attack_end") {
    if (stats.ranged())
      strikeInReach(skeletonHero_->object().scale().x * 100, true, false);
    else
      strikeInReach(stats.range, true, true);
  } else if (contains(event.name, "skill_end")) {
    std::string_view rest = event.name;
    // Only a name that begins with the mark keeps its numbers; otherwise the text is emptied and
    // both values stay 0. The area then has no width, and as its edges are excluded it strikes
    // nobody.
    rest.remove_prefix(std::min(rest.size(), rest.find("skill_end_") == 0 ? sizeof("skill_end_") - 1 : rest.size()));
    const auto split = rest.find('_');
    double front = 0, back = 0;
    std::from_chars(rest.data(), rest.data() + std::min(split, rest.size()), front);
    if (split != std::string_view::npos) std::from_chars(rest.data() + split + 1, rest.data() + rest.size(), back);
    skillArea(front * kTableUnit, back * kTableUnit);
  } else if (contains(event.name, "range")) {
    partyShot(event.name);
  }
}

void ExplorePlayer::partyShot(const std::string& eventName) {
  const auto shot = parseRangeEvent(eventName);
  if (!shot) return;
  // A dy of 10 gives 33.6 and is raised to 50, while a dy of 20 gives 67.2 and stays.
  const double rise = std::max(shot->dy * kTableUnit, kMinShotRise), ahead = shot->dx * kTableUnit;
  const engine::Vec2 here = object().position();
  Foe* target = FindNearEnemy();
  engine::Vec2 aim;
  if (target) {
    const engine::Vec2 there = target->body().position();
    // Turning comes first, because both the close strike and the shot's start read the facing from
    // the skeleton.
    setAniDirection(there.x >= here.x);
    aim = {there.x, there.y + target->headHeight() * 0.5};
    if (std::abs(here.x - there.x) > stats.range)
      aim.x = here.x < there.x ? here.x + stats.range : here.x - stats.range;
    // A target this near is struck directly, and no projectile is fired.
    if (std::abs(here.x - there.x) < kCloseShot) {
      strikeInReach(kCloseShot, true, false);
      return;
    }
  }
  const bool right = skeletonHero_->skeleton().flipX();
  if (!target) aim = {right ? here.x + stats.range : here.x - stats.range, here.y + rise};
  // A negative dx starts the shot ahead of the member: facing right, −10 puts it 33.6 to the
  // right.
  const engine::Vec2 start{right ? here.x - ahead : here.x + ahead, here.y + rise};
  fireHeroShot(*gameScene, "char_", shot->kind, start, skeletonHero_->object().scale().x, aim,
               {stats.atk, stats.pierce, stats.crtpwr, critical, charidx});
}

// The weapon's swing and the dash effect stay as they are; the leader's voice comes at once.
void ExplorePlayer::fall() {
  // Set first, so that the guards in playerUpdate, DoAction and AttackClick already hold during
  // the rest. The party is told last, when the bar is hidden and the death animation has begun.
  dead = true;
  if (healthBar) healthBar->object().setActive(false);
  if (SkillBtn) SkillBtn->setDisable(true);
  SetAnimation("death", false);
  if (mainChar) gameScene->playSound(stats.boy != 0 ? "Sounds/voice_boydeath" : "Sounds/voice_girldeath", 0);
  party->memberFell(*this);
}

ENGINE_COMPONENT(ExplorePlayer);

}  // namespace quelbrine
