#pragma once

#include <cstdint>
#include <string>

#include "core/records.h"
#include "core/tables.h"
#include "engine/scene/handle.h"
#include "screens/heroes/screen_parts.h"

namespace quelbrine::screens {

// The treasure screen: every treasure of the table, and a try to raise an owned one, which uses up a copy and
// succeeds by a chance that falls as the level rises.
class TreasurePopup : public HeroesScreen {
 public:
  engine::Handle<engine::Object> grid;

  static constexpr std::int32_t numforupgrade = 1;
  static constexpr float successUpPercent = -1.6F;

  static void describe(engine::ComponentClass<TreasurePopup> c);

  void RefreshTreasurePopUp();
  void upClick(engine::Object* sender);

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  bool committed_ = false;
};

// What a treasure's row writes as the screen opens: name, level, effect, the chance of a try (none for one not
// owned) and the copies held against those a try takes (none once it is at its top).
struct TreasureRowTexts {
  std::string title, level, effect, chance, copies;
};
TreasureRowTexts treasureRowTexts(const TreasureExcel& row, const TreasureData* owned);

// The chance of a try at `level`, 1 at level 0.
float treasureChance(std::int32_t level);

}  // namespace quelbrine::screens
