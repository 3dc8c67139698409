// The hub as the host of the hero, gear, treasure and summon screens, which its navigation opens: it keeps its
// counters and its fighting hero in step with what they change, and offers the shop.
#include "core/game_manager.h"
#include "engine/scene/object.h"
#include "screens/heroes/screen_parts.h"
#include "stage/game_scene.h"
#include "stage/hub/hub_navigation.h"
#include "ui_kit/increasing_num.h"
#include "units/heroes/player.h"

namespace quelbrine {

namespace {

Player* fightingHero(engine::Object& scene) { return scene.getInChildren<Player>(); }

}  // namespace

void GameScene::showGold() { UpdateGold(); }

void GameScene::showRubyBalance() {
  GameManager* core = theCore();
  if (!core) return;
  if (core->RB < 0) core->RB = 0;
  if (rubyNum) rubyNum->SetNum(core->RB);
}

void GameScene::showRubies(std::int64_t shownRubies) {
  if (rubyNum) rubyNum->SetNum(shownRubies);
}

void GameScene::askToBuyRubies() {
  GameManager* core = theCore();
  if (!core) return;
  core->Dialog("", core->getString("루비가 충분하지 않습니다. 구입하시겠습니까?"), [this] { openShop(); });
}

void GameScene::openShop() {
  if (auto* navigation = object().get<HubNavigation>()) navigation->showShopPopUP();
}

void GameScene::rebuildHero() {
  GameManager* core = theCore();
  Player* hero = fightingHero(object());
  if (!core || !hero) return;
  hero->refreshChar({core->tables, core->userData, core->invenList, core->treasureList}, core->userData.hero,
                    core->charList[core->userData.hero]);
}

void GameScene::redressHero() {
  GameManager* core = theCore();
  Player* hero = fightingHero(object());
  if (!core || !hero || !hero->skeletonHero() || !hero->skeletonHero()->hasSkeleton()) return;
  hero->stats.skins = wornSkins(core->userData, core->invenList);
  for (const auto& [slot, attachment] :
       skinAttachments(hero->stats.skins, hero->stats.job, core->userData.hidehelmet != 0))
    hero->skeletonHero()->skeleton().setAttachment(slot, attachment);
}

void GameScene::rankChanged() {
  // The rank label is the hub's; it reads the boards when it refreshes.
}

void GameScene::questsChanged() {
  // The quest marker is the hub's; its quests come with the quest screen.
}

}  // namespace quelbrine
