#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelbrine {

// A row of the enemy table as the stage driver fills it: the look and reach come from the file, the stats are
// the same for every enemy and grow with the stage.
struct EnemyExcel {
  double hp = 2.0, atk = 1.0, def = static_cast<double>(0.05F), pierce = static_cast<double>(0.08F);
  float aspd = 40, mspd = 0;
  std::string attack_type;
  std::int32_t height = 0;
};
using EnemyTable = std::map<std::int32_t, EnemyExcel>;

// Whether the reader needs each row's walk speed: the enemies of the wave modes walk by it, the main stage's stand
// where they spawn and ignore it.
enum class WalkSpeed { Ignored, Required };

// Reads the text of "XmlData/enemy". Nothing when it is no XML, a row lacks its id or height (or, where required,
// a decimal walk speed), or an id repeats.
std::optional<EnemyTable> readEnemyTable(std::string_view xml, WalkSpeed walkSpeed = WalkSpeed::Ignored);

// One attack of an enemy: its kind letter and its reach, a front reach optionally followed by "_" and a back reach.
struct EnemyAttack {
  char kind = 0;
  std::int32_t reach = 0;  // the front reach
  std::string reachText;
};
// "n45_15&r120": the parts at "&", each a letter followed by its reach.
std::vector<EnemyAttack> enemyAttacks(std::string_view attackType);

struct StageEnemy {
  double MaxHealth = 0, atk = 0;
  double size = 1.3;
  std::int32_t headendYpos = 0;
};
inline constexpr std::int32_t kFirstBossId = 100;
// Health and attack grow by PercentValue(9, stage − 1); a boss has ten times the health; attack is at least 1.
StageEnemy stageEnemy(const EnemyExcel& row, std::int32_t id, bool boss, std::int64_t stage);

// Where the next enemy comes in, from the hero's x.
double enemyEntryX(double heroX, bool boss);

// The boss countdown counts `timeout` steps of 1 / speed seconds down from `timeout`; at −1 the boss is lost.
inline constexpr std::int32_t kBossTimeout = 20;

// The stage and sub-stage as the HUD shows them.
std::string stageLabel(std::int64_t stage, std::int32_t substage);

}  // namespace quelbrine
