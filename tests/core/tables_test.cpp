/*
 * Writes small tables into a temporary content folder, points the resource root at it and reads
 * them with readExels. The tests then look at the values that land in Tables, or at the failure
 * that names the table where reading stopped. The resource root is shared by the whole process, so
 * the fixture sets it before each test and resets it afterwards.
 */
#include "core/tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/paths.h"

namespace quelbrine {
namespace {

// A content folder of its own holding the seven tables.
class TablesTest : public testing::Test {
 protected:
  TablesTest() {
    std::filesystem::create_directories(folder / "XmlData");
    engine::resources::setRoot(folder);
    // The char table mixes a t, a nested T and a row element. Two entries come out of it, so the
    // tag counts in either case and at any depth, and other tags are passed over.
    good = {{"char", R"(<rows>
  <t index="1" boy="1" job="0" title="바다" hp="100" atk="100" def="0.1" avoid="0.1" crt="0.05" pierce="0"
     range="1.5" height="50" mspd="99" crtpwr="1" aspd="1"/>
  <group><T index="2" boy="0" job="2" hp="90" atk="20.5" def="0" avoid="0" crt="0" pierce="0.25" range="4" height="48"/></group>
  <row index="3"/>
</rows>)"},
            {"equipment", R"(<x><t name="weapon_1_1" title="나무" stat="1.5" gold="10"/></x>)"},
            {"quest", R"(<x><t name="0" des="d" day="0" init="5" reward="r:10" rplus="0.5" add="1" max="9"/></x>)"},
            {"treasure", R"(<x><t name="1" title="t" des="d" value="2.5" max="10"/></x>)"},
            {"draw", R"(<x><t name="2" rate="10"/><t name="3" rate="5"/></x>)"},
            {"tower", R"(<x><t name="1" title="t" atk="3" gold="4"/></x>)"},
            {"house", R"(<x><t name="1" title="t" hp="100" gold="5" def="0.1" height="80"/></x>)"}};
    for (const auto& [name, text] : good) write(name, text);
  }
  ~TablesTest() override {
    engine::resources::setRoot({});
    std::filesystem::remove_all(folder);
  }

  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read.
    std::ofstream(folder / "XmlData" / (name + ".xml")) << text;
  }

  // Of this process alone: other builds run the same tests on the same machine at the same time.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("tables-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Valid text by table name, so that a test can break one table and put it back.
  std::map<std::string, std::string> good;
  Tables tables;
};

TEST_F(TablesTest, RowsAtAnyDepthWithDerivedAndFixedValues) {
  ASSERT_EQ(readExels(tables), std::nullopt);
  ASSERT_EQ(tables.CharExcels.size(), 2u);
  const CharExcel& first = tables.CharExcels.at("1");
  // The row itself says mspd 99, crtpwr 1 and aspd 1, and none of these is taken over. The
  // critical power comes from atk times three: 100 gives 300 here, and 20.5 gives 61.5 in the
  // second row.
  EXPECT_EQ(first.mspd, 5);
  EXPECT_EQ(first.crtpwr, 300);
  EXPECT_EQ(first.skillpwr, 600);
  EXPECT_EQ(first.aspd, 160);
  EXPECT_EQ(first.skillspd, 8);
  EXPECT_EQ(first.avoid, static_cast<double>(0.1f));  // stored at single precision
  // The comparisons are exact: 0.1f widened to double is about 0.1000000015 and differs from 0.1.
  // A character's def keeps double precision, while a house's def is rounded to float.
  EXPECT_EQ(first.def, 0.1);
  EXPECT_EQ(first.title, "바다");
  EXPECT_EQ(tables.CharExcels.at("2").title, "");
  EXPECT_EQ(tables.CharExcels.at("2").crtpwr, 61.5);
  EXPECT_EQ(tables.QuestExcels.at("0").increase, "");  // a missing text is no failure
  EXPECT_EQ(tables.TowerExcels.at("1").range, 1000);
  EXPECT_EQ(tables.HouseExcels.at("1").def, static_cast<double>(0.1f));
}

TEST_F(TablesTest, ABadRowStopsTheReadingThere) {
  // The second row repeats the key 2. The first stays in the table, treasure was read before it,
  // and tower and house are never reached.
  write("draw", R"(<x><t name="2" rate="10"/><t name="2" rate="5"/></x>)");
  EXPECT_EQ(readExels(tables), (TableFailure{"draw.xml", true}));
  EXPECT_EQ(tables.DrawExcels.size(), 1u);
  EXPECT_EQ(tables.TreasureExcels.size(), 1u);
  EXPECT_TRUE(tables.TowerExcels.empty());
  EXPECT_TRUE(tables.HouseExcels.empty());
}

TEST_F(TablesTest, EveryKindOfFailureNamesItsTable) {
  // The flag is true when the file could be parsed but a row is bad, such as a missing key or a
  // decimal comma, and false when the file is cut off or absent.
  const struct {
    std::string table, text;
    TableFailure failure;
  } cases[] = {
      {"char", R"(<x><t index="1" boy="1"/></x>)", {"char.xml", true}},
      {"equipment", R"(<x><t title="no key" stat="1" gold="1"/></x>)", {"equipment.xml", true}},
      {"tower", R"(<x><t name="1" atk="3,5" gold="4"/></x>)", {"tower.xml", true}},
      {"house", R"(<x><t name="1")", {"house.xml", false}},
  };
  for (const auto& c : cases) {
    TablesTest::write(c.table, c.text);
    Tables fresh;
    EXPECT_EQ(readExels(fresh), c.failure) << c.table;
    // Reading stops at the first failure, so a table left broken would hide the failure of the
    // next case.
    TablesTest::write(c.table, good[c.table]);
  }
  std::filesystem::remove(folder / "XmlData" / "char.xml");
  EXPECT_EQ(readExels(tables), (TableFailure{"char.xml", false}));
}

}  // namespace
}  // namespace quelbrine
