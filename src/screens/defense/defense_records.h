#pragma once

#include <functional>
#include <string>

#include "core/records.h"
#include "core/tables.h"

namespace quelbrine {

// The records and tables the defense mode reads and changes: the core's.
struct DefenseRecords {
  UserData* userData = nullptr;
  CharList* charList = nullptr;
  InvenList* invenList = nullptr;
  TreasureList* treasureList = nullptr;
  HouseList* houseList = nullptr;
  TowerList* towerList = nullptr;
  const Tables* tables = nullptr;
  // Hands a record's JSON text ("userData", "houseList", ...) to the save batch.
  std::function<void(const std::string& key)> save;
};

// Binds the records to the core's; empty when the core does not stand.
DefenseRecords coreDefenseRecords();

// A tower or house key k is variant (k − 1) mod 3 + 1 of model (k − 1) / 3 + 1.
int modelOf(const std::string& key);
int variantOf(const std::string& key);

// The treasure bonus of `key`: base × lv × value × 0.01, or 0 while it is not owned.
double treasureBonus(const DefenseRecords& records, const char* key, double base);

}  // namespace quelbrine
