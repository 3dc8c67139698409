/*
 * Turns a quest's table row and its counter into what the quest screen shows and pays, and applies
 * a claim to the counters. The functions keep no state of their own, and only applyClaim writes to
 * the records handed in. Goal and reward both follow the counter's num, so a caller must take the
 * reward before applyClaim changes it.
 */
#include "screens/meta/quest_board.h"

#include <charconv>
#include <limits>

#include "core/quest_rules.h"
#include "core/saturating.h"

namespace quelbrine::meta {

namespace {

constexpr std::int32_t kDaily = 1;
constexpr std::int32_t kWeekly = 7;
constexpr const char* kDailyVisit = "5";
constexpr const char* kWeeklyVisits = "10";

// The kind before the ":" of a table text such as "r:20", and the number after it.
std::string_view kindOf(std::string_view text) {
  const std::size_t colon = text.find(':');
  return colon == std::string_view::npos ? std::string_view() : text.substr(0, colon);
}

// "r:20" gives 20. Without a colon, or with no readable number after it, the result stays 0.
float numberOf(std::string_view text) {
  const std::size_t colon = text.find(':');
  float number = 0;
  if (colon != std::string_view::npos) std::from_chars(text.data() + colon + 1, text.data() + text.size(), number);
  return number;
}

}  // namespace

QuestTab questTab(const QuestExcel& row) {
  if (row.day == kDaily) return QuestTab::Daily;
  if (row.day == kWeekly) return QuestTab::Weekly;
  return QuestTab::Achievements;
}

bool isTimed(const QuestExcel& row) { return row.day != 0; }

std::int64_t shownGoal(const QuestExcel& row, const QuestData& counter) {
  return questGoalAt(row, counter.num).value_or(std::numeric_limits<std::int64_t>::max());
}

std::int64_t questProgress(const std::string& key, const QuestExcel& row, const QuestData& counter,
                           const UserData& user) {
  if (isTimed(row)) return counter.done == 1 ? 0 : counter.num;
  if (key == "0") return user.maxstage;
  if (key == "1") return user.maxwave;
  if (key == "2") return user.maxmeter;
  if (key == "3") return user.waves;
  if (key == "4") return user.kills;
  return 0;
}

float questFill(std::int64_t progress, std::int64_t goal) {
  if (goal <= 0) return 1;
  return static_cast<float>(progress) / static_cast<float>(goal);
}

std::int32_t questReward(const QuestExcel& row, const QuestData& counter) {
  // "r:20" with rplus 5 pays 20 + 5 × 2 = 30 at num 2. Amounts outside the 32-bit range are
  // clamped before the cast, which would be undefined for them; the negated tests also catch NaN,
  // which becomes the maximum.
  const float amount = numberOf(row.reward) + row.rplus * static_cast<float>(counter.num);
  if (!(amount < 2147483647.0F)) return std::numeric_limits<std::int32_t>::max();
  if (!(amount > -2147483648.0F)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(amount);
}

std::string questRewardSprite(const QuestExcel& row) {
  const std::string_view kind = kindOf(row.reward);
  if (kind == "r") return "i_ruby";
  if (kind == "g") return "i_gold";
  return {};
}

void applyClaim(const std::string& key, const QuestExcel& row, QuestList& quests) {
  QuestData& counter = quests[key];
  // A lifetime num of 4 becomes 5, from which the next goal and reward are computed; at the 32-bit
  // maximum it stays there.
  counter.num = isTimed(row) ? 0 : saturatingAdd<std::int32_t>(counter.num, 1);
  counter.done = 1;
  if (key == kDailyVisit) {
    QuestData& weekly = quests[kWeeklyVisits];
    weekly.num = saturatingAdd<std::int32_t>(weekly.num, 1);
  }
}

}  // namespace quelbrine::meta
