#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/records.h"
#include "core/tables.h"

namespace quelbrine {

inline constexpr std::int64_t kSecondsPerDay = 86'400;
inline constexpr std::int64_t kSecondsPerWeek = 604'800;

// Creates missing quests and resets the daily and weekly ones whose period ran out before `now` (server seconds),
// then starts the next periods. True when `quests` changed and must be saved.
bool resetQuests(LobbyData& lobby, QuestList& quests, const Table<QuestExcel>& rows, std::int64_t now);

// The lucky bag's lock: lifted once its stamp is before `now`. True while it still runs.
bool luckyBagLocked(LobbyData& lobby, std::int64_t now);

// The goal of a quest at level `num`; none when a compound goal leaves the 64-bit range (or comes out negative).
std::optional<std::int64_t> questGoalAt(const QuestExcel& row, std::int32_t num);

// The goal the quest's reward waits for at its current level. A compound goal beyond 64 bits sets the quest back
// to level 50.
std::int64_t questGoal(const std::string& key, const QuestExcel& row, QuestList& quests);

// Whether the reward of quest `key` can be taken at `goal`.
bool questClaimable(const std::string& key, const QuestExcel& row, const QuestList& quests, const UserData& user,
                    std::int64_t goal);

}  // namespace quelbrine
