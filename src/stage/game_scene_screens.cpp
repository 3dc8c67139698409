// The hub as the host of the hero, gear, treasure and summon screens: it opens them from its bottom bar under its
// HUD, keeps its counters and its fighting hero in step with what they change, and offers the shop.
#include <array>

#include "core/game_manager.h"
#include "engine/resources/paths.h"
#include "engine/scene/object.h"
#include "screens/heroes/screen_parts.h"
#include "stage/game_scene.h"
#include "ui_kit/increasing_num.h"
#include "units/heroes/player.h"

namespace quelbrine {

namespace {

struct ScreenButton {
  std::string_view button, templatePath, name;
};
constexpr std::array<ScreenButton, 4> kScreenButtons{{
    {"heroBtn", "Prefabs/characterPopup", "characterPopup"},
    {"gearBtn", "Prefabs/gearPopup", "gearPopup"},
    {"treasureBtn", "Prefabs/TreasurePopup", "TreasurePopup"},
    {"summonBtn", "Prefabs/drawPopup", "drawPopup"},
}};
constexpr std::string_view kHud = "camera/HudT";
constexpr std::string_view kShopTemplate = "Prefabs/shopPopup";

Player* fightingHero(engine::Object& scene) { return scene.getInChildren<Player>(); }

}  // namespace

void GameScene::describeScreens(engine::ComponentClass<GameScene>& c) {
  c.message("ScreenBtnClick", &GameScene::ScreenBtnClick);
}

void GameScene::ScreenBtnClick(engine::Object* sender) {
  if (!sender) return;
  for (const ScreenButton& screen : kScreenButtons)
    if (sender->name() == screen.button) openScreen(screen.templatePath, screen.name);
}

engine::Object* GameScene::openScreen(std::string_view templatePath, std::string_view name) {
  GameManager* core = theCore();
  engine::Object* hud = object().find(kHud);
  if (!core || !hud) return nullptr;
  engine::Object* screen = core->makeFromTemplate(templatePath, *hud);
  if (!screen) return nullptr;
  screen->setName(std::string(name));
  screen->setPosition({0, 0});
  if (auto* heroes = screen->get<HeroesScreen>()) heroes->host = this;
  return screen;
}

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
  // The shop's template comes with the shop itself; until then its offer opens nothing.
  if (engine::resources::readText(kShopTemplate, ".xml")) openScreen(kShopTemplate, "shopPopup");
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
  dressFigure(*hero->skeletonHero(), hero->stats.skins, hero->stats.job, core->userData.hidehelmet != 0);
}

void GameScene::rankChanged() {
  // The rank label is the hub's; it reads the boards when it refreshes.
}

void GameScene::questsChanged() {
  // The quest marker is the hub's; its quests come with the quest screen.
}

}  // namespace quelbrine
