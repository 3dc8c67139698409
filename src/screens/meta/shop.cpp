/*
 * Runs the shop: tabs, store products, gold for rubies, rewarded videos and the lucky-arrow bonus.
 * Row and tab names in the template carry meaning, as product ids, gold rows or tab numbers, and
 * the labels of a gold row supply its amount and price. buyClick only starts a purchase;
 * doInAppSucess handles the finished product and then refreshShop works out again what is on
 * offer. Purchases and rewards change the GameManager's data first, then refresh the counters and
 * save.
 */
#include "screens/meta/shop.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/progression.h"
#include "core/saturating.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/sprite.h"
#include "platform/rewarded_video.h"
#include "platform/store.h"
#include "screens/meta/screen_parts.h"
#include "screens/meta/shop_rules.h"

namespace quelbrine {

namespace {

// Used both as the row's name in the packages grid and as the product name that doInAppSucess
// compares with, so the two must stay equal.
constexpr const char* kHeroPackage = "quelbrine_package_char";
constexpr std::string_view kNotEnoughRubies = "루비가 충분하지 않습니다. 구입하시겠습니까?";
constexpr std::string_view kNotEnoughArrows = "화살이 부족합니다.";
constexpr std::string_view kVideoLimit = "하루에 100회까지 동영상 시청이 가능합니다.";
constexpr std::string_view kLuckyArrow = "행운의 화살";
constexpr std::string_view kHeroGrade = "{0}등급 탐험가";
constexpr std::string_view kHeroAdded = "{0}등급 탐험가가 추가 되었습니다.";
constexpr double kHeroPictureHeight = 100;

// Taken from the server's time, not the device clock. The limit test and the counting both use it,
// so they agree on the day.
std::int32_t today(const GameManager& core) { return meta::dayOfMonth(core.serverTime); }

}  // namespace

ENGINE_COMPONENT(Shop);

void Shop::describe(engine::ComponentClass<Shop> c) {
  c.message("SetGameScene", &Shop::SetGameScene);
  c.field("TabBtn", &Shop::TabBtn).field("grids", &Shop::grids).field("vipgrid", &Shop::vipgrid);
  c.field("bgDragScrollView", &Shop::bgDragScrollView).field("videonum", &Shop::videonum);
  c.message("TabBtnClick", &Shop::TabBtnClick)
      .message("buyClick", &Shop::buyClick)
      .message("buyMaterial", &Shop::buyMaterial)
      .message("videoClick", &Shop::videoClick)
      .message("getVipBonus", &Shop::getVipBonus)
      .message("doInAppSucess", &Shop::doInAppSucess);
}

void Shop::onStart() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  if (videonum) videonum->setText(std::to_string(core->userData.videonum));
  // Opens the first tab only if no other index has been set before the start.
  if (tapIdex == 0 && !TabBtn.empty() && TabBtn[0]) TabBtnClick(TabBtn[0].get());
  if (platform::RewardedVideo* video = core->rewardedVideo()) {
    video->load();
    // The subscription is kept in videoDone_ so that onDisable can cancel it; without it no reward
    // is credited.
    videoDone_ = video->onCompleted(engine::whileAlive(*this, [this] { RewardedAdCompletedHandler(); }));
  }
  // Rows of the first two grids are named after store products. One that is absent from priceList
  // keeps the price text of its template.
  for (std::size_t g = 0; g < 2 && g < grids.size(); ++g)
    if (grids[g])
      for (engine::Object& row : grids[g]->children())
        if (auto price = core->priceList.find(row.name()); price != core->priceList.end())
          meta::setLabel(row, "buy/price", price->second);
  if (grids.size() > 2 && grids[2]) {
    // The base amount is worked out once from the player's data and treasures, then goldRowAmount
    // scales it by row name. buyMaterial reads a "num" label back, so this text is also the amount
    // sold.
    const std::int64_t base = meta::goldRowBase(core->userData, core->treasureList, core->tables.TreasureExcels);
    for (engine::Object& row : grids[2]->children())
      meta::setLabel(row, "num", meta::groupedDigits(meta::goldRowAmount(row.name(), base)));
  }
  refreshShop();
}

void Shop::onDisable() { videoDone_.cancel(); }

void Shop::TabBtnClick(engine::Object* tab) {
  if (!tab) return;
  // Tab names count from 1 and the index from 0: the tab named "2" opens page 1.
  tapIdex = static_cast<std::int32_t>(meta::numberIn(tab->name()) - 1);
  meta::showTab(TabBtn, grids, tapIdex, bgDragScrollView ? &bgDragScrollView->object() : nullptr);
}

void Shop::buyClick(engine::Object* button) {
  GameManager* core = GameManager::Instance();
  if (!core || !button || !button->parent() || !core->store()) return;
  // The button's parent is the row, and its name is the product id given to the store. Nothing is
  // granted at this point.
  core->store()->purchase(button->parent()->name());
}

void Shop::buyMaterial(engine::Object* button) {
  GameManager* core = GameManager::Instance();
  if (!core || !button || !button->parent()) return;
  // The gold comes from the row's label and the price from the button's own label.
  const std::int64_t gold = meta::numberIn(meta::labelText(*button->parent(), "num"));
  const std::int64_t price = meta::numberIn(meta::labelText(*button, "price"));
  if (core->RB < price) return ShowNotEnoughRuby();
  // A plain signed addition would be undefined on overflow; the saturating one stays at the limit.
  core->userData.gold = saturatingAdd(core->userData.gold, gold);
  core->addRuby(-price);
  updateCounters();
  meta::playSound("Sounds/itemget");
  saveUserData();
}

// Takes the core as given, because buyMaterial has tested it before calling.
void Shop::ShowNotEnoughRuby() {
  GameManager* core = GameManager::Instance();
  meta::playSound("Sounds/upfail");
  core->Dialog("", core->getString(kNotEnoughRubies), engine::whileAlive(*this, [this] {
                 if (!TabBtn.empty() && TabBtn[0]) TabBtnClick(TabBtn[0].get());
               }));
}

void Shop::refreshShop() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  const UserData& user = core->userData;
  if (grids.size() > 1 && grids[1]) {
    engine::Object& packages = *grids[1];
    meta::showAt(packages, "quelbrine_package_checkin", user.enablecheckin <= 0);
    meta::showAt(packages, "quelbrine_package_speed", user.speedbuff <= 0);
    meta::showAt(packages, "quelbrine_package_attack", user.atkbuff <= 0);
    meta::showAt(packages, "quelbrine_package_gold", user.goldbuff <= 0);
    // The bundle goes only when all three buffs are held: with speed and attack but no gold buff
    // it is still offered.
    meta::showAt(packages, "quelbrine_package_buff_1699",
                 !(user.speedbuff > 0 && user.atkbuff > 0 && user.goldbuff > 0));
    // Runs after the rows have been shown or hidden, so that the layout works from the final set.
    if (auto* layout = packages.get<engine::widgets::Grid>()) layout->reposition();
    meta::scrollBack(packages);

    // Kept in a member because doInAppSucess later grants this same hero, the one the player saw
    // on offer.
    maxChar = meta::heroPackageKey(core->charList);
    const std::string key = std::to_string(maxChar);
    const std::string letter(gradeLetter(maxChar));
    if (auto* picture = meta::spriteAt(packages, std::string(kHeroPackage) + "/image");
        picture && meta::showHeroSprite(*picture, "hero{}", key)) {
      // The picture's native size has to be restored first, since the ratio is taken from it. A
      // native 300 by 150 gives 100 / (150 / 300) = 200, so it is drawn 200 by 100. A height of 0
      // is left alone.
      picture->makePixelPerfect();
      const engine::Vec2 native = picture->size;
      if (native.y > 0) picture->size = {std::trunc(kHeroPictureHeight / (native.y / native.x)), kHeroPictureHeight};
    }
    meta::setLabel(packages, std::string(kHeroPackage) + "/text", meta::trFormat(kHeroGrade, letter));
  }
  // Other screens see the heroes in the order of their numbers from now on.
  std::vector<std::pair<std::int64_t, std::string>> order;
  // Keys are text, so they are sorted by their number: "9" comes before "10", which plain text
  // order would reverse.
  for (const auto& [key, hero] : core->charList) order.emplace_back(meta::numberIn(key), key);
  std::ranges::sort(order);
  CharList sorted;
  for (const auto& [number, key] : order) sorted.emplace(key, core->charList.at(key));
  core->charList = std::move(sorted);
  UpdateVIP();
}

void Shop::UpdateVIP() {
  GameManager* core = GameManager::Instance();
  if (!core || !vipgrid) return;
  // Arrow sprites are named from 1 upwards. With vip at 3, arrows 1 to 3 turn white and the rest
  // black.
  for (std::int32_t i = 1; i <= meta::kArrowsPerBonus; ++i)
    if (auto* arrow = meta::spriteAt(*vipgrid, std::to_string(i)))
      arrow->color = core->userData.vip >= i ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
  // The 10 in the title is written out, so a change of kArrowsPerBonus needs a change here too.
  if (engine::Object* holder = vipgrid->parent())
    meta::setLabel(*holder, "title", fmt::format("{0} ({1}/10)", meta::tr(kLuckyArrow), core->userData.vip));
}

void Shop::getVipBonus(engine::Object* /*button*/) {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  if (core->userData.vip < meta::kArrowsPerBonus) return meta::toast(kNotEnoughArrows);
  // Subtracts the cost instead of clearing the count, so arrows beyond it carry over to the next
  // bonus.
  core->userData.vip -= meta::kArrowsPerBonus;
  core->addRuby(meta::kArrowBonusRubies);
  if (PurseHost* counters = host()) counters->UpdateRuby();
  meta::playSound("Sounds/itemget");
  saveUserData();
  UpdateVIP();
}

void Shop::videoClick(engine::Object* /*button*/) {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  // Refused before any video is loaded or shown. The reward itself is given in
  // RewardedAdCompletedHandler.
  if (meta::videoLimitReached(core->userData, today(*core))) return meta::toast(kVideoLimit);
  platform::RewardedVideo* video = core->rewardedVideo();
  if (!video) return;
  video->load();
  if (video->ready())
    video->show();
  else
    video->load();
}

void Shop::RewardedAdCompletedHandler() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  // Counted first, so that the save and the label below hold the new number.
  meta::countVideo(core->userData, today(*core));
  core->addRuby(meta::kVideoRubies);
  if (PurseHost* counters = host()) counters->UpdateRuby();
  meta::playSound("Sounds/itemget");
  saveUserData();
  if (platform::RewardedVideo* video = core->rewardedVideo()) video->load();
  if (videonum) videonum->setText(std::to_string(core->userData.videonum));
}

void Shop::doInAppSucess(engine::Object* product) {
  GameManager* core = GameManager::Instance();
  if (!core || !product) return;
  // The name is trimmed before the comparison, so surrounding spaces do not matter. Other products
  // get just the sound and the refresh here.
  if (meta::trimmed(product->name()) == kHeroPackage) {
    core->addRuby(meta::kHeroPackageRubies);
    // The highest hero offered may be owned already: the package then adds a copy.
    meta::addHeroCopy(core->charList, std::to_string(maxChar));
    core->saveUserDataToServer({{"charList", toJson(core->charList)}});
    // The grant and this text must come before refreshShop, which may move maxChar on to the next
    // hero.
    core->Toast(meta::trFormat(kHeroAdded, gradeLetter(maxChar)));
  }
  meta::playSound("Sounds/itemget");
  updateCounters();
  refreshShop();
}

void Shop::saveUserData() {
  if (GameManager* core = GameManager::Instance()) core->saveUserDataToServer({{"userData", toJson(core->userData)}});
}

// The hub's scene wins over the defense scene, and the result is null when neither is set. The
// cast gives both branches one pointer type.
PurseHost* Shop::host() const { return gameScene ? static_cast<PurseHost*>(gameScene) : defenseScene; }

void Shop::updateCounters() {
  PurseHost* counters = host();
  if (!counters) return;
  counters->UpdateRuby();
  counters->UpdateGold();
}

}  // namespace quelbrine
