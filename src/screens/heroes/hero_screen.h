#pragma once

#include <cstdint>
#include <string>

#include "core/progression.h"
#include "core/records.h"
#include "core/tables.h"
#include "engine/scene/handle.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/widgets/label.h"
#include "screens/heroes/screen_parts.h"
#include "ui_kit/toggle_btn.h"

namespace quelbrine::screens {

// The hero screen: the current hero's figure in its gear, its ten stats with their prices, kill level, stars
// and combat power, and the list of heroes to choose and merge. Gold is spent at once; ruby-priced levels are
// held in `questruby` and charged when the screen closes, when the shop is offered, or when the game quits.
class CharacterPopup : public HeroesScreen, public quelbrine::CharacterPopup {
 public:
  // The template's transcendence button stays hidden: transcendence is never offered (five copies merged are the
  // way to the next grade's hero), so it has no handler.
  engine::Handle<engine::Object> nextClassBtn;
  engine::Handle<engine::Object> heroG;
  engine::Handle<engine::Object> upgradeG;
  engine::Handle<ui_kit::ToggleBtn> hideHelmet;
  engine::Handle<engine::skeleton::SkeletonAnimation> skeletonHero;
  engine::Handle<engine::widgets::Label> statText;
  engine::Handle<ui_kit::ToggleBtn> IncreaseCheckBox;
  std::string clickIdx;
  HeroSkins skins;  // of the worn gear; the bare look when nothing is worn
  CharExcel charExcel;
  std::int64_t questruby = 0;

  static constexpr int kMinRows = 12, kMaxRows = 32;

  static void describe(engine::ComponentClass<CharacterPopup> c);

  void refreshHero(const std::string& hero);
  void heroList();
  void refreshChar(const std::string& key);
  void heroSelect(engine::Object* clicked);
  void IncreseClick(engine::Object* clicked);
  void hide_helmetBtn(engine::Object* clicked);
  void getInstall();
  void setHero();
  void charUpgradeList();
  void refreshupgradeItem(const std::string& stat);
  void refreshrank();
  void updateStat();

  void CharUpClick(engine::Object* clicked);
  void nextBtnClick(engine::Object* clicked);
  void mergeClick(engine::Object* clicked);

  // The rubies held back, charged now; nothing when none are held.
  void chargeHeldRubies();

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  CharData& charData();
  engine::Object* wear();
  void showSuccess(engine::Object& row);
  void commitOnce();

  bool committed_ = false;
};

// What a hero's row writes: its name, role, attack and gold a kill, and its grade letter.
struct HeroRowTexts {
  std::string title, job, atk, gold, rank;
};
HeroRowTexts heroRowTexts(const CharExcel& excel, std::int32_t grade);
// The row's choose button: "In use" for the current hero, else "Select".
std::string heroSelectText(bool current);
// The hero list's length: a row a grade up to one past the best hero owned, within the screen's bounds.
std::int32_t heroRowCount(const CharList& heroes);

// The panel's grade under the hero's name: "Class F".
std::string heroClassText(std::int64_t grade);
// The panel's kill level and next promotion: "Lv 3", its gain, its condition and its ruby price; past the last
// promotion no gain or price, and "lv Max".
struct PromotionTexts {
  std::string level, gain, condition, price;
};
PromotionTexts promotionTexts(const CharData& record, const CharExcel& excel);
// The combat power under the figure: "Power 16K".
std::string powerText(double power);
// "Lv. 3", or "Lv. Max" for a stat fully upgraded.
std::string statLevelText(std::int32_t level);

}  // namespace quelbrine::screens
