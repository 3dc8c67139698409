#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "platform/listeners.h"
#include "screens/meta/meta_host.h"

namespace quelbrine {

// The shop: ruby packs and packages from the store, gold for rubies, rewarded videos for rubies, and ten lucky
// arrows for 15000 rubies. Every change is queued into the core's save batch at once.
class Shop : public MetaScreen {
 public:
  // Set by the defense scene when the shop opens over it; the hub is `gameScene`.
  PurseHost* defenseScene = nullptr;
  std::vector<engine::Handle<engine::Object>> TabBtn;
  std::vector<engine::Handle<engine::Object>> grids;
  engine::Handle<engine::Object> vipgrid;
  engine::Handle<engine::widgets::ScrollDragArea> bgDragScrollView;
  engine::Handle<engine::widgets::Label> videonum;
  std::int32_t tapIdex = 0;
  std::int32_t maxChar = 16;

  static void describe(engine::ComponentClass<Shop> c);

  void TabBtnClick(engine::Object* tab);
  void buyClick(engine::Object* button);
  void buyMaterial(engine::Object* button);
  void videoClick(engine::Object* button);
  void RewardedAdCompletedHandler();
  void getVipBonus(engine::Object* button);
  void doInAppSucess(engine::Object* product);
  void refreshShop();
  void UpdateVIP();

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  void ShowNotEnoughRuby();
  void saveUserData();
  void updateCounters();
  PurseHost* host() const;

  platform::Subscription videoDone_;
};

}  // namespace quelbrine
