#include "screens/heroes/gear_screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_manager.h"
#include "core/tolvic_utils.h"
#include "engine/scene/object.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/sprite.h"
#include "platform/preference_store.h"
#include "screens/heroes/screen_host.h"
#include "screens/heroes/success_label.h"
#include "screens/heroes/summon_rules.h"

namespace quelbrine::screens {

namespace {

constexpr std::string_view kRowTemplate = "Prefabs/heroes/gearRow";
constexpr float kLevelPriceGrowth = 11.6F;
constexpr double kScrollBackSeconds = 0.2;
constexpr double kIconHeight = 96;

std::string typeOf(const std::string& key) { return key.substr(0, key.find('_')); }

std::string* slotOf(UserData& user, const std::string& type) {
  if (type == "weapon") return &user.wkey;
  if (type == "shield") return &user.skey;
  if (type == "helmet") return &user.hkey;
  if (type == "armor") return &user.akey;
  return nullptr;
}

}  // namespace

std::int64_t gearLevelPrice(std::int32_t baseGold, std::int32_t level) {
  const float price =
      static_cast<float>(baseGold) * static_cast<float>(TolvicUtils::PercentValue(kLevelPriceGrowth, level));
  const float rounded = std::ceil(price);
  if (!(rounded < static_cast<float>(std::numeric_limits<std::int32_t>::max())))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int64_t>(rounded);
}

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
  if (IncreaseCheckBox) IncreaseCheckBox->setChecked(screenCore().sealedPreferences().getInt(kIncreasePreference, 0));
  setTap(0);
  showPurse();
}

void EquipmentPopup::setTap(int select) {
  const int previous = selected_;
  selected_ = std::clamp(select, 0, static_cast<int>(kGearTypes.size()) - 1);
  for (std::size_t i = 0; i < Tabs.size(); ++i)
    if (Tabs[i]) Tabs[i]->setChecked(static_cast<int>(i) == selected_ ? 1 : 0);
  const std::string type(kGearTypes[static_cast<std::size_t>(selected_)]);
  GameManager& core = screenCore();
  invenKeyList.clear();
  std::int32_t best = 0;
  for (const auto& [key, item] : core.invenList)
    if (item.f && item.f->find(type) != std::string::npos) {
      invenKeyList.push_back(key);
      best = std::max(best, item.rank);
    }
  if (!grid) return;
  for (std::size_t i = grid->childCount(); i > 0; --i) grid->child(i - 1).destroyNow();
  const std::int32_t top = invenKeyList.empty() ? 0 : best + 1;
  const std::int32_t rows = std::clamp(top, kMinRows, kMaxRows);
  const auto owned = [this](const std::string& key) {
    return std::ranges::find(invenKeyList, key) != invenKeyList.end();
  };
  const auto add = [&](std::int32_t grade) {
    const std::string key = gearKey(type, grade);
    makeRow(kRowTemplate, key, *grid);
    refreshGear(key);
  };
  const bool ownedFirst = IncreaseCheckBox && IncreaseCheckBox->toggleIdx == 1;
  for (const std::int32_t grade : listOrder(rows, ownedFirst, [&](std::int32_t g) { return owned(gearKey(type, g)); }))
    add(grade);
  if (auto* layout = grid->get<engine::widgets::Grid>()) layout->reposition();
  // A new tab starts at its top; the same tab again keeps where the player had scrolled.
  if (select != previous) engine::tween::wait(*grid, kScrollBackSeconds).onComplete([this] { scrollToTop(); });
}

void EquipmentPopup::scrollToTop() {
  if (engine::Object* panel = grid ? grid->parent() : nullptr)
    if (auto* scroll = panel->get<engine::widgets::ScrollView>()) scroll->resetPosition();
}

void EquipmentPopup::tapClick(engine::Object* sender) {
  if (!sender || !sender->name().starts_with("tap")) return;
  setTap(std::atoi(sender->name().substr(3).c_str()));
}

void EquipmentPopup::IncreseClick(engine::Object*) {
  if (IncreaseCheckBox) screenCore().sealedPreferences().setInt(kIncreasePreference, IncreaseCheckBox->toggleIdx);
  setTap(selected_);
}

bool EquipmentPopup::GearInstalled(const std::string& key) {
  const UserData& user = screenCore().userData;
  return key == user.wkey || key == user.skey || key == user.hkey || key == user.akey;
}

void EquipmentPopup::refreshGear(const std::string& key) {
  engine::Object* row = grid ? grid->child(key) : nullptr;
  const auto grade = gearGrade(key);
  if (!row || !grade) return;
  GameManager& core = screenCore();
  const auto excel = core.tables.EquipmentExcels.find(key);
  const float stat = excel == core.tables.EquipmentExcels.end() ? 0 : excel->second.stat;
  const std::int32_t baseGold = excel == core.tables.EquipmentExcels.end() ? 0 : excel->second.gold;
  showPicture(*row, "image", key, kIconHeight);
  setText(*row, "image/rank", std::string(gradeLetter(grade->rank)));
  setText(*row, "image/title", excel == core.tables.EquipmentExcels.end() ? key : tr(excel->second.title));
  const auto owned = core.invenList.find(key);
  auto* picture = spriteAt(*row, "image");
  auto* equip = spriteAt(*row, "SelectBtn");
  if (owned == core.invenList.end()) {
    if (picture) picture->color = kSilhouette;
    setText(*row, "image/stat", gearBonusText(grade->type, stat, 0, false));
    setText(*row, "upBtn/gold", withThousands(baseGold));
    setText(*row, "mergeBtn/num", copiesText(0, kCopiesPerMerge));
    if (equip) equip->color = kWhite;
    setText(*row, "SelectBtn/text", tr("장착"));
    setText(*row, "image/level", "Lv 0");
    for (const char* button : {"mergeBtn", "SelectBtn", "upBtn"}) setButton(*row, button, false);
    return;
  }
  const EquipmentData& item = owned->second;
  if (picture) picture->color = kWhite;
  const bool worn = GearInstalled(key);
  if (equip) equip->color = worn ? kWornYellow : kWhite;
  setText(*row, "SelectBtn/text", tr(worn ? "해제" : "장착"));
  setButton(*row, "SelectBtn", true);
  setButton(*row, "mergeBtn", true);
  setText(*row, "mergeBtn/num", copiesText(item.have, kCopiesPerMerge));
  const bool canRise = item.l < MaxLevel;
  setButton(*row, "upBtn", canRise);
  setText(*row, "image/level", canRise ? fmt::format("Lv {0}", item.l) : std::string("Lv Max"));
  setText(*row, "image/stat", gearBonusText(grade->type, stat, item.l, true));
  setText(*row, "upBtn/gold", withThousands(gearLevelPrice(baseGold, item.l)));
}

void EquipmentPopup::gearSelect(engine::Object* sender) {
  engine::Object* row = sender ? sender->parent() : nullptr;
  if (!row) return;
  const std::string key = row->name();
  std::string* slot = slotOf(screenCore().userData, typeOf(key));
  if (!slot) return;
  const std::string old = *slot;
  *slot = old == key ? std::string() : key;
  if (old.size() >= 2 && old != key) refreshGear(old);
  refreshGear(key);
}

void EquipmentPopup::upClick(engine::Object* sender) {
  engine::Object* row = sender ? sender->parent() : nullptr;
  if (!row) return;
  GameManager& core = screenCore();
  auto owned = core.invenList.find(row->name());
  const auto excel = core.tables.EquipmentExcels.find(row->name());
  if (owned == core.invenList.end() || excel == core.tables.EquipmentExcels.end() || owned->second.l >= MaxLevel)
    return;
  const std::int64_t price = gearLevelPrice(excel->second.gold, owned->second.l);
  if (core.userData.gold < price) {
    core.Effect_sound("Sounds/upfail");
    core.Toast(tr("골드가 충분하지 않습니다"));
    return;
  }
  core.userData.gold -= price;
  if (host) host->showGold();
  flashResult(*row, tr("강화 성공"), true);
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
  if (nextOwned)
    refreshGear(next);
  else
    setTap(selected_);
}

void EquipmentPopup::onDisable() {
  HeroesScreen::onDisable();
  GameManager* core = GameManager::Instance();
  if (committed_ || !core || !started()) return;
  committed_ = true;
  commit({{"invenList", toJson(core->invenList)}, {"userData", toJson(core->userData)}});
}

}  // namespace quelbrine::screens
