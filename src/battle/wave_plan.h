#pragma once

#include <cstdint>
#include <vector>

#include "battle/wave_rules.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/time/random.h"
#include "units/enemies/enemy.h"
#include "units/enemies/enemy_stats.h"

namespace quelbrine {

// The enemy ids of one wave (a defense wave or an explore day): the regular enemies in draw order, then the one
// special enemy, a boss on every tenth number and a small boss on all others.
struct WaveComposition {
  std::vector<std::int32_t> regular, smallBosses, bosses;
  std::size_t total() const { return regular.size() + smallBosses.size() + bosses.size(); }
};
WaveComposition composeWave(std::int64_t wave, engine::Random& random);

// What the two wave drivers do differently, as numbers: the table values that are the same for every enemy of the
// mode, how a regular enemy's health grows with its id, and the size of each kind.
struct WaveTraits {
  double hp = 5, atk = 1;
  // The defense's are single-precision values widened, the explore's are exact.
  double def = static_cast<double>(0.05F), pierce = static_cast<double>(0.08F);
  float aspd = 40;
  double idHealth = 0.5, regularHealthFactor = 2;  // (hp + id × idHealth) × factor × growth
  double regularSize = 0.8, smallBossSize = 1.0;
  double earlyBossSize = 1.2, middleBossSize = 1.0, lateBossSize = 0.8;  // ids below 100, 100 to 113, from 114
};
inline constexpr WaveTraits kDefenseWaves{};
inline constexpr WaveTraits kExploreWaves{.hp = 600,
                                          .atk = 20,
                                          .def = 0.05,
                                          .pierce = 0.08,
                                          .aspd = 50,
                                          .idHealth = 1,
                                          .regularHealthFactor = 1,
                                          .regularSize = 1.0,
                                          .smallBossSize = 1.2,
                                          .earlyBossSize = 1.4,
                                          .middleBossSize = 1.2,
                                          .lateBossSize = 1.0};

// One enemy as the driver builds it for wave `wave`: health and attack grow by PercentValue(12, wave − 1).
struct WaveEnemy {
  EnemyStats stats;
  double scale = 1;
  std::int32_t headendYpos = 0;
  std::vector<std::string> attack_types, ranges;
};
WaveEnemy waveEnemy(const WaveTraits& traits, const EnemyExcel& row, std::int32_t id, std::int32_t bossType,
                    std::int64_t wave);
// Gives a wave enemy fresh from its template its numbers, its kind and its body's scale, for `scene`; it stays
// hidden until it is summoned.
void dressWaveEnemy(Enemy& enemy, const WaveEnemy& numbers, std::int32_t bossType, Battlefield& scene);

// Where a row's attack text splits: each entry's first character is its kind, the rest with every occurrence of that
// character removed is its reach text.
void splitAttacks(std::string_view attackType, std::vector<std::string>& kinds, std::vector<std::string>& reaches);

// The regular enemies come in random order: for n from the count down to 2, entry n − 1 swaps with a random one
// below n.
void shuffleEnemies(std::vector<engine::Handle<engine::Object>>& enemies, engine::Random& random);

}  // namespace quelbrine
