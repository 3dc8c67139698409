#pragma once

#include <cstdint>
#include <string>

#include "core/records.h"
#include "core/tables.h"

namespace quelbrine::meta {

// The three tabs of the quest screen.
enum class QuestTab { Achievements = 0, Daily = 1, Weekly = 2 };
QuestTab questTab(const QuestExcel& row);
bool isTimed(const QuestExcel& row);

// A quest's goal at its counter's level as the screen shows it: a compound goal beyond the 64-bit range
// saturates there (the screen never sets a counter back).
std::int64_t shownGoal(const QuestExcel& row, const QuestData& counter);

// A timed quest's progress in its period (0 once claimed); a lifetime quest's field of the main record.
std::int64_t questProgress(const std::string& key, const QuestExcel& row, const QuestData& counter,
                           const UserData& user);

// The bar's fill: progress over goal, full for a goal of 0 or less.
float questFill(std::int64_t progress, std::int64_t goal);

// What a claim pays at the counter's level: truncate(n + rplus × num) in single precision.
std::int32_t questReward(const QuestExcel& row, const QuestData& counter);
// "i_ruby" for rubies, "i_gold" for gold, empty for any other kind.
std::string questRewardSprite(const QuestExcel& row);

// One claim's change of the counters: a timed quest starts its period's count again, a lifetime quest rises a
// level; either is done. Quest "5" (the daily visit) also counts one for quest "10".
void applyClaim(const std::string& key, const QuestExcel& row, QuestList& quests);

}  // namespace quelbrine::meta
