#pragma once

#include <cstdint>
#include <string>

#include "core/records.h"
#include "core/tables.h"

namespace quelbrine {

// 0 a regular enemy, 1 a small boss, 2 the boss with the scene's shared bar.
enum BossType : std::int32_t { kRegular = 0, kSmallBoss = 1, kBoss = 2 };

struct EnemyStats {
  double MaxHealth = 0, atk = 0, def = 0, pierce = 0;
  float aspd = 0, mspd = 0;
};

// The player's treasures weaken every enemy as it spawns: X − X × lv × value × 0.01 for each owned key of the
// enemy's set (odd keys for regular enemies and small bosses, even keys for the boss).
void applyTreasureDebuffs(EnemyStats& stats, std::int32_t bossType, const TreasureList& owned,
                          const Table<TreasureExcel>& rows);

// A boss shows "current/full", any other enemy its current health.
std::string enemyHealthText(double current, double full, std::int32_t bossType, bool korean);

// The chance that a hit with the stagger flag makes an enemy of this type reel.
double staggerChance(std::int32_t bossType);

// The chance that a small boss or boss of the wave modes drops a reward: 0.08 while replaying below the best (wave
// or distance), otherwise 0.4 up to 49 and 0.2 from 50. Both values are read after the kill's clear test.
double bossDropChance(std::int64_t value, std::int64_t best);

// The base gold a killed enemy drops: the progress (stage or wave) + the hero number, ten times that for a boss.
std::int64_t enemyBaseGold(std::int64_t progress, std::int64_t heroNumber, bool boss);

}  // namespace quelbrine
