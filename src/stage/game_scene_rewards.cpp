// What a main-stage kill pays, as the dying enemy reports it.
#include "battle/kill_rewards.h"
#include "core/game_manager.h"
#include "core/progression.h"
#include "core/saturating.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "stage/game_scene.h"
#include "stage/hub/gear_drop.h"

namespace quelbrine {

namespace {
// A path that finds no object, or an object without a label, is passed over silently.
void setLabelAt(engine::Object& root, std::string_view path, std::string text) {
  engine::Object* found = root.find(path);
  if (auto* label = found ? found->get<engine::widgets::Label>() : nullptr) label->setText(std::move(text));
}
}  // namespace

// Empty tables stand in when the scene's records carry no treasures, so only the gold buff can
// then raise the coin. The gold is credited but not saved here; it goes out with a later save of
// userData, such as the one in updateKills.
std::int32_t GameScene::DropItem(const std::string&, std::int64_t num, engine::Object*) {
  static const TreasureList kNoTreasures;
  static const Table<TreasureExcel> kNoRows;
  const TreasureList& owned = records.treasureList ? *records.treasureList : kNoTreasures;
  const Table<TreasureExcel>& rows = records.treasureRows ? *records.treasureRows : kNoRows;
  const std::int32_t paid = coinGold(num, bufgold, owned, rows);
  creditGold(*records.userData, paid);
  UpdateGold();
  return paid;
}

void GameScene::updateKills(const std::string& charidx) {
  UserData& user = *records.userData;
  user.kills = saturatingAdd<std::int64_t>(user.kills, 1);
  // A hero missing from the list still adds to the total kills but gets no count of its own.
  if (records.charList)
    if (auto hero = records.charList->find(charidx); hero != records.charList->end())
      hero.value().kill = saturatingAdd(hero->second.kill, 1);
  records.save("userData");
  records.save("charList");
}

// The gear is drawn and added to the inventory when the first wait ends, not when this is called.
// If the core or the popup is gone by then, nothing is drawn or kept.
void GameScene::showItemPopUP() {
  static constexpr double kDropDelay = 1, kDropShown = 3;
  if (!ItemPopup) return;
  // Every gear picture lies on the page of the one the popup is made with: it is read while the popup waits.
  if (engine::Object* image = ItemPopup->find("Child/item/image"))
    if (auto* sprite = image->get<engine::widgets::Sprite>())
      engine::widgets::wantSprites(world(), {sprite->spriteName()});
  engine::tween::wait(*ItemPopup, kDropDelay).onComplete([this] {
    GameManager* core = theCore();
    if (!core || !ItemPopup) return;
    core->Effect_sound("Sounds/itemget");
    ItemPopup->setActive(true);
    // This callback holds only the popup's handle, so hiding it does not depend on the scene.
    engine::tween::wait(*ItemPopup, kDropShown).onComplete([popup = ItemPopup] {
      if (popup) popup->setActive(false);
    });
    engine::Random& random = world().random();
    // bossGearDrop passes an inclusive upper bound while range excludes its own, so a request for
    // 1 to 6 becomes range(1, 7).
    const GearDrop drop =
        bossGearDrop(core->invenList, core->userData.stage,
                     [&random](std::int32_t lo, std::int32_t hi) { return random.range(lo, hi + 1); });
    if (engine::Object* image = ItemPopup->find("Child/item/image"))
      if (auto* sprite = image->get<engine::widgets::Sprite>()) sprite->setSpriteName(drop.key);
    const auto row = core->tables.EquipmentExcels.find(drop.key);
    setLabelAt(*ItemPopup, "Child/item/rank", std::string(gradeLetter(drop.level)));
    // Gear without a table row shows its key as the title.
    setLabelAt(*ItemPopup, "Child/item/title",
               row == core->tables.EquipmentExcels.end() ? drop.key : core->getString(row->second.title));
    // The drop must be in the inventory before the list is turned into JSON, or the save would
    // lack it.
    keepGearDrop(core->invenList, drop);
    core->saveUserDataToServer({{"invenList", toJson(core->invenList)}});
  });
}

void GameScene::UpdateRuby() {
  GameManager* core = theCore();
  if (!core) return;
  // The balance itself is corrected, not just the number shown.
  if (core->RB < 0) core->RB = 0;
  if (rubyNum) rubyNum->SetNum(core->RB);
}

void GameScene::UpdateGold() {
  // A negative balance is set to 0 in the record too, so a later save stores 0.
  if (records.userData->gold < 0) records.userData->gold = 0;
  if (goldNum) goldNum->SetNum(records.userData->gold);
}

}  // namespace quelbrine
