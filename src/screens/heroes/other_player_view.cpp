/*
 * Shows another player's current hero with its gear, stats and combat power, from records read off
 * the backend. setPlayerData clears the view and starts the read; when it succeeds, showRecords
 * fills player_ and the drawing methods work from that. The viewer's own core supplies only the
 * tables and the helmet choice.
 */
#include "screens/heroes/other_player_view.h"

#include <fmt/format.h>

#include <charconv>

#include "core/game_manager.h"
#include "core/progression.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "screens/heroes/hero_stat_rows.h"

namespace quelbrine::screens {

namespace {

constexpr double kAttackDelay = 0.5;
constexpr int kAttackKinds = 3;
constexpr engine::Color kEmptySlot{0, 0, 0, 0.3F};
// Eight of the ten stats in kStatRows; attack speed and movement speed are left out.
constexpr std::array<std::string_view, 8> kShownStats{"atk",    "hp",       "def",    "crt",
                                                      "crtpwr", "skillpwr", "pierce", "avoid"};
// Paired by index with Wears and emptyImages, so the three must keep the same order.
constexpr std::array<const std::string UserData::*, 4> kWornSlots{&UserData::wkey, &UserData::skey, &UserData::hkey,
                                                                  &UserData::akey};

std::int64_t number(std::string_view key) {
  std::int64_t value = 0;
  std::from_chars(key.data(), key.data() + key.size(), value);
  return value;
}

}  // namespace

// attackAni is registered because showRecords invokes it by name after a delay.
void UserCharPopup::describe(engine::ComponentClass<UserCharPopup> c) {
  c.field("skeletonHero", &UserCharPopup::skeletonHero).field("Wears", &UserCharPopup::Wears);
  c.field("NameText", &UserCharPopup::NameText);
  c.field("grid", &UserCharPopup::grid);
  c.message("attackAni", &UserCharPopup::attackAni);
}
ENGINE_COMPONENT(UserCharPopup);

// The figure is hidden and player_ emptied before the read starts, so the previous player's hero
// doesn't stand under the new name while the answer is on its way.
void UserCharPopup::setPlayerData(const std::string& playerId, const std::string& name) {
  if (skeletonHero) skeletonHero->object().setActive(false);
  if (NameText) NameText->setText(name);
  player_ = {};
  std::vector<std::string> keys(kOtherPlayerKeys.begin(), kOtherPlayerKeys.end());
  // The callback captures this, and the view may close before the answer comes; whileAlive ties
  // the call to the view's lifetime.
  screenCore().backendClient().readData(
      playerId, std::move(keys), engine::whileAlive(*this, [this](const backend::Outcome<backend::DataMap>& data) {
        // A failed read leaves the name alone on the view.
        if (data) showRecords(data.value());
      }));
}

// Without a hero in the records, or without a figure, it stops here and the figure stays hidden.
// The methods called at the end dereference player_.hero unchecked, so they must run after this
// test.
void UserCharPopup::showRecords(const backend::DataMap& data) {
  GameManager& core = screenCore();
  player_ = readOtherPlayer(data, core.tables);
  if (!player_.hero || !skeletonHero) return;
  skeletonHero->object().setActive(true);
  skeletonHero->setDataPath("Skeletons/char/char" + *player_.hero);
  skeletonHero->initialize();
  skeletonHero->skeleton().setAnimation(0, "idle", true);
  // The figure idles for half a second before its first attack.
  invoke("attackAni", kAttackDelay);
  setHero();
  setCharUpgrade();
  setWear();
}

void UserCharPopup::setHero() {
  skins = wornSkins(player_.userData, player_.invenList);
  // The viewer's own choice to hide helmets holds here too.
  dressFigure(*skeletonHero, skins, screenCore().tables.CharExcels.at(*player_.hero).job,
              screenCore().userData.hidehelmet != 0);
}

// An empty job text leaves the label as the template has it.
void UserCharPopup::setCharUpgrade() {
  GameManager& core = screenCore();
  const std::string& hero = *player_.hero;
  const CharExcel& row = core.tables.CharExcels.at(hero);
  setText(object(), "Child/info/title", tr(row.title));
  setText(object(), "Child/info/rank", fmt::format("CLASS {0}", gradeLetter(number(hero))));
  const double power =
      EquipmentPopup::getTotalStat(player_.userData, hero, player_.charList.at(hero), player_.invenList,
                                   player_.treasureList, core.tables.TreasureExcels);
  setText(object(), "Child/info/stat", fmt::format("{0} {1}", tr("전투력"), bigNumber(power)));
  if (const std::string_view job = jobText(row.job); !job.empty()) setText(object(), "Child/info/job", tr(job));
  for (std::string_view stat : kShownStats) refreshupgradeItem(std::string(stat));
}

// Builds the stats from the other player's gear and treasures, so the viewer's own don't count. A
// stat without a row is skipped.
void UserCharPopup::refreshupgradeItem(const std::string& idx) {
  engine::Object* row = grid ? grid->child(idx) : nullptr;
  const StatRowInfo* info = statRow(idx);
  if (!row || !info) return;
  GameManager& core = screenCore();
  const HeroStats stats = buildHeroStats({core.tables, player_.userData, player_.invenList, player_.treasureList},
                                         *player_.hero, player_.charList.at(*player_.hero), HeroBuild::Rebuild);
  setText(*row, "Lv", levelAndValue(*info, shownStat(*info, stats, player_.charList.at(*player_.hero))));
}

// Stops at the shorter of the two lists, so a template with fewer slots is fine.
void UserCharPopup::setWear() {
  for (std::size_t i = 0; i < kWornSlots.size() && i < Wears.size(); ++i) {
    engine::widgets::Sprite* slot = Wears[i].get();
    if (!slot) continue;
    engine::Object* holder = slot->object().parent();
    const std::string& key = player_.userData.*kWornSlots[i];
    // An empty key and a key missing from the inventory both end up as an empty slot.
    const auto item = key.empty() ? player_.invenList.end() : player_.invenList.find(key);
    const bool worn = item != player_.invenList.end();
    // A worn item uses its own sprite name if it has one, else its key. An empty slot takes its
    // placeholder, or no name if none is listed, and is dimmed below.
    slot->setSpriteName(worn ? item->second.f.value_or(key) : (i < emptyImages.size() ? emptyImages[i] : ""));
    slot->color = worn ? kWhite : kEmptySlot;
    // Without a parent object there is nowhere to write grade and level, so only the sprite is
    // set.
    if (!holder) continue;
    setShown(*holder, "class", worn);
    setShown(*holder, "level", worn);
    if (!worn) continue;
    setText(*holder, "class", std::string(gradeLetter(item->second.rank)));
    setText(*holder, "level", std::to_string(item->second.l));
  }
}

// Checks everything again because it runs later: a new setPlayerData may have emptied player_ in
// the meantime.
void UserCharPopup::attackAni() {
  if (!skeletonHero || !skeletonHero->hasSkeleton() || !player_.hero) return;
  const std::int32_t job = screenCore().tables.CharExcels.at(*player_.hero).job;
  // Jobs above 1 have a single ranged attack; the others get a random numbered one.
  const std::string attack =
      job > 1 ? std::string("attack_range") : fmt::format("attack{0}", world().random().range(1, kAttackKinds + 1));
  skeletonHero->skeleton().setAnimation(0, attack, false);
  skeletonHero->skeleton().addAnimation(0, "idle", true);
}

}  // namespace quelbrine::screens
