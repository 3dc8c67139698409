/*
 * Loads the design tables from XML into ordered maps keyed by a row's index or name. readExels
 * takes the tables in turn; readResource fetches one text, and readRows parses it, walks its nodes
 * and calls the readRow overload of the row type with a fresh RowReader. The reader notes a bad
 * attribute in a flag instead of stopping, so a row is built to its end and judged once
 * afterwards.
 */
#include "core/tables.h"

#include <cctype>
#include <charconv>
#include <pugixml.hpp>
#include <string_view>

#include "engine/resources/paths.h"

namespace quelbrine {
namespace {

// Reads the attributes of one row; any number that is missing or malformed spoils the row.
class RowReader {
 public:
  explicit RowReader(const pugi::xml_node& row) : row_(row) {}

  bool ok() const { return ok_; }
  std::string text(const char* name) const { return row_.attribute(name).value(); }
  // Only presence is checked: a missing key spoils the row, one that is there but empty does not.
  std::string key(const char* name) {
    const pugi::xml_attribute attribute = row_.attribute(name);
    ok_ = ok_ && attribute;
    return attribute.value();
  }
  std::int32_t integer(const char* name) { return number<std::int32_t>(name); }
  float single(const char* name) { return number<float>(name); }
  double real(const char* name) { return number<double>(name); }
  // A double that the table stores at single precision.
  double realAsSingle(const char* name) { return number<float>(name); }

 private:
  template <typename T>
  T number(const char* name) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are stripped first: " +12
    // " reads as 12.
    std::string_view text = row_.attribute(name).value();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "1.5" read as an integer stops at the point and
    // spoils the row, as does a value out of range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) ok_ = false;
    return value;
  }

  pugi::xml_node row_;
  bool ok_ = true;
};

// The unnamed pointer only selects the overload by row type; readRows passes null and it is never
// read.
CharExcel readRow(RowReader& r, const CharExcel*) {
  CharExcel row;
  row.index = r.key("index");
  row.boy = r.integer("boy");
  row.job = r.integer("job");
  row.title = r.text("title");
  row.hp = r.real("hp");
  row.atk = r.real("atk");
  row.def = r.real("def");
  // Goes through float, so 0.1 is held as about 0.1000000015 rather than as the nearest double.
  row.avoid = r.realAsSingle("avoid");
  // Derived, not read: an atk of 10 gives crtpwr 30 and skillpwr 60, so atk must be read before
  // both. mspd, skillspd and aspd are not read either and keep the defaults of the struct.
  row.crtpwr = row.atk * 3;
  row.crt = r.real("crt");
  row.pierce = r.real("pierce");
  row.range = r.single("range");
  row.skillpwr = row.atk * 6;
  row.height = r.integer("height");
  return row;
}

EquipmentExcel readRow(RowReader& r, const EquipmentExcel*) {
  EquipmentExcel row;
  row.name = r.key("name");
  row.title = r.text("title");
  row.stat = r.single("stat");
  row.gold = r.integer("gold");
  return row;
}

QuestExcel readRow(RowReader& r, const QuestExcel*) {
  QuestExcel row;
  row.name = r.key("name");
  row.des = r.text("des");
  row.day = r.integer("day");
  row.init = r.integer("init");
  row.increase = r.text("increase");
  row.reward = r.text("reward");
  row.rplus = r.single("rplus");
  row.add = r.integer("add");
  row.max = r.integer("max");
  return row;
}

TreasureExcel readRow(RowReader& r, const TreasureExcel*) {
  TreasureExcel row;
  row.name = r.key("name");
  row.title = r.text("title");
  row.des = r.text("des");
  row.value = r.single("value");
  row.max = r.integer("max");
  return row;
}

DrawExcel readRow(RowReader& r, const DrawExcel*) {
  DrawExcel row;
  row.name = r.key("name");
  row.rate = r.single("rate");
  return row;
}

// aspd and range are not read from the table; they keep their defaults, 120 and 1000.
TowerExcel readRow(RowReader& r, const TowerExcel*) {
  TowerExcel row;
  row.name = r.key("name");
  row.title = r.text("title");
  row.atk = r.single("atk");
  row.gold = r.integer("gold");
  return row;
}

HouseExcel readRow(RowReader& r, const HouseExcel*) {
  HouseExcel row;
  row.name = r.key("name");
  row.title = r.text("title");
  row.hp = r.single("hp");
  row.gold = r.integer("gold");
  row.def = r.realAsSingle("def");
  row.height = r.integer("height");
  return row;
}

// Characters are keyed by index. This plain overload wins over the template below, which serves
// the row types keyed by name.
const std::string& keyOf(const CharExcel& row) { return row.index; }
template <typename Row>
const std::string& keyOf(const Row& row) {
  return row.name;
}

// Rows are elements named "t" or "T".
bool isRow(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  return node.type() == pugi::node_element && name.size() == 1 && std::tolower(name[0]) == 't';
}

template <typename Row>
std::optional<TableFailure> readRows(const std::string& text, const std::string& file, Table<Row>& rows) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return TableFailure{file, false};
  std::optional<TableFailure> failure;
  // Every "t" at any depth, in document order, until the first bad one.
  auto visit = [&](auto& self, const pugi::xml_node& parent) -> void {
    for (const pugi::xml_node& node : parent.children()) {
      // A nested visit may have set the failure; this test ends the outer loops as well.
      if (failure) return;
      if (isRow(node)) {
        RowReader reader(node);
        Row row = readRow(reader, static_cast<const Row*>(nullptr));
        // A repeated key is a bad row too. Rows read before it stay in the table.
        if (!reader.ok() || rows.contains(keyOf(row))) {
          failure = TableFailure{file, true};
          return;
        }
        // A copy, since keyOf refers into the row that is moved in the next line.
        std::string key = keyOf(row);
        rows.insert({std::move(key), std::move(row)});
      }
      // Descends into rows as well as other nodes, so a row inside a row is found, after its
      // parent.
      self(self, node);
    }
  };
  visit(visit, document);
  return failure;
}

template <typename Row>
std::optional<TableFailure> readResource(const char* name, Table<Row>& rows) {
  const std::string file = std::string(name) + ".xml";
  const auto text = engine::resources::readText(std::string("XmlData/") + name, ".xml");
  if (!text) return TableFailure{file, false};
  return readRows(*text, file, rows);
}

}  // namespace

// Each assignment yields the optional, which is true when it holds a failure, so || skips the
// remaining tables.
std::optional<TableFailure> readExels(Tables& tables) {
  std::optional<TableFailure> failure;
  (failure = readResource("char", tables.CharExcels)) ||
      (failure = readResource("equipment", tables.EquipmentExcels)) ||
      (failure = readResource("quest", tables.QuestExcels)) ||
      (failure = readResource("treasure", tables.TreasureExcels)) ||
      (failure = readResource("draw", tables.DrawExcels)) || (failure = readResource("tower", tables.TowerExcels)) ||
      (failure = readResource("house", tables.HouseExcels));
  return failure;
}

}  // namespace quelbrine
