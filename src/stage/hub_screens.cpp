#include "stage/hub_screens.h"

#include "core/game_manager.h"
#include "core/quest_rules.h"
#include "engine/scene/object.h"
#include "engine/widgets/label.h"

namespace quelbrine {

namespace {

// What each of the hub's buttons opens: the template, the name it gets, and whether it stands under the main
// camera instead of the HUD.
struct ScreenEntry {
  std::string_view button;
  std::string_view templatePath;
  std::string_view name;
  bool underCamera = false;
};

constexpr std::array kScreens{
    ScreenEntry{"questBtn", "Prefabs/questPopup", "questPopup"},
    ScreenEntry{"checkInBtn", "Prefabs/checkInPopup", "checkInPopup"},
    ScreenEntry{"settingBtn", "Prefabs/settngPopup", "settngsPopup"},
    ScreenEntry{"chatBar", "Prefabs/chatPopup", "chatPopup", true},
    ScreenEntry{"rankBtn", "Prefabs/rankPage", "rankPage"},
    ScreenEntry{"friendsBtn", "Prefabs/FriendsAdd", "FriendsAdd"},
};

}  // namespace

ENGINE_COMPONENT(HubScreens);

void HubScreens::describe(engine::ComponentClass<HubScreens> c) {
  c.field("HudT", &HubScreens::HudT).field("mainCamera", &HubScreens::mainCamera);
  c.field("goldNum", &HubScreens::goldNum).field("rubyNum", &HubScreens::rubyNum);
  c.field("playerName", &HubScreens::playerName);
  c.field("newInQuest", &HubScreens::newInQuest)
      .field("newInCheckIn", &HubScreens::newInCheckIn)
      .field("newRank", &HubScreens::newRank);
  c.message("MetaClick", &HubScreens::MetaClick);
}

void HubScreens::onStart() { refreshQuestNew(); }

void HubScreens::MetaClick(engine::Object* sender) {
  if (!sender) return;
  if (sender->name() == "shopBtn") return showShopPopUP();
  for (const ScreenEntry& entry : kScreens)
    if (sender->name() == entry.button) {
      open(entry.templatePath, entry.name, entry.underCamera ? mainCamera.get() : HudT.get());
      return;
    }
}

engine::Object* HubScreens::open(std::string_view templatePath, std::string_view name, engine::Object* parent) {
  GameManager* core = GameManager::Instance();
  if (!core || !parent) return nullptr;
  engine::Object* screen = core->openScreen(templatePath, *parent);
  if (!screen) return nullptr;
  screen->setName(std::string(name));
  // The ribbons' titles, the screen's and its dialogs', are Korean source texts like every other.
  for (auto* label : screen->getAllInChildren<engine::widgets::Label>(true))
    if (label->object().name() == "top_txt") label->setText(core->getString(label->text()));
  for (MetaScreen* part : screen->getAll<MetaScreen>()) part->gameScene = this;
  return screen;
}

void HubScreens::UpdateRuby() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  core->RB = std::max(core->RB, 0);
  showRubies(core->RB);
}

void HubScreens::showRubies(std::int64_t shown) {
  if (rubyNum) rubyNum->SetNum(shown);
}

void HubScreens::UpdateGold() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  core->userData.gold = std::max<std::int64_t>(core->userData.gold, 0);
  if (goldNum) goldNum->SetNum(core->userData.gold);
}

void HubScreens::setPlayerName(const std::string& shownName) {
  if (playerName) playerName->setText(shownName);
}

engine::Object* HubScreens::badge(Badge which) const {
  switch (which) {
    case Badge::Quest:
      return newInQuest.get();
    case Badge::CheckIn:
      return newInCheckIn.get();
    case Badge::Rank:
      return newRank.get();
  }
  return nullptr;
}

void HubScreens::setBadge(Badge which, bool shown) {
  if (engine::Object* found = badge(which)) found->setActive(shown);
}

bool HubScreens::badgeShown(Badge which) const {
  engine::Object* found = badge(which);
  return found && found->activeSelf();
}

void HubScreens::refreshQuestNew() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  bool any = false;
  for (const auto& [key, row] : core->tables.QuestExcels)
    any = questClaimable(key, row, core->questList, core->userData, questGoal(key, row, core->questList)) || any;
  setBadge(Badge::Quest, any);
}

void HubScreens::showShopPopUP() {
  engine::Object* shop = open("Prefabs/shopPopup", "shopPopup", HudT.get());
  if (!shop) return;
}

void HubScreens::showPlayerHeroes(engine::Object& parent, const std::string& playerId, const std::string& shownName) {
  // The read-only view of another player's heroes belongs to the hero screens; it is opened here alone.
  (void)parent;
  (void)playerId;
  (void)shownName;
}

}  // namespace quelbrine
