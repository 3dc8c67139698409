#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/records.h"
#include "core/tables.h"

namespace quelbrine {

// The public record keys of another player that a raid friend or a duel opponent is built from.
inline constexpr const char* kOtherPlayerKeys[] = {"userData", "charList", "invenList", "treasureList"};

// Another player's records as this game may fight with them. They come from someone else's device, so they are
// held to what this game itself could have written: the current hero names a row of the hero table, upgrade
// levels and promotions stay within their caps, worn gear names gear of the gear table, and treasure levels stay
// within their rows' maxima. A key the player lacks keeps its default.
struct OtherPlayer {
  UserData user;
  CharList heroes;
  InvenList inventory;
  TreasureList treasures;

  // The fighting hero's upgrades: its entry in `heroes`, else a fresh record.
  CharData hero() const;
  bool ownsHero() const { return heroes.find(user.hero) != heroes.end(); }
};

// Nothing when a text that is present is no record of its kind, or the current hero is unknown to this game:
// such a player cannot be built and is replaced by a default one.
std::optional<OtherPlayer> readOtherPlayer(const std::map<std::string, std::string>& texts, const Tables& tables);

}  // namespace quelbrine
