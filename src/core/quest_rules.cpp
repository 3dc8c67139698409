/*
 * Decides when quests start over, which goal a level asks for and whether a reward can be taken.
 * Goals come from the row's increase text, a kind and a number such as "a:5" (linear) or "m:1.5"
 * (compound). The goal from questGoal is what questClaimable compares progress with. resetQuests,
 * luckyBagLocked and questGoal can write to the records they are given.
 */
#include "core/quest_rules.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/saturating.h"
#include "core/tolvic_utils.h"

namespace quelbrine {

namespace {

constexpr std::int32_t kDaily = 1;
constexpr std::int32_t kWeekly = 7;
constexpr std::int32_t kLifetime = 0;
// Quest "5" counts from 1.
constexpr const char* kQuestFromOne = "5";
constexpr std::int32_t kFallbackLevel = 50;
constexpr double kBeyondInt64 = 9.223372036854775807e18;

std::int32_t startLevel(const std::string& key) { return key == kQuestFromOne ? 1 : 0; }

std::int64_t truncated(double value, bool& fits) {
  // The bound is 2^63 as a double: the upper end is excluded, since the integer type stops one
  // below it, while −2^63 fits. Casting a value outside would be undefined, so it gives 0.
  fits = std::isfinite(value) && value < kBeyondInt64 && value >= -kBeyondInt64;
  return fits ? static_cast<std::int64_t>(value) : 0;
}

std::int64_t linearGoal(const QuestExcel& row, float x, std::int32_t num) {
  bool fits = true;
  std::int64_t goal = saturatingAdd<std::int64_t>(row.init, truncated(double(x * static_cast<float>(num)), fits));
  if (row.add < 1) return goal;
  for (std::int64_t k = 1; k <= num; ++k) {
    // With init 100, x 5, add 10, max 25 and num 2 the goal is 100 + 5 × 2 + 10 + 20 = 140.
    std::int64_t step = k * row.add;
    goal = saturatingAdd<std::int64_t>(goal, step);
    if (step > row.max) {
      if (k >= 2) goal = saturatingAdd<std::int64_t>(goal, std::int64_t{row.max} * (num - k + 1));
      break;
    }
  }
  return goal;
}

}  // namespace

bool resetQuests(LobbyData& lobby, QuestList& quests, const Table<QuestExcel>& rows, std::int64_t now) {
  bool changed = false;
  // Both flags are taken before the loop and the stamps moved after it, so the rows are judged by
  // the same period. A stamp equal to now is still running.
  bool dayOver = lobby.quest_daysec < now;
  bool weekOver = lobby.quest_weeksec < now;
  for (const auto& [key, row] : rows) {
    auto quest = quests.find(key);
    if (quest == quests.end()) {
      quests.emplace(key, QuestData{.num = startLevel(key), .done = 0});
      changed = true;
    } else if ((row.day == kDaily && dayOver) || (row.day == kWeekly && weekOver)) {
      quest.value() = QuestData{.num = startLevel(key), .done = 0};
      changed = true;
    }
  }
  // The new period counts from now, not from the old stamp: a reset at 5,000 sets 91,400.
  if (dayOver) lobby.quest_daysec = saturatingAdd<std::int64_t>(now, kSecondsPerDay);
  if (weekOver) lobby.quest_weeksec = saturatingAdd<std::int64_t>(now, kSecondsPerWeek);
  return changed;
}

bool luckyBagLocked(LobbyData& lobby, std::int64_t now) {
  if (lobby.luckyBagticks < now) {
    lobby.luckyBagticks = 0;
    return false;
  }
  return true;
}

std::optional<std::int64_t> questGoalAt(const QuestExcel& row, std::int32_t num) {
  auto colon = row.increase.find(':');
  if (colon == std::string::npos) return 0;
  std::string kind = row.increase.substr(0, colon);
  const char* first = row.increase.data() + colon + 1;
  float x = 0;
  if (std::from_chars(first, row.increase.data() + row.increase.size(), x).ec != std::errc{}) return 0;
  if (kind == "a") return linearGoal(row, x, num);
  if (kind != "m") return 0;
  bool fits = true;
  // An x of 1.5 is passed on as (1.5 − 1) × 100 = 50 percent.
  std::int64_t goal = truncated(TolvicUtils::PercentValue((x - 1) * 100, num) * row.init, fits);
  if (fits && goal >= 0) return goal;
  return std::nullopt;
}

std::int64_t questGoal(const std::string& key, const QuestExcel& row, QuestList& quests) {
  auto quest = quests.find(key);
  std::int32_t num = quest == quests.end() ? 0 : quest->second.num;
  if (auto goal = questGoalAt(row, num)) return *goal;
  if (quest != quests.end()) quest.value().num = kFallbackLevel;
  float x = 0;
  // The result needs no check: this point is reached only for an "m" text whose number questGoalAt
  // has read.
  std::from_chars(row.increase.data() + row.increase.find(':') + 1, row.increase.data() + row.increase.size(), x);
  double fallback = TolvicUtils::PercentValue((x - 1) * 100, kFallbackLevel) * row.init;
  // The fallback is held to 32 bits: 3 billion becomes 2,147,483,647, and NaN takes the same
  // branch.
  if (!(fallback < 2147483647.0)) return std::numeric_limits<std::int32_t>::max();
  if (!(fallback > -2147483648.0)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(fallback);
}

bool questClaimable(const std::string& key, const QuestExcel& row, const QuestList& quests, const UserData& user,
                    std::int64_t goal) {
  // Quests with a period compare their own count and need done to be 0; lifetime quests pick a
  // user total by their key and do not look at done.
  if (row.day != kLifetime) {
    auto quest = quests.find(key);
    return quest != quests.end() && quest->second.num >= goal && quest->second.done == 0;
  }
  std::int32_t measure = -1;
  if (std::from_chars(key.data(), key.data() + key.size(), measure).ec != std::errc{}) return false;
  switch (measure) {
    case 0:
      return user.maxstage >= goal;
    case 1:
      return user.maxwave >= goal;
    case 2:
      return user.maxmeter >= goal;
    case 3:
      return user.waves >= goal;
    case 4:
      return user.kills >= goal;
    default:
      return false;
  }
}

}  // namespace quelbrine
