/*
 * Holds the arithmetic behind an enemy's strength, health text, stagger and rewards as free
 * functions that keep no state between calls. Treasure debuffs rewrite the caller's stats in
 * place, so a second call on the same stats weakens them again. The other functions only turn
 * their arguments into a result.
 */
#include "units/enemies/enemy_stats.h"

#include <fmt/format.h>

#include <array>
#include <limits>

#include "core/saturating.h"
#include "units/combat/damage_rules.h"

namespace quelbrine {
namespace {

constexpr float kPercent = 0.01f;
constexpr std::int64_t kBossGoldFactor = 10;

struct Debuff {
  const char* regularKey;
  const char* bossKey;
  // Each row of the table sets exactly one of the two pointers; rows for float stats pass nullptr
  // here.
  double EnemyStats::*wide = nullptr;
  float EnemyStats::*narrow = nullptr;
};

const std::array<Debuff, 6> kDebuffs{{
    {"11", "12", &EnemyStats::MaxHealth},
    {"13", "14", &EnemyStats::def},
    {"15", "16", &EnemyStats::pierce},
    {"17", "18", nullptr, &EnemyStats::aspd},
    {"19", "20", nullptr, &EnemyStats::mspd},
    {"21", "22", &EnemyStats::atk},
}};

}  // namespace

void applyTreasureDebuffs(EnemyStats& stats, std::int32_t bossType, const TreasureList& owned,
                          const Table<TreasureExcel>& rows) {
  for (const Debuff& debuff : kDebuffs) {
    const char* key = bossType == kBoss ? debuff.bossKey : debuff.regularKey;
    const auto treasure = owned.find(key);
    const auto row = rows.find(key);
    // A treasure the player lacks, or one without a table row, leaves its stat untouched.
    if (treasure == owned.end() || row == rows.end()) continue;
    const auto lv = treasure->second.lv;
    const float value = row->second.value;
    if (debuff.wide) {
      double& x = stats.*debuff.wide;
      // With lv 5 and value 2, a stat of 200 drops by a tenth to about 180.
      x = x - x * lv * value * static_cast<double>(kPercent);
    } else {
      float& x = stats.*debuff.narrow;
      x = x - x * static_cast<float>(lv) * value * kPercent;
    }
  }
}

std::string enemyHealthText(double current, double full, std::int32_t bossType, bool korean) {
  if (bossType == kBoss) return fmt::format("{}/{}", healthText(current, korean), healthText(full, korean));
  return healthText(current, korean);
}

double staggerChance(std::int32_t bossType) {
  switch (bossType) {
    case kRegular:
      return 0.5;
    case kSmallBoss:
      return 0.4;
    case kBoss:
      return 0.2;
    default:
      return 0;
  }
}

double bossDropChance(std::int64_t value, std::int64_t best) {
  constexpr double kReplayChance = 0.08, kEarlyChance = 0.4, kLateChance = 0.2;
  constexpr std::int64_t kLastEarly = 49;
  // The test is for inequality, so a value above the best also gets the replay chance.
  if (value != best) return kReplayChance;
  return value <= kLastEarly ? kEarlyChance : kLateChance;
}

std::int64_t enemyBaseGold(std::int64_t progress, std::int64_t heroNumber, bool boss) {
  const std::int64_t base = saturatingAdd(progress, heroNumber);
  if (!boss) return base;
  // Comparing with a tenth of the maximum before multiplying avoids signed overflow. Progress 12
  // and hero number 3 give 15, or 150 for a boss.
  return base > std::numeric_limits<std::int64_t>::max() / kBossGoldFactor ? std::numeric_limits<std::int64_t>::max()
                                                                           : base * kBossGoldFactor;
}

}  // namespace quelbrine
