/*
 * Binds the defense mode to the core's live records through borrowed pointers, and derives model,
 * variant and treasure bonus from keys.
 */
#include "screens/defense/defense_records.h"

#include <charconv>

#include "core/game_manager.h"
#include "core/records.h"

namespace quelbrine {

namespace {
constexpr int kVariants = 3;

// Reads the leading digits and never throws; a key without any stays 0.
int keyNumber(const std::string& key) {
  int value = 0;
  std::from_chars(key.data(), key.data() + key.size(), value);
  return value;
}
}  // namespace

DefenseRecords coreDefenseRecords() {
  GameManager* core = GameManager::Instance();
  // Without a core the pointers are null and save is an empty function, so test before use.
  if (!core) return {};
  return {.userData = &core->userData,
          .charList = &core->charList,
          .invenList = &core->invenList,
          .treasureList = &core->treasureList,
          .houseList = &core->houseList,
          .towerList = &core->towerList,
          .tables = &core->tables,
          .save = [](const std::string& key) {
            // The core is looked up again at each save, not captured, as it may be gone by then.
            // Other keys save nothing.
            GameManager* now = GameManager::Instance();
            if (!now) return;
            if (key == "userData") now->saveUserDataToServer({{key, toJson(now->userData)}});
            if (key == "charList") now->saveUserDataToServer({{key, toJson(now->charList)}});
            if (key == "houseList") now->saveUserDataToServer({{key, toJson(now->houseList)}});
            if (key == "towerList") now->saveUserDataToServer({{key, toJson(now->towerList)}});
          }};
}

// Key 7 is (7 - 1) / 3 + 1 = model 3, and variant 6 % 3 + 1 = 1.
int modelOf(const std::string& key) { return (keyNumber(key) - 1) / kVariants + 1; }

int variantOf(const std::string& key) { return (keyNumber(key) - 1) % kVariants + 1; }

// Returns just the amount to add: base 200, lv 5 and value 2 give 20.
double treasureBonus(const DefenseRecords& records, const char* key, double base) {
  if (!records.treasureList || !records.tables) return 0;
  const auto owned = records.treasureList->find(key);
  const auto row = records.tables->TreasureExcels.find(key);
  if (owned == records.treasureList->end() || row == records.tables->TreasureExcels.end()) return 0;
  return base * owned->second.lv * row->second.value * 0.01;
}

}  // namespace quelbrine
