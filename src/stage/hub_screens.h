#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "screens/meta/meta_host.h"

namespace quelbrine {

class GameScene;
class HubState;
class HubNavigation;

// The hub as its quest, check-in, shop, friends, chat, ranking and settings screens see it: the counters of the
// scene, the badges and server state of the hub, and the screens its navigation opens. It stands beside them on
// the scene's object, which the screens are told as their host.
class HubScreens : public engine::Component, public MetaHost {
 public:
  static void describe(engine::ComponentClass<HubScreens>) {}

  void UpdateRuby() override;
  void UpdateGold() override;
  void showRubies(std::int64_t shown) override;
  void setPlayerName(const std::string& shownName) override;
  void setBadge(Badge badge, bool shown) override;
  bool badgeShown(Badge badge) const override;
  void refreshQuestNew() override;
  std::int32_t& serverCINum() override;
  std::int32_t statRank() const override;
  void showShopPopUP() override;
  void showPlayerHeroes(engine::Object& parent, const std::string& playerId, const std::string& shownName) override;

 private:
  engine::Object* badge(Badge which) const;

  std::int32_t noTokens_ = 0;  // while the scene has no hub state
};

}  // namespace quelbrine
