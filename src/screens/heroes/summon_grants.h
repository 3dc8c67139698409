#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/heroes/summon_rules.h"

namespace quelbrine {

class GameManager;

// What differs between the five kinds a summon reveals, as data: the one reveal and the one grant read it.
struct SummonTraits {
  SummonKind kind;
  std::string_view recordKey;     // the record map the items go into
  std::string_view spritePrefix;  // "hero{key}", the gear key itself, "house{key}", ...
  bool byWidth;                   // houses are sized by their width
  std::int64_t UserData::*counter;
  std::array<std::string_view, 2> quests;  // counted once an item; empty for none
  std::int32_t chatFrom;                   // a new item of this grade or above is told in the world chat; 0 never
  std::string_view chatText;
};
const SummonTraits& traitsOf(SummonKind kind);

struct SummonedItem {
  std::string key;
  std::int32_t grade = 0;  // the grade letter shown; 0 for a treasure
  bool newBest = false;    // a new best grade of its kind, revealed longer, with its voice
  std::string sprite;
};

// The best grades owned when a summon starts, which its new bests are counted against.
struct BestOwned {
  std::int32_t grade = 1;                                        // heroes, houses or towers
  std::array<std::int32_t, kGearTypes.size()> gear{3, 3, 3, 3};  // ranks of 3 and below are never a new best
};
BestOwned bestOwned(GameManager& core, SummonKind kind);

// Grants `count` items of the kind into the core's records at once: each counted in the kind's draw counter and
// quests, a rare new one told in the chat. `nextGrade` gives a drawn grade, `randomIndex` a uniform index below
// its argument. Treasures stop at an empty bag, so fewer may come than were asked for.
std::vector<SummonedItem> grantSummon(GameManager& core, SummonKind kind, int count, BestOwned& best,
                                      const std::function<int()>& nextGrade,
                                      const std::function<int(int)>& randomIndex);

}  // namespace quelbrine
