#pragma once

#include <optional>
#include <string>

#include "backend/api.h"
#include "core/records.h"
#include "core/tables.h"

namespace quelbrine {

// Another player's records as read from the backend: outside input. What the raid, the duel, the friends, the
// rankings and the hero view show of them passes this check first.
struct OtherPlayer {
  LobbyData lobbyData;
  UserData userData;
  CharList charList;
  InvenList invenList;
  TreasureList treasureList;
  // The hero to show, a key of the hero table with its record in charList; none when the player's current hero is
  // no hero of this game, and then only the name is shown.
  std::optional<std::string> hero;
};

// The keys read of another player.
inline constexpr std::array<std::string_view, 5> kOtherPlayerKeys{"lobbyData", "userData", "charList", "invenList",
                                                                  "treasureList"};

// Reads what came back for another player. A text that does not parse leaves that record at its defaults; keys no
// table holds are dropped (a worn one leaves its slot empty); levels, ranks, promotions and copies are held to
// their ranges; a gear item's skin is its own key. So no name that reaches a resource path comes from outside.
OtherPlayer readOtherPlayer(const backend::DataMap& data, const Tables& tables);

}  // namespace quelbrine
