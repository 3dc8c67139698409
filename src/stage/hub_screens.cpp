/*
 * Passes calls on to the GameScene, HubState or HubNavigation that sits on the same object. The
 * component is looked up on every call and no pointer to it is kept; where it is absent, actions
 * do nothing and queries return a neutral value such as null, false or kUnranked.
 */
#include "stage/hub_screens.h"

#include "engine/scene/object.h"
#include "screens/heroes/other_player_view.h"
#include "stage/game_scene.h"
#include "stage/hub/hub_navigation.h"
#include "stage/hub/hub_state.h"

namespace quelbrine {

ENGINE_COMPONENT(HubScreens);

void HubScreens::UpdateRuby() {
  if (auto* scene = get<GameScene>()) scene->UpdateRuby();
}

void HubScreens::UpdateGold() {
  if (auto* scene = get<GameScene>()) scene->UpdateGold();
}

void HubScreens::showRubies(std::int64_t shown) {
  if (auto* scene = get<GameScene>(); scene && scene->rubyNum) scene->rubyNum->SetNum(shown);
}

void HubScreens::setPlayerName(const std::string& shownName) {
  if (auto* hub = get<HubState>(); hub && hub->playerName) hub->playerName->setText(shownName);
}

engine::Object* HubScreens::badge(Badge which) const {
  const HubState* hub = get<HubState>();
  if (!hub) return nullptr;
  switch (which) {
    case Badge::Quest:
      return hub->newInQuest.get();
    case Badge::CheckIn:
      return hub->newInCheckIn.get();
    case Badge::Rank:
      return hub->newRank.get();
  }
  // Reached only by a value outside the three named badges; setBadge and badgeShown then treat the
  // badge as absent.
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
  if (auto* hub = get<HubState>()) hub->refreshQuestNew();
}

std::int32_t& HubScreens::serverCINum() {
  auto* hub = get<HubState>();
  // The caller gets a reference it can write through. Without a HubState it refers to noTokens_,
  // so a write there does not reach the hub's count.
  return hub ? hub->serverCINum : noTokens_;
}

std::int32_t HubScreens::statRank() const {
  const auto* hub = get<HubState>();
  return hub ? hub->statRank : HubState::kUnranked;
}

void HubScreens::showShopPopUP() {
  auto* navigation = get<HubNavigation>();
  engine::Object* shop = navigation ? navigation->showShopPopUP() : nullptr;
  // The shop is sent TabBtnClick with TabBtn1 as its argument, as if that tab had been pressed, so
  // it opens there.
  if (shop) shop->send("TabBtnClick", shop->findDeep("TabBtn1"));
}

void HubScreens::showPlayerHeroes(engine::Object& parent, const std::string& playerId, const std::string& shownName) {
  auto* navigation = get<HubNavigation>();
  engine::Object* view = navigation ? navigation->openScreen("userCharPopup", &parent) : nullptr;
  if (!view) return;
  view->setName("userCharPopup");
  if (auto* heroes = view->get<screens::UserCharPopup>()) heroes->setPlayerData(playerId, shownName);
}

}  // namespace quelbrine
