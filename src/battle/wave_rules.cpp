/*
 * Reads the enemy table and works out the main stage's enemies, their entry points and the stage
 * label. The functions keep no state; the parsing helpers return nothing for text that is not
 * wholly a number, and readEnemyTable turns that into a failed read. Its rows then feed
 * stageEnemy, and a row's attack text can be taken apart by enemyAttacks.
 */
#include "battle/wave_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <pugixml.hpp>

#include "core/tolvic_utils.h"

namespace quelbrine {

namespace {

constexpr float kStageGrowth = 9.0F;
constexpr double kBossHealthFactor = 10;
constexpr double kNormalSize = 1.3, kBossSize = 1.5, kFirstBossesSize = 1.2, kLastBossesSize = 1.0;
constexpr std::int32_t kLastOfFirstBosses = 113;
constexpr double kHeightToHead = 3.36;
constexpr double kEntryDistance = 3000, kBossEntryExtra = 1200, kHeroFarBehind = -640;

// The whole text has to be the number: "12a", " 12", an empty text and a value beyond 32 bits all
// give nothing.
std::optional<std::int32_t> integerOf(std::string_view text) {
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> decimalOf(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  // Takes unsigned char because tolower is undefined for negative values other than EOF.
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// One bad row discards the whole table. A document without matching rows is no failure and gives
// an empty table.
std::optional<EnemyTable> readEnemyTable(std::string_view xml, WalkSpeed walkSpeed) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
  EnemyTable table;
  for (const pugi::xpath_node& found : document.select_nodes("//*")) {
    pugi::xml_node node = found.node();
    // Rows are found at any depth, and their tag name may be in either case.
    if (lowered(node.name()) != "t") continue;
    auto id = integerOf(node.attribute("enemy").as_string());
    auto height = integerOf(node.attribute("height").as_string());
    // A missing number attribute reads as empty text and fails integerOf. The attack text must be
    // present but may be empty.
    if (!id || !height || !node.attribute("attack_type")) return std::nullopt;
    EnemyExcel row;
    row.attack_type = node.attribute("attack_type").as_string();
    row.height = *height;
    if (walkSpeed == WalkSpeed::Required) {
      auto speed = decimalOf(node.attribute("mspd").as_string());
      if (!speed) return std::nullopt;
      row.mspd = *speed;
    } else {
      // Here a missing or malformed speed is no error; pugixml then gives 0 or what it can read.
      row.mspd = node.attribute("mspd").as_float();
    }
    // emplace does not overwrite, so a false second means that the id came before.
    if (!table.emplace(*id, row).second) return std::nullopt;
  }
  return table;
}

// "n45_15&r120" gives n with front reach 45 and text 45_15, then r with 120 and 120. A front part
// that is no integer counts as 0, while the text is kept; empty parts are skipped.
std::vector<EnemyAttack> enemyAttacks(std::string_view attackType) {
  std::vector<EnemyAttack> attacks;
  while (!attackType.empty()) {
    auto end = attackType.find('&');
    std::string_view part = attackType.substr(0, end);
    if (!part.empty()) {
      std::string reach;
      std::ranges::copy_if(part, std::back_inserter(reach), [&](char c) { return c != part.front(); });
      const std::string_view front = std::string_view(reach).substr(0, reach.find('_'));
      attacks.push_back({part.front(), integerOf(front).value_or(0), reach});
    }
    if (end == std::string_view::npos) break;
    attackType.remove_prefix(end + 1);
  }
  return attacks;
}

StageEnemy stageEnemy(const EnemyExcel& row, std::int32_t id, bool boss, std::int64_t stage) {
  double growth = TolvicUtils::PercentValue(kStageGrowth, stage - 1);
  StageEnemy enemy;
  enemy.MaxHealth = row.hp * growth * (boss ? kBossHealthFactor : 1);
  enemy.atk = std::max(1.0, row.atk * growth);
  if (boss)
    enemy.size = id < kFirstBossId ? kBossSize : id <= kLastOfFirstBosses ? kFirstBossesSize : kLastBossesSize;
  else
    enemy.size = kNormalSize;
  // The cast drops the fraction: height 100 at size 1.3 gives 436.8, stored as 436.
  enemy.headendYpos = static_cast<std::int32_t>(enemy.size * row.height * kHeightToHead);
  return enemy;
}

// A hero at 0 meets normal enemies at 3000 and a boss at 4200. With the hero left of −640, normal
// enemies enter at a fixed 3000, so at −700 it is not 2300; a boss still follows the hero and
// enters at 3500.
double enemyEntryX(double heroX, bool boss) {
  if (boss) return heroX + kEntryDistance + kBossEntryExtra;
  return heroX < kHeroFarBehind ? kEntryDistance : heroX + kEntryDistance;
}

std::string stageLabel(std::int64_t stage, std::int32_t substage) {
  // The sub-stage is shown out of a fixed ten, whatever value is passed.
  return fmt::format("[b]{0} Stage [/b][00FF00]{1}/10", stage, substage);
}

}  // namespace quelbrine
