#pragma once

#include <cstdint>
#include <string>

#include "core/records.h"
#include "engine/time/random.h"
#include "units/enemies/enemy_stats.h"

namespace quelbrine {

// The greatest integer key of a record map, whatever its order; 0 for an empty map.
template <class Record>
std::int32_t highestOwnedKey(const RecordMap<Record>& owned) {
  std::int32_t highest = 0;
  for (const auto& [key, record] : owned) {
    std::int32_t value = 0;
    for (char c : key) {
      if (c < '0' || c > '9' || value > 100'000'000) {
        value = 0;
        break;
      }
      value = value * 10 + (c - '0');
    }
    highest = std::max(highest, value);
  }
  return highest;
}

// The grade of a dropped house or tower, from the highest grade owned of that kind and the wave: always 2 to 12.
std::int32_t dropGrade(std::int32_t highestOwned, std::int64_t wave, engine::Random& random);

// What a boss drop is: a raid ticket one time in four, else a house or a tower at even odds.
enum class BossDrop { RaidTicket, House, Tower };
BossDrop rollBossDrop(engine::Random& random);

// One more copy of grade `grade`: `have` + 1, or a new record of one copy at level 0.
template <class Record>
void grantGrade(RecordMap<Record>& owned, std::int32_t grade) {
  const std::string key = std::to_string(grade);
  if (auto found = owned.find(key); found != owned.end())
    found.value().have = found->second.have < INT32_MAX ? found->second.have + 1 : found->second.have;
  else
    owned.emplace(key, Record{});
}

}  // namespace quelbrine
