#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/weighted_randomizer.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/widgets/label.h"
#include "screens/heroes/screen_parts.h"
#include "screens/heroes/summon_grants.h"
#include "ui_kit/health_bar.h"

namespace quelbrine::screens {

// The summon screen: rubies for heroes, gear and treasures (and in the defense scene houses and towers), its
// levels, odds and help. A summon grants and saves all its items, with their draw counter, the moment it is
// paid; the result panel then reveals them one by one.
class DrawPopup : public HeroesScreen {
 public:
  engine::Handle<engine::Object> DrawHelpPopup;
  engine::Handle<engine::Object> RatePopup;
  engine::Handle<engine::Object> itemDrawPopup;
  engine::Handle<engine::Object> itemCloseBtn;
  engine::Handle<engine::widgets::Label> chardrawtitle, geardrawtitle, housedrawtitle, towerdrawtitle;
  engine::Handle<ui_kit::HealthBar> chardrawHP, geardrawHP, housedrawHP, towerdrawHP;
  engine::Handle<engine::Object> drawgrid;
  engine::Handle<engine::Object> rategrid;
  engine::Handle<engine::Object> drawitemgird;
  int drawmode = 0;
  int drawnum = 0;
  WeightedRandomization::WeightedRandomizer<int> randInt;
  std::int32_t charlevel = 0, gearlevel = 0, houselevel = 0, towerlevel = 0;

  static constexpr int kMostItems = 50;
  static constexpr int kGradeBonus = 2;

  static void describe(engine::ComponentClass<DrawPopup> c);

  void refreshLevel(int reposition);
  void helpBtnClick(engine::Object* sender);
  void rateBtnClick(engine::Object* sender);
  void drawClick(engine::Object* sender);
  void showitemCloseBtn();

  // The items of the running (or last) summon, as granted.
  const std::vector<SummonedItem>& summoned() const { return items_; }
  bool revealing() const;

 protected:
  void onStart() override;

 private:
  std::int32_t levelOf(SummonKind kind) const;
  void openResultPanel(engine::Object& pressed);
  void unlockResultPanel();
  engine::Routine reveal(std::vector<SummonedItem> items);
  void revealItem(engine::Object& item, const SummonedItem& summoned);

  std::vector<SummonedItem> items_;
};

}  // namespace quelbrine::screens
