/*
 * Shows equipment in one tab per gear type and lets the player wear it, level it up and merge it.
 * setTap picks the type, rebuilds the rows of the grid and has refreshGear fill each one with the
 * texts from gearRowTexts. The click handlers take the key from the name of the button's parent
 * row, change the core's inventory and user data at once, then repaint the rows concerned or call
 * setTap again. Those two records are committed together in onDisable, when the screen goes away.
 */
#include "screens/heroes/gear_screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/game_manager.h"
#include "core/tolvic_utils.h"
#include "engine/scene/object.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/sprite.h"
#include "platform/preference_store.h"
#include "screens/heroes/screen_host.h"
#include "screens/heroes/screen_texts.h"
#include "screens/heroes/success_label.h"
#include "screens/heroes/summon_rules.h"

namespace quelbrine::screens {

namespace {

constexpr std::string_view kRowTemplate = "Prefabs/heroes/gearRow";
constexpr float kLevelPriceGrowth = 11.6F;
constexpr double kScrollBackSeconds = 0.2;
constexpr double kIconHeight = 96;

// Where a row shows each of its texts.
constexpr RowLabels<GearRowTexts, 7> kRowLabels{{
    {"image/rank", &GearRowTexts::rank},
    {"image/title", &GearRowTexts::title},
    {"image/stat", &GearRowTexts::stat},
    {"image/level", &GearRowTexts::level},
    {"upBtn/gold", &GearRowTexts::gold},
    {"mergeBtn/num", &GearRowTexts::copies},
    {"SelectBtn/text", &GearRowTexts::select},
}};

// "shield_4" gives "shield"; a key without an underscore comes back whole, since substr takes npos
// as the rest of the text.
std::string typeOf(const std::string& key) { return key.substr(0, key.find('_')); }

// Points into the user data itself, so writing through the result changes what is worn. Null means
// the type has no slot.
std::string* slotOf(UserData& user, const std::string& type) {
  if (type == "weapon") return &user.wkey;
  if (type == "shield") return &user.skey;
  if (type == "helmet") return &user.hkey;
  if (type == "armor") return &user.akey;
  return nullptr;
}

}  // namespace

// The price is worked out in single precision and capped at the largest int32. The comparison is
// negated so that a NaN, which fails every comparison, also ends at the cap and never reaches the
// cast.
std::int64_t gearLevelPrice(std::int32_t baseGold, std::int32_t level) {
  const float price =
      static_cast<float>(baseGold) * static_cast<float>(TolvicUtils::PercentValue(kLevelPriceGrowth, level));
  const float rounded = std::ceil(price);
  if (!(rounded < static_cast<float>(std::numeric_limits<std::int32_t>::max())))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int64_t>(rounded);
}

// The stat is a fraction: 0.125 without level growth is 12.5 percent. Weapon and armor drop the
// decimals and pass on 12, while the other types pass on 12.5. Level 0 has a factor of 1, so an
// owned piece at that level reads like one not owned.
std::string gearBonusText(const std::string& type, float stat, std::int32_t level, bool owned) {
  const float factor = owned ? CharacterPopup::percentUpPercent * static_cast<float>(level) + 1.0F : 1.0F;
  const float percent = stat * factor * 100.0F;
  if (type == "weapon" || type == "armor")
    return fmt::format("[FFE200]{0} {1}% {2}", tr(type == "weapon" ? "공격력" : "체력"),
                       bigNumber(std::trunc(static_cast<double>(percent))), tr("증가"));
  return fmt::format("[FFE200]{0} {1}% {2}", tr(type == "shield" ? "방어력" : "회피력"),
                     upToTwoDecimals(static_cast<double>(percent)), tr("증가"));
}

void EquipmentPopup::describe(engine::ComponentClass<EquipmentPopup> c) {
  c.field("grid", &EquipmentPopup::grid).field("Tabs", &EquipmentPopup::Tabs);
  c.field("IncreaseCheckBox", &EquipmentPopup::IncreaseCheckBox);
  c.message("tapClick", &EquipmentPopup::tapClick).message("IncreseClick", &EquipmentPopup::IncreseClick);
  c.message("gearSelect", &EquipmentPopup::gearSelect).message("upClick", &EquipmentPopup::upClick);
  c.message("mergeClick", &EquipmentPopup::mergeClick);
}
ENGINE_COMPONENT(EquipmentPopup);

void EquipmentPopup::onStart() {
  HeroesScreen::onStart();
  // Has to come before setTap, which takes the row order from the box.
  if (IncreaseCheckBox) IncreaseCheckBox->setChecked(screenCore().sealedPreferences().getInt(kIncreasePreference, 0));
  setTap(0);
  showPurse();
}

// Also serves as the full refresh of the current tab: IncreseClick and mergeClick pass selected_
// back in, which rebuilds the rows but leaves the scroll position alone.
void EquipmentPopup::setTap(int select) {
  const int previous = selected_;
  // Clamped because it indexes kGearTypes below; a tab number out of range lands on the nearest
  // tab.
  selected_ = std::clamp(select, 0, static_cast<int>(kGearTypes.size()) - 1);
  for (std::size_t i = 0; i < Tabs.size(); ++i)
    if (Tabs[i]) Tabs[i]->setChecked(static_cast<int>(i) == selected_ ? 1 : 0);
  const std::string type(kGearTypes[static_cast<std::size_t>(selected_)]);
  GearRows listed = gearRows(screenCore().invenList, type);
  invenKeyList = std::move(listed.owned);
  if (!grid) return;
  // Goes from the last row to the first, so that removing one does not shift the index of those
  // still to go. Rows are looked up by name, hence the old ones must be gone before new ones with
  // the same keys are made.
  for (std::size_t i = grid->childCount(); i > 0; --i) grid->child(i - 1).destroyNow();
  const std::int32_t rows = listed.rows;
  const auto owned = [this](const std::string& key) {
    return std::ranges::find(invenKeyList, key) != invenKeyList.end();
  };
  // refreshGear finds the row by its key in the grid, so makeRow has to come first.
  const auto add = [&](std::int32_t grade) {
    const std::string key = gearKey(type, grade);
    makeRow(kRowTemplate, key, *grid);
    refreshGear(key);
  };
  const bool ownedFirst = IncreaseCheckBox && IncreaseCheckBox->toggleIdx == 1;
  for (const std::int32_t grade : listOrder(rows, ownedFirst, [&](std::int32_t g) { return owned(gearKey(type, g)); }))
    add(grade);
  // Laid out once, after the last row has joined the grid.
  if (auto* layout = grid->get<engine::widgets::Grid>()) layout->reposition();
  // A new tab starts at its top; the same tab again keeps where the player had scrolled.
  if (select != previous) engine::tween::wait(*grid, kScrollBackSeconds).onComplete([this] { scrollToTop(); });
}

void EquipmentPopup::scrollToTop() {
  if (engine::Object* panel = grid ? grid->parent() : nullptr)
    if (auto* scroll = panel->get<engine::widgets::ScrollView>()) scroll->resetPosition();
}

// The digits after "tap" are the tab's index: "tap2" opens the third tab. Senders with another
// name are ignored, which also guarantees that substr(3) stays within the name.
void EquipmentPopup::tapClick(engine::Object* sender) {
  if (!sender || !sender->name().starts_with("tap")) return;
  setTap(std::atoi(sender->name().substr(3).c_str()));
}

void EquipmentPopup::IncreseClick(engine::Object*) {
  if (IncreaseCheckBox) screenCore().sealedPreferences().setInt(kIncreasePreference, IncreaseCheckBox->toggleIdx);
  setTap(selected_);
}

// Compares with all four slots, so the caller need not know the type of the key.
bool EquipmentPopup::GearInstalled(const std::string& key) {
  const UserData& user = screenCore().userData;
  return key == user.wkey || key == user.skey || key == user.hkey || key == user.akey;
}

// Does nothing for a key without a row, such as one on another tab, or for a key gearGrade cannot
// read.
void EquipmentPopup::refreshGear(const std::string& key) {
  engine::Object* row = grid ? grid->child(key) : nullptr;
  const auto grade = gearGrade(key);
  if (!row || !grade) return;
  GameManager& core = screenCore();
  GearRowTexts texts = gearRowTexts(key, *grade);
  showPicture(*row, "image", key, kIconHeight);
  // Each text is moved out of the local copy, so texts must not be read after this loop.
  for (const auto& [path, text] : kRowLabels) setText(*row, path, std::move(texts.*text));
  const auto owned = core.invenList.find(key);
  auto* picture = spriteAt(*row, "image");
  auto* equip = spriteAt(*row, "SelectBtn");
  if (owned == core.invenList.end()) {
    if (picture) picture->color = kSilhouette;
    // The yellow of a worn piece is taken back here too, so the button's colour does not depend on
    // what the row showed before.
    if (equip) equip->color = kWhite;
    for (const char* button : {"mergeBtn", "SelectBtn", "upBtn"}) setButton(*row, button, false);
    return;
  }
  if (picture) picture->color = kWhite;
  if (equip) equip->color = GearInstalled(key) ? kWornYellow : kWhite;
  setButton(*row, "SelectBtn", true);
  setButton(*row, "mergeBtn", true);
  // Off from MaxLevel on, the same limit upClick tests before it charges.
  setButton(*row, "upBtn", owned->second.l < MaxLevel);
}

// A piece belongs to the type when its f contains the type's name; one without f is skipped. The
// rows reach one rank past the best owned, so rank 7 asks for 8, and the result is then held
// between kMinRows and kMaxRows.
GearRows gearRows(const InvenList& inventory, const std::string& type) {
  GearRows listed;
  std::int32_t best = 0;
  for (const auto& [key, item] : inventory)
    if (item.f && item.f->find(type) != std::string::npos) {
      listed.owned.push_back(key);
      best = std::max(best, item.rank);
    }
  listed.rows = std::clamp(listed.owned.empty() ? 0 : best + 1, EquipmentPopup::kMinRows, EquipmentPopup::kMaxRows);
  return listed;
}

// Builds the texts without needing a row, so refreshGear and gearScreenTexts show the same words.
// A key missing from the table uses itself as title, with stat and gold at 0.
GearRowTexts gearRowTexts(const std::string& key, const GearGrade& grade) {
  GameManager& core = screenCore();
  const auto excel = core.tables.EquipmentExcels.find(key);
  const bool listed = excel != core.tables.EquipmentExcels.end();
  const float stat = listed ? excel->second.stat : 0;
  const std::int32_t baseGold = listed ? excel->second.gold : 0;
  GearRowTexts texts{.rank = std::string(gradeLetter(grade.rank)), .title = listed ? tr(excel->second.title) : key};
  const auto owned = core.invenList.find(key);
  if (owned == core.invenList.end()) {
    texts.stat = gearBonusText(grade.type, stat, 0, false);
    texts.level = "Lv 0";
    texts.gold = withThousands(baseGold);
    texts.copies = copiesText(0, kCopiesPerMerge);
    texts.select = tr("장착");
    return texts;
  }
  const EquipmentData& item = owned->second;
  texts.stat = gearBonusText(grade.type, stat, item.l, true);
  texts.level = item.l < EquipmentPopup::MaxLevel ? fmt::format("Lv {0}", item.l) : std::string("Lv Max");
  // The price of the step from the current level to the next, from the same function upClick
  // charges by.
  texts.gold = withThousands(gearLevelPrice(baseGold, item.l));
  texts.copies = copiesText(item.have, kCopiesPerMerge);
  texts.select = tr(EquipmentPopup::GearInstalled(key) ? "해제" : "장착");
  return texts;
}

// Lists the texts the first tab would show without creating its rows. It relies on gearRows and
// kRowLabels as the screen does, so a label added to that table appears in both.
std::vector<TemplateTexts> gearScreenTexts() {
  // The screen opens on its first tab.
  const std::string type(kGearTypes.front());
  const std::int32_t rows = gearRows(screenCore().invenList, type).rows;
  std::vector<GearRowTexts> shown;
  for (std::int32_t rank = 1; rank <= rows; ++rank) {
    const std::string key = gearKey(type, rank);
    if (const auto grade = gearGrade(key)) shown.push_back(gearRowTexts(key, *grade));
  }
  return {{.path = std::string(kRowTemplate), .labels = textsByLabel(kRowLabels, shown)}};
}

void EquipmentPopup::gearSelect(engine::Object* sender) {
  engine::Object* row = sender ? sender->parent() : nullptr;
  if (!row) return;
  const std::string key = row->name();
  std::string* slot = slotOf(screenCore().userData, typeOf(key));
  if (!slot) return;
  // A copy, because the slot is overwritten next. Clicking the worn piece empties its slot,
  // clicking another one replaces it.
  const std::string old = *slot;
  *slot = old == key ? std::string() : key;
  // An empty slot had no piece to repaint. When the same key was clicked, the call below already
  // covers it.
  if (old.size() >= 2 && old != key) refreshGear(old);
  refreshGear(key);
}

void EquipmentPopup::upClick(engine::Object* sender) {
  engine::Object* row = sender ? sender->parent() : nullptr;
  if (!row) return;
  GameManager& core = screenCore();
  auto owned = core.invenList.find(row->name());
  const auto excel = core.tables.EquipmentExcels.find(row->name());
  // A piece not owned, not in the table or already at the top level ends here, before any gold is
  // touched.
  if (owned == core.invenList.end() || excel == core.tables.EquipmentExcels.end() || owned->second.l >= MaxLevel)
    return;
  // Computed from the table and the current level, not read from the label. Gold equal to the
  // price is enough.
  const std::int64_t price = gearLevelPrice(excel->second.gold, owned->second.l);
  if (core.userData.gold < price) {
    core.Effect_sound("Sounds/upfail");
    core.Toast(tr("골드가 충분하지 않습니다"));
    return;
  }
  core.userData.gold -= price;
  if (host) host->showGold();
  flashResult(*row, tr("강화 성공"), true);
  // Raised after the price was fixed and before refreshGear, which then shows the new level with
  // its next price.
  owned.value().l += 1;
  refreshGear(row->name());
  showPurse();
}

void EquipmentPopup::mergeClick(engine::Object* sender) {
  engine::Object* row = sender ? sender->parent() : nullptr;
  if (!row) return;
  GameManager& core = screenCore();
  const std::string key = row->name();
  const auto grade = gearGrade(key);
  const std::string next = grade ? gearKey(grade->type, grade->rank + 1) : std::string();
  // Has to be asked before the merge, which may itself add the next rank to the inventory.
  const bool nextOwned = core.invenList.contains(next);
  switch (mergeGearCopies(core.invenList, key)) {
    case MergeOutcome::top:
      core.Toast(tr("최고 등급입니다."));
      core.Effect_sound("Sounds/upfail");
      return;
    case MergeOutcome::tooFew:
      core.Effect_sound("Sounds/upfail");
      core.Toast(tr("동일한 장비가 5개 이상이어야 합성 가능합니다."));
      return;
    case MergeOutcome::merged:
      break;
  }
  refreshGear(key);
  // If the next rank was already owned, its row only needs new numbers. If not, the list may grow
  // by a row or change its order, so the tab is rebuilt.
  if (nextOwned)
    refreshGear(next);
  else
    setTap(selected_);
}

void EquipmentPopup::onDisable() {
  HeroesScreen::onDisable();
  GameManager* core = GameManager::Instance();
  // committed_ limits the commit to one, even if the screen is disabled again. A screen that never
  // started, or one that outlives the core, commits nothing.
  if (committed_ || !core || !started()) return;
  committed_ = true;
  // Both records go in one commit because they change together: a level lives in the inventory,
  // the gold paid for it in the user data.
  commit({{"invenList", toJson(core->invenList)}, {"userData", toJson(core->userData)}});
}

}  // namespace quelbrine::screens
