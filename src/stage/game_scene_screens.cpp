// The hub as the host of the hero, gear, treasure and summon screens, which its navigation opens: it keeps its
// counters and its fighting hero in step with what they change, and offers the shop.
#include "core/game_manager.h"
#include "engine/scene/object.h"
#include "screens/heroes/screen_parts.h"
#include "stage/game_scene.h"
#include "stage/hub/hub_navigation.h"
#include "stage/hub/hub_state.h"
#include "ui_kit/increasing_num.h"
#include "units/heroes/hero_stats.h"
#include "units/heroes/player.h"

namespace quelbrine {

namespace {

Player* fightingHero(engine::Object& scene) { return scene.getInChildren<Player>(); }

}  // namespace

void GameScene::showGold() { UpdateGold(); }

void GameScene::showRubyBalance() { UpdateRuby(); }

void GameScene::showRubies(std::int64_t shownRubies) {
  if (rubyNum) rubyNum->SetNum(shownRubies);
}

void GameScene::askToBuyRubies() {
  if (auto* navigation = object().get<HubNavigation>()) navigation->NotEnoughRuby();
}

void GameScene::openShop() {
  auto* navigation = object().get<HubNavigation>();
  // The shop opens on its first tab, as the hub's own offer opens it.
  if (engine::Object* shop = navigation ? navigation->showShopPopUP() : nullptr)
    shop->send("TabBtnClick", shop->findDeep("TabBtn1"));
}

void GameScene::rebuildHero() {
  GameManager* core = theCore();
  Player* hero = fightingHero(object());
  if (!core || !hero) return;
  const std::string key = fightingHeroKey(core->tables, core->userData);
  const auto owned = core->charList.find(key);
  hero->refreshChar({core->tables, core->userData, core->invenList, core->treasureList}, key,
                    owned == core->charList.end() ? CharData{} : owned->second);
}

void GameScene::redressHero() {
  GameManager* core = theCore();
  Player* hero = fightingHero(object());
  if (!core || !hero || !hero->skeletonHero() || !hero->skeletonHero()->hasSkeleton()) return;
  hero->stats.skins = wornSkins(core->userData, core->invenList);
  dressFigure(*hero->skeletonHero(), hero->stats.skins, hero->stats.job, core->userData.hidehelmet != 0);
}

void GameScene::rankChanged() {
  if (auto* hub = object().get<HubState>()) hub->updateRank();
}

void GameScene::questsChanged() {
  if (auto* hub = object().get<HubState>()) hub->refreshQuestNew();
}

}  // namespace quelbrine
