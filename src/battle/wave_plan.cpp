/*
 * Turns a wave number into enemies. composeWave picks the ids, waveEnemy works out one enemy's
 * numbers from the mode's traits, its table row and the wave, and dressWaveEnemy writes them onto
 * an Enemy and hides it. Chance decides only the regular ids and the shuffled order; the special
 * enemy's id follows from the wave number alone.
 */
#include "battle/wave_plan.h"

#include <algorithm>

#include "core/tolvic_utils.h"
#include "engine/scene/object.h"
#include "units/enemies/projectile_kinds.h"

namespace quelbrine {

namespace {
constexpr std::int64_t kBossEvery = 10;
constexpr std::int64_t kRegularBase = 10, kRegularMost = 20, kIdBase = 20, kIdMost = 39;
constexpr std::int64_t kGrowthEvery = 5;
constexpr std::int64_t kFirstBoss = 100, kBossCount = 23, kBossCycleStart = 24;
constexpr std::int64_t kFirstSmallBoss = 10, kSmallBossCycle = 30, kSmallBossCycleStart = 31, kSmallBossShift = 9;
constexpr std::int64_t kSmallBossLimit = 40;
constexpr float kWaveGrowth = 12;
constexpr double kSmallBossHealth = 8, kBossHealth = 20;
constexpr std::int32_t kLastMiddleBoss = 113;
}  // namespace

WaveComposition composeWave(std::int64_t wave, engine::Random& random) {
  WaveComposition plan;
  // A number below 1 gives an empty wave, which keeps the divisions and remainders below on
  // positive values.
  if (wave < 1) return plan;
  // One more enemy every five waves: wave 7 has 11, and from wave 50 on it stays at 20.
  const std::int64_t count = std::min(wave / kGrowthEvery + kRegularBase, kRegularMost);
  const auto highestId = static_cast<int>(std::min(wave / kGrowthEvery + kIdBase, kIdMost));
  // The upper bound of range is exclusive, hence the + 1. Wave 7 draws ids 0 to 21; from wave 95
  // on the highest is 39. Ids may repeat.
  for (std::int64_t i = 0; i < count; ++i) plan.regular.push_back(random.range(0, highestId + 1));
  if (wave % kBossEvery == 0) {
    const std::int64_t q = wave / kBossEvery;
    // Waves 10 to 230 bring bosses 100 to 122 in turn; wave 240 has q = 24 and starts again at
    // 100.
    const std::int64_t id = q + kFirstBoss - 1 < kFirstBoss + kBossCount
                                ? q + kFirstBoss - 1
                                : (q - kBossCycleStart) % kBossCount + kFirstBoss;
    plan.bosses.push_back(static_cast<std::int32_t>(id));
  } else {
    // Wave 1 brings id 10 and wave 29 id 38; wave 31 starts again at 10. Ids 19, 29 and 39 would
    // fall on every tenth wave, which has a boss instead, so they never come as small bosses.
    const std::int64_t id = wave + kSmallBossShift < kSmallBossLimit
                                ? wave + kSmallBossShift
                                : (wave - kSmallBossCycleStart) % kSmallBossCycle + kFirstSmallBoss;
    plan.smallBosses.push_back(static_cast<std::int32_t>(id));
  }
  return plan;
}

// Appends to both lists without clearing them. An entry adds one item to each, so the same index
// stays one attack: "n45_15&r120" adds n and r, and 45_15 and 120. Empty entries add nothing.
void splitAttacks(std::string_view attackType, std::vector<std::string>& kinds, std::vector<std::string>& reaches) {
  while (true) {
    const std::size_t end = attackType.find('&');
    const std::string_view entry = attackType.substr(0, end);
    if (!entry.empty()) {
      const char kind = entry.front();
      std::string reach;
      std::ranges::copy_if(entry, std::back_inserter(reach), [kind](char c) { return c != kind; });
      kinds.emplace_back(1, kind);
      reaches.push_back(std::move(reach));
    }
    if (end == std::string_view::npos) break;
    attackType.remove_prefix(end + 1);
  }
}

// Only walk speed, height and attack text come from the row; its hp, atk and other stats are not
// used, the traits replace them. Attack and health grow with the wave, while def, pierce and aspd
// stay fixed.
WaveEnemy waveEnemy(const WaveTraits& traits, const EnemyExcel& row, std::int32_t id, std::int32_t bossType,
                    std::int64_t wave) {
  const double growth = TolvicUtils::PercentValue(kWaveGrowth, wave - 1);
  WaveEnemy enemy;
  enemy.stats.atk = traits.atk * growth;
  enemy.stats.def = traits.def;
  enemy.stats.pierce = traits.pierce;
  enemy.stats.aspd = traits.aspd;
  if (bossType == kSmallBoss) {
    enemy.stats.MaxHealth = traits.hp * kSmallBossHealth * growth;
    enemy.scale = traits.smallBossSize;
  } else if (bossType == kBoss) {
    enemy.stats.MaxHealth = traits.hp * kBossHealth * growth;
    enemy.scale = id < kFirstBoss         ? traits.earlyBossSize
                  : id <= kLastMiddleBoss ? traits.middleBossSize
                                          : traits.lateBossSize;
  } else {
    // A defense enemy with id 10 has (5 + 10 × 0.5) × 2 = 20 health before growth; the same id in
    // explore has 610.
    enemy.stats.MaxHealth = (traits.hp + id * traits.idHealth) * traits.regularHealthFactor * growth;
    enemy.scale = traits.regularSize;
  }
  // Walk speed follows the size, so a larger body also walks faster.
  enemy.stats.mspd = static_cast<float>(row.mspd * enemy.scale);
  enemy.headendYpos = static_cast<std::int32_t>(enemy.scale * row.height * kTableUnit);
  splitAttacks(row.attack_type, enemy.attack_types, enemy.ranges);
  return enemy;
}

void shuffleEnemies(std::vector<engine::Handle<engine::Object>>& enemies, engine::Random& random) {
  for (auto n = static_cast<int>(enemies.size()); n >= 2; --n) {
    // The index may be n − 1 itself, so an enemy can keep its place. Lists of one or none are left
    // alone.
    const int i = random.range(0, n);
    std::swap(enemies[static_cast<std::size_t>(i)], enemies[static_cast<std::size_t>(n - 1)]);
  }
}

void dressWaveEnemy(Enemy& enemy, const WaveEnemy& numbers, std::int32_t bossType, Battlefield& scene) {
  enemy.gameScene = &scene;
  enemy.stats = numbers.stats;
  enemy.attack_types = numbers.attack_types;
  enemy.ranges = numbers.ranges;
  enemy.bossType = bossType == kSmallBoss || bossType == kBoss ? bossType : kRegular;
  enemy.headendYpos = numbers.headendYpos;
  engine::Object& made = enemy.object();
  // The root stays at scale 1 and only these two children take the size; other children are not
  // resized here.
  made.setScale(1);
  for (const char* part : {"skeleton", "effect"})
    if (engine::Object* child = made.child(part)) child->setScale(numbers.scale);
  // The inactive state is also what marks the enemy as waiting for WaveDriver::getInActiveEnemy.
  made.setActive(false);
}

}  // namespace quelbrine
