// What a defense kill pays: the coin and its gold, the kill counts, and the boss drops.
#include <fmt/format.h>

#include "battle/boss_drops.h"
#include "battle/kill_rewards.h"
#include "core/game_manager.h"
#include "core/progression.h"
#include "core/saturating.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "modes/defense/defense_scene.h"

namespace quelbrine {

namespace {
// At play speed 1 a coin falls for 146 * 0.006 = 0.876 seconds; DropItem divides that by the play
// speed, so the fall keeps pace with the fight.
constexpr double kCoinFall = 146, kFallPace = 0.006, kCoinLanding = -146;
constexpr double kCoinLife = 3;
constexpr double kDropDelay = 1, kDropShown = 3;
constexpr double kTicketWidth = 150, kHouseWidth = 120, kTowerHeight = 120;

engine::widgets::Label* labelAt(engine::Object& root, std::string_view path) {
  engine::Object* found = root.find(path);
  return found ? found->get<engine::widgets::Label>() : nullptr;
}
}  // namespace

// The children of ItemLayer are a fixed pool, and an inactive child counts as free. The first free
// one is returned; null means there is no layer or every coin is showing.
engine::Object* DefenseScene::freeCoin() const {
  if (!ItemLayer) return nullptr;
  for (engine::Object& coin : ItemLayer->children())
    if (!coin.activeSelf()) return &coin;
  return nullptr;
}

// Takes a free coin, drops it at the enemy's x and credits the gold at once; the animation is for
// show and nothing waits for it to land.
void DefenseScene::DropItem(std::int64_t num, engine::Object& enemy) {
  engine::Object* coin = freeCoin();
  if (!coin) return;  // every coin is in use: this kill pays nothing
  coin->setActive(true);
  coin->setPosition({enemy.position().x, 0});
  const float speed = ModeScene::playSpeed;
  engine::tween::moveY(*coin, kCoinLanding, kCoinFall * kFallPace / speed).ease(engine::Ease::OutBounce);
  // The treasure bonus is worked out once, so the number on the coin and the amount credited are
  // the same.
  const std::int32_t gold = withGoldTreasure(num, *records.treasureList, records.tables->TreasureExcels);
  if (auto* label = coin->getInChildren<engine::widgets::Label>()) label->setText(std::to_string(gold));
  // The coin goes back to the pool after 3 seconds at speed 1, or 1.5 at speed 2. The callback
  // holds a handle rather than a pointer, so a coin destroyed meanwhile is skipped.
  engine::tween::wait(*coin, kCoinLife / speed).onComplete([coin = coin->handle()] {
    if (coin) coin->setActive(false);
  });
  creditGold(*records.userData, gold);
  // Must follow creditGold, because the counter is set from the stored balance.
  UpdateGold();
}

// Raises the player's total and the hero's own count, both with saturating addition, so a full
// counter stays at its limit instead of wrapping. A charidx missing from the list raises just the
// total.
void DefenseScene::updateKills(const std::string& charidx) {
  UserData& user = *records.userData;
  user.kills = saturatingAdd<std::int64_t>(user.kills, 1);
  if (auto hero = records.charList->find(charidx); hero != records.charList->end())
    hero.value().kill = saturatingAdd(hero->second.kill, 1);
  records.save("userData");
  records.save("charList");
}

void DefenseScene::showItemPopUP() {
  if (!ItemPopup) return;
  // Plain seconds on the tween clock; leaving the scene before the second ends grants nothing.
  engine::tween::wait(*ItemPopup, kDropDelay).onComplete([this] {
    engine::Object& popup = *ItemPopup;
    playSound("Sounds/itemget");
    popup.setActive(true);
    engine::tween::wait(popup, kDropShown).onComplete([shown = popup.handle()] {
      if (shown) shown->setActive(false);
    });
    engine::Object* imageObject = popup.find("Child/item/image");
    auto* image = imageObject ? imageObject->get<engine::widgets::Sprite>() : nullptr;
    engine::Object* rank = popup.find("Child/item/rank");
    auto* title = labelAt(popup, "Child/title");
    auto* name = labelAt(popup, "Child/item/title");
    // Exactly one of width and height is non-zero: that side is fixed and the other follows the
    // sprite's natural proportions, cut to a whole number. A 200 by 100 sprite fitted to width 120
    // becomes 120 by 60. makePixelPerfect has to run first, since the natural size is read from
    // the image afterwards.
    const auto fit = [image](const std::string& sprite, double width, double height) {
      if (!image) return;
      image->setSpriteName(sprite);
      image->makePixelPerfect();
      const engine::Vec2 natural = image->size;
      if (natural.x <= 0 || natural.y <= 0) return;
      image->size = width > 0 ? engine::Vec2{width, std::trunc(width / (natural.x / natural.y))}
                              : engine::Vec2{std::trunc(height / (natural.y / natural.x)), height};
    };
    engine::Random& random = world().random();
    const BossDrop drop = rollBossDrop(random);
    if (drop == BossDrop::RaidTicket) {
      if (title) title->setText(translated("레이드"));
      if (name) name->setText(translated("레이드 티켓"));
      if (rank) rank->setActive(false);
      fit("ui_pvp2_icon", kTicketWidth, 0);
      // The ticket is added on the backend and touches no local record, so this branch leaves
      // before any grade is rolled or list saved.
      if (GameManager* core = GameManager::Instance()) core->backendClient().addCurrency("BO", 1, [](const auto&) {});
      return;
    }
    const bool houseDrop = drop == BossDrop::House;
    // The grade depends on the best one already owned of the same kind, house or tower, together
    // with the current wave.
    const std::int32_t highest = houseDrop ? highestOwnedKey(*records.houseList) : highestOwnedKey(*records.towerList);
    const std::int32_t grade = dropGrade(highest, records.userData->wave, random);
    const std::string key = std::to_string(grade);
    if (title) title->setText(translated(houseDrop ? "집" : "타워"));
    if (houseDrop)
      fit("house" + key, kHouseWidth, 0);
    else
      fit("tower" + key, 0, kTowerHeight);
    if (rank) {
      rank->setActive(true);
      if (auto* letter = rank->get<engine::widgets::Label>()) letter->setText(std::string(gradeLetter(grade)));
    }
    const Tables& rows = *records.tables;
    std::string row;
    if (houseDrop) {
      // A grade without a table row leaves the title key empty; the grade is still granted below.
      if (const auto found = rows.HouseExcels.find(key); found != rows.HouseExcels.end()) row = found->second.title;
    } else if (const auto found = rows.TowerExcels.find(key); found != rows.TowerExcels.end()) {
      row = found->second.title;
    }
    if (name) name->setText(translated(row));
    // The drop is granted whether or not the popup's labels and image were found, and just the
    // list that changed is saved.
    if (houseDrop) {
      grantGrade(*records.houseList, grade);
      records.save("houseList");
    } else {
      grantGrade(*records.towerList, grade);
      records.save("towerList");
    }
  });
}

}  // namespace quelbrine
