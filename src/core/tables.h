#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <optional>
#include <string>

namespace quelbrine {

// Rows of the design tables, copied out whole by their readers. A text attribute that a row lacks is empty.
struct CharExcel {
  std::string index;
  std::int32_t boy = 0, job = 0;
  std::string title;
  double hp = 0, atk = 0, def = 0;
  float mspd = 5;
  double avoid = 0, crtpwr = 0, crt = 0, pierce = 0;
  float range = 0;
  double skillpwr = 0;
  float skillspd = 8, aspd = 160;
  std::int32_t height = 0;
};

struct EquipmentExcel {
  std::string name, title;
  float stat = 0;
  std::int32_t gold = 0;
};

struct QuestExcel {
  std::string name, des;
  std::int32_t day = 0, init = 0;
  std::string increase, reward;
  float rplus = 0;
  std::int32_t add = 0, max = 0;
};

struct TreasureExcel {
  std::string name, title, des;
  float value = 0;
  std::int32_t max = 0;
};

struct DrawExcel {
  std::string name;
  float rate = 0;
};

struct TowerExcel {
  std::string name, title;
  float atk = 0;
  std::int32_t gold = 0;
  float aspd = 120, range = 1000;
};

struct HouseExcel {
  std::string name, title;
  float hp = 0;
  double def = 0;
  std::int32_t gold = 0, height = 0;
};

template <typename Row>
using Table = tsl::ordered_map<std::string, Row>;

struct Tables {
  Table<CharExcel> CharExcels;
  Table<EquipmentExcel> EquipmentExcels;
  Table<QuestExcel> QuestExcels;
  Table<TreasureExcel> TreasureExcels;
  Table<DrawExcel> DrawExcels;
  Table<TowerExcel> TowerExcels;
  Table<HouseExcel> HouseExcels;
};

// Why reading stopped: the file of the table ("char.xml"), and whether a row was at fault (which the player is
// shown) rather than the file missing or not being XML.
struct TableFailure {
  bool operator==(const TableFailure&) const = default;
  std::string file;
  bool badRow = false;
};

// Reads the seven tables from "XmlData/", in the order char, equipment, quest, treasure, draw, tower, house, and
// stops at the first failure: the tables read before it stay full, the rest empty.
std::optional<TableFailure> readExels(Tables& tables);

}  // namespace quelbrine
