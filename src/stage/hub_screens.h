#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "screens/meta/meta_host.h"
#include "ui_kit/increasing_num.h"

namespace quelbrine {

// The hub's side of its quest, check-in, shop, friends, chat, ranking and settings screens: its buttons open
// them, and they see the hub's counters, badges and state through this component.
class HubScreens : public engine::Component, public MetaHost {
 public:
  static constexpr std::int32_t kUnknownRank = 1000;

  engine::Handle<engine::Object> HudT;
  engine::Handle<engine::Object> mainCamera;
  engine::Handle<ui_kit::IncreasingNum> goldNum;
  engine::Handle<ui_kit::IncreasingNum> rubyNum;
  engine::Handle<engine::widgets::Label> playerName;
  engine::Handle<engine::Object> newInQuest;
  engine::Handle<engine::Object> newInCheckIn;
  engine::Handle<engine::Object> newRank;
  std::int32_t ciTokens = 0;
  std::int32_t rank = kUnknownRank;

  static void describe(engine::ComponentClass<HubScreens> c);

  // The hub's buttons, by the pressed object's name.
  void MetaClick(engine::Object* sender);

  void UpdateRuby() override;
  void UpdateGold() override;
  void showRubies(std::int64_t shown) override;
  void setPlayerName(const std::string& shownName) override;
  void setBadge(Badge badge, bool shown) override;
  bool badgeShown(Badge badge) const override;
  void refreshQuestNew() override;
  std::int32_t& serverCINum() override { return ciTokens; }
  std::int32_t statRank() const override { return rank; }
  void showShopPopUP() override;
  void showPlayerHeroes(engine::Object& parent, const std::string& playerId, const std::string& shownName) override;

 protected:
  void onStart() override;

 private:
  engine::Object* open(std::string_view templatePath, std::string_view name, engine::Object* parent);
  engine::Object* badge(Badge which) const;
};

}  // namespace quelbrine
