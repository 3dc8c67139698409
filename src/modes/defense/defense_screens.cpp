// The defense scene as the host of the screens it opens over the fight: the house and tower screens, the hero, gear,
// treasure and summon screens and the shop, which change the core's records and have the scene's hero and counters
// follow.
#include "core/game_manager.h"
#include "engine/resources/paths.h"
#include "modes/defense/defense_scene.h"
#include "screens/defense/collection_popup.h"
#include "screens/heroes/screen_parts.h"
#include "screens/meta/shop.h"

namespace quelbrine {

namespace {
struct ScreenEntry {
  std::string_view button, templatePath, objectName;
};
constexpr ScreenEntry kScreens[] = {
    {"house", "Prefabs/housePopup", "housePopup"}, {"tower", "Prefabs/towerPopup", "towerPopup"},
    {"gear", "Prefabs/gearPopup", "gearPopup"},    {"character", "Prefabs/characterPopup", "characterPopup"},
    {"draw", "Prefabs/drawPopup", "drawPopup"},    {"treasure", "Prefabs/TreasurePopup", "TreasurePopup"},
    {"shop", "Prefabs/shopPopup", "shopPopup"},
};
}  // namespace

void DefenseScene::BtnClick(engine::Object* sender) {
  if (sender) openWithHost(sender->name());
}

// The screen of a button, told that this scene is its host; other names open nothing.
engine::Object* DefenseScene::openWithHost(std::string_view button) {
  for (const ScreenEntry& entry : kScreens) {
    if (button != entry.button) continue;
    // A screen whose template the game does not have yet opens nothing.
    if (!engine::resources::readText(entry.templatePath, ".xml")) return nullptr;
    engine::Object* screen = openScreen(entry.templatePath, entry.objectName);
    if (!screen) return nullptr;
    if (auto* collection = screen->get<CollectionPopup>()) collection->defenseScene = this;
    if (auto* heroes = screen->get<HeroesScreen>()) heroes->host = this;
    if (auto* shop = screen->get<Shop>()) shop->defenseScene = this;
    return screen;
  }
  return nullptr;
}

void DefenseScene::showRubies(std::int64_t shownRubies) {
  if (rubyNum) rubyNum->SetNum(shownRubies);
}

void DefenseScene::askToBuyRubies() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  core->Dialog("", translated("루비가 충분하지 않습니다. 구입하시겠습니까?"),
               [scene = engine::Handle<DefenseScene>(*this)] {
                 if (scene) scene->openShop();
               });
}

void DefenseScene::openShop() { openWithHost("shop"); }

void DefenseScene::rebuildHero() {
  if (!mainPlayer || !records.userData) return;
  static const CharData kNoUpgrades;
  const std::string& key = records.userData->hero;
  const auto owned = records.charList->find(key);
  mainPlayer->refreshChar({*records.tables, *records.userData, *records.invenList, *records.treasureList}, key,
                          owned != records.charList->end() ? owned->second : kNoUpgrades);
}

void DefenseScene::redressHero() {
  if (!mainPlayer || !records.userData) return;
  mainPlayer->redress(*records.userData, *records.invenList);
}

}  // namespace quelbrine
