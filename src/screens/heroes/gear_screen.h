#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/progression.h"
#include "engine/scene/handle.h"
#include "screens/heroes/screen_parts.h"
#include "ui_kit/toggle_btn.h"

namespace quelbrine::screens {

// The gear screen: one type a tab, one row a grade up to one past the best owned (7 to 18 rows); owned rows equip,
// level up for gold and merge five copies, the others show a silhouette.
class EquipmentPopup : public HeroesScreen, public quelbrine::EquipmentPopup {
 public:
  engine::Handle<engine::Object> grid;
  std::vector<engine::Handle<ui_kit::ToggleBtn>> Tabs;
  engine::Handle<ui_kit::ToggleBtn> IncreaseCheckBox;
  std::vector<std::string> invenKeyList;

  static constexpr std::int32_t MaxLevel = 200;
  static constexpr std::int32_t kMinRows = 7, kMaxRows = 18;

  static void describe(engine::ComponentClass<EquipmentPopup> c);

  void setTap(int select);
  void tapClick(engine::Object* sender);
  void IncreseClick(engine::Object* sender);
  void refreshGear(const std::string& key);
  static bool GearInstalled(const std::string& key);
  void gearSelect(engine::Object* sender);
  void upClick(engine::Object* sender);
  void mergeClick(engine::Object* sender);
  void scrollToTop();

  int selected() const { return selected_; }

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  int selected_ = 0;
  bool committed_ = false;
};

// The rows of a type's tab: the owned items' keys, and a row a grade up to one past the best owned, within the
// screen's bounds.
struct GearRows {
  std::vector<std::string> owned;
  std::int32_t rows = 0;
};
GearRows gearRows(const InvenList& inventory, const std::string& type);

// What an item's row writes: grade letter, name, bonus, level, the level's price, copies and the equip button.
struct GearRowTexts {
  std::string rank, title, stat, level, gold, copies, select;
};
GearRowTexts gearRowTexts(const std::string& key, const GearGrade& grade);

// The gold one more level of an item costs: the table's base × the growth curve, rounded up, at most the 32-bit
// ceiling.
std::int64_t gearLevelPrice(std::int32_t baseGold, std::int32_t level);
// "[FFE200]Attack 30% up": the item's bonus at `level` (the base bonus for an item not owned).
std::string gearBonusText(const std::string& type, float stat, std::int32_t level, bool owned);

}  // namespace quelbrine::screens
