#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace quelbrine {

// A scene with ruby and gold counters, as the shop sees it: the hub, or the defense scene it also opens over. The
// counters count to the core's balance, clamped at 0.
class PurseHost {
 public:
  virtual ~PurseHost() = default;
  virtual void UpdateRuby() = 0;
  virtual void UpdateGold() = 0;
};

// The hub as the quest, check-in, shop, friends, chat, ranking and settings screens see it: its counters, badges
// and the state it keeps for them, and the screens it opens for them.
class MetaHost : public PurseHost {
 public:
  enum class Badge { Quest, CheckIn, Rank };

  // The ruby counter counts to a value the screen shows ahead of the balance.
  virtual void showRubies(std::int64_t shown) = 0;
  virtual void setPlayerName(const std::string& shownName) = 0;

  virtual void setBadge(Badge badge, bool shown) = 0;
  virtual bool badgeShown(Badge badge) const = 0;
  // Recomputes the quest badge from the quests that can be claimed now.
  virtual void refreshQuestNew() = 0;

  // Check-in tokens as last read; the player's place on the "stat" board (1000 until read).
  virtual std::int32_t& serverCINum() = 0;
  virtual std::int32_t statRank() const = 0;

  // The shop over the hub, on its first tab; the read-only view of another player's heroes under `parent`.
  virtual void showShopPopUP() = 0;
  virtual void showPlayerHeroes(engine::Object& parent, const std::string& playerId, const std::string& shownName) = 0;
};

// A screen of the hub, with its back reference. The opener tells it its host by the message "SetGameScene",
// whose argument is the host's object, before the screen starts.
class MetaScreen : public engine::Component {
 public:
  MetaHost* gameScene = nullptr;

  void SetGameScene(engine::Object* host);
};

}  // namespace quelbrine
