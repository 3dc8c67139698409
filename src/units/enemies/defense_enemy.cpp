/*
 * Sorts projectile contacts by the projectile's object name: those carrying the tower mark become
 * area damage, a lingering effect or a single blow, and other contacts go to the base class. The
 * damage paths all end in the inherited `OnAttacked`, which calls back into `enemyDie` here when
 * health runs out. The reward there is read through the `progress` and `best` member pointers, so
 * a mode changes what a kill pays by by repointing them, not by overriding.
 */
#include "units/enemies/defense_enemy.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/widgets/sprite.h"
#include "units/enemies/arrow.h"

namespace quelbrine {

namespace {
constexpr std::string_view kTowerMark = "tower_";
constexpr double kSlowRate = 0.5;

struct Lingering {
  std::string_view kind;
  int ticks;
  double delay, heightShare, baseShare;
};
// The kinds that linger on an enemy: ticks, seconds between them, the effect's height on the enemy, and the base
// of the ticks as a share of the damage.
constexpr Lingering kLingering[] = {
    {"fireline", 3, 3, 0.7, 0.5},
    {"arrow4", 5, 5, 0.6, 0.5},
    {"plasmalaser1", 4, 3, 0.5, 0.5},
    {"shockwave1", 4, 3, 0.5, 0.5},
};
constexpr Lingering kOtherLingering{"", 6, 3, 0, 1};

const Lingering& lingeringOf(std::string_view kind) {
  for (const Lingering& known : kLingering)
    if (known.kind == kind) return known;
  return kOtherLingering;
}
}  // namespace

double cannonSplash(std::string_view kind) {
  if (kind == "cannon1") return 50;
  if (kind == "cannon2") return 180;
  if (kind == "cannon3") return 220;
  return 0;
}

void DefenseEnemy::OnContactEnter(engine::Object* other) {
  if (dead || !other) return;
  const std::string& name = other->name();
  if (name.find(kTowerMark) == std::string::npos) {
    Enemy::OnContactEnter(other);
    return;
  }
  Arrow* arrow = other->get<Arrow>();
  if (!arrow || arrow->dead) return;
  std::string kind = name;
  // Strips the mark wherever it occurs: "tower_arrow4" becomes "arrow4", the form the splash and
  // lingering tables are keyed by.
  for (std::size_t at; (at = kind.find(kTowerMark)) != std::string::npos;) kind.erase(at, kTowerMark.size());
  if (const double radius = cannonSplash(kind); radius > 0)
    splash(*other, radius, arrow->atk);
  else if (kind == "arrow4")
    dotDamageAttacked(arrow->charidx, kind, arrow->atk);
  else
    OnAttacked({arrow->charidx, arrow->atk, 0, false, false});
  arrow->explosion();
}

void DefenseEnemy::splash(const engine::Object& shot, double radius, double damage) {
  const double x = shot.position().x;
  const std::string charidx = shot.get<Arrow>() ? shot.get<Arrow>()->charidx : std::string();
  // The struck enemies are gathered first: a kill may change the scene's list.
  std::vector<engine::Handle<Enemy>> struck;
  // Only x counts, and strictly: "cannon2" landing at 300 strikes enemies between 120 and 480. The
  // enemy that was touched gets no separate blow, since it is found in this list like its
  // siblings.
  for (engine::Object& other : object().parent()->children())
    if (other.activeInHierarchy() && std::abs(other.position().x - x) < radius)
      if (auto* enemy = other.get<Enemy>()) struck.emplace_back(*enemy);
  for (auto& enemy : struck)
    if (enemy) enemy->OnAttacked({charidx, damage, 0, false, false});
}

// With "arrow4" and 100 damage, 50 lands at once. The ticks get a base of 50, which
// `coutinueDamage` halves and divides by 5, so each tick deals 5 before defense.
void DefenseEnemy::dotDamageAttacked(const std::string& charidx, const std::string& arrowType, double damage) {
  OnAttacked({charidx, damage * 0.5, 0, false, false});
  // The first half may have killed the enemy, and a fallen one takes no new effect.
  if (!spawndone || dead) return;
  // The effect child, named after its kind, marks it as active; a repeated hit deals just its
  // immediate half.
  if (object().child(arrowType)) return;
  const Lingering& rule = lingeringOf(arrowType);
  engine::Object& effect = effectObject(("Prefabs/range/continue/" + arrowType).c_str(), arrowType.c_str());
  double height = 0;
  if (auto* sprite = effect.get<engine::widgets::Sprite>()) {
    // As wide as the drawn figure, in the enemy's own units, at the picture's own aspect.
    sprite->makePixelPerfect();
    const engine::Vec2 natural = sprite->size;
    const double scaleX = object().worldTransform().xAxis.x;
    const double drawn = skeleton() ? skeleton()->worldBounds().size().x : natural.x;
    // The bounds are in world units and the sprite's size is local, hence the division: 120 drawn
    // at scale 0.5 gives a width of 240, and a 100 by 50 picture then gets a height of 120.
    const double width = std::trunc(scaleX != 0 ? drawn / scaleX : drawn);
    height = natural.x > 0 && natural.y > 0 ? std::trunc(width / (natural.x / natural.y)) : natural.y;
    sprite->size = {width, height};
  }
  effect.setPosition({0, rule.baseShare < 1 ? rule.heightShare * headendYpos : -0.1 * height});
  // Setting the rate alone would leave the animation speed and the attack timer as they were;
  // `updateTimeBuf` applies it to both.
  if (arrowType == "arrow4") {
    decreaseRate = static_cast<float>(kSlowRate);
    updateTimeBuf();
  }
  startRoutine(coutinueDamage(charidx, effect, false, rule.ticks, rule.delay, damage * rule.baseShare));
}

void DefenseEnemy::enemyDie(const std::string& charidx) {
  const bool boss = bossType == kSmallBoss || bossType == kBoss;
  const std::int64_t heroNumber = fall();
  // The gold is worked out before `countKill`, the drop chance from the progress as it stands
  // afterwards.
  const std::int64_t gold = enemyBaseGold(gameScene->progress().*progress, heroNumber, boss);
  gameScene->countKill();
  if (boss) {
    const UserData& after = gameScene->progress();
    if (bossDropChance(after.*progress, after.*best) > world().random().value()) gameScene->showItemPopup();
  }
  gameScene->dropGold(gold, object());
  if (!charidx.empty()) gameScene->creditKill(charidx);
}

ENGINE_COMPONENT(DefenseEnemy);

}  // namespace quelbrine
