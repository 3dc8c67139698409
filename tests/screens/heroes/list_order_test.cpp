// How the hero and gear lists run: how many rows they show and in which order, through the screens' own toggle.
#include <gmock/gmock.h>

#include "engine/widgets/scroll_view.h"
#include "screen_drive.h"
#include "screens/heroes/screen_parts.h"

namespace quelbrine {
namespace {

using testing::ScreenDrive;

TEST(ListOrder, OwnedFirstRunsFromTheTopDownThenTheRest) {
  const auto owned = [](std::int32_t grade) { return grade == 2 || grade == 5; };
  EXPECT_THAT(listOrder(7, true, owned), ::testing::ElementsAre(5, 2, 7, 6, 4, 3, 1));
  EXPECT_THAT(listOrder(7, false, owned), ::testing::ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

std::vector<std::string> rowsOf(engine::Object& grid) {
  std::vector<std::string> names;
  for (const engine::Object& row : grid.children())
    if (row.alive()) names.push_back(row.name());
  return names;
}

TEST_F(ScreenDrive, TheListsShowOneRowPastTheBestOwnedWithinTheirBounds) {
  run(R"(give charList {"1":{"have":1},"20":{"have":1}}
give invenList {"shield_3_3":{"f":"shield_3_3","have":1,"rank":9},"armor_6_2":{"f":"armor_6_2","have":1,"rank":17}}
enter Marlow
wait 3
tap character
)");
  engine::World& world = driver->game().world();
  EXPECT_EQ(rowsOf(*driver::findPath(world, "heroG")).size(), 21U) << "up to one past hero 20";
  run("tap characterPopup/order\n");
  EXPECT_THAT(rowsOf(*driver::findPath(world, "heroG")),
              ::testing::ElementsAre("20", "1", "21", "19", "18", "17", "16", "15", "14", "13", "12", "11", "10", "9",
                                     "8", "7", "6", "5", "4", "3", "2"));
  run("tap characterPopup/CloseBtn\nwait 1\ntap gear\n");
  EXPECT_EQ(rowsOf(*driver::findPath(world, "gearPopup/grid"))[0], "weapon_3_1") << "the order carries over: top down";
  EXPECT_EQ(rowsOf(*driver::findPath(world, "gearPopup/grid")).size(), 7U) << "no weapon: seven silhouettes";
  run("tap gearPopup/tap1\n");
  EXPECT_EQ(rowsOf(*driver::findPath(world, "gearPopup/grid")).size(), 10U);
  EXPECT_EQ(rowsOf(*driver::findPath(world, "gearPopup/grid"))[0], "shield_3_3");
  run("tap gearPopup/tap3\n");
  EXPECT_EQ(rowsOf(*driver::findPath(world, "gearPopup/grid")).size(), 18U);
}

// A merge that makes a new hero: by hero number its row is refreshed where the list was scrolled to; with owned
// heroes first the list is made again, the new hero among the owned ones.
TEST_F(ScreenDrive, AMergeRefreshesTheRowsInPlaceOrRebuildsAnOwnedFirstList) {
  run(R"(give charList {"1":{"have":1},"5":{"have":5},"10":{"have":5}}
enter Marlow
wait 3
tap character
tap characterPopup/heroG/10/mergeBtn
)");
  engine::World& world = driver->game().world();
  const auto* list = driver::findPath(world, "heroG")->parent()->get<engine::widgets::ScrollView>();
  EXPECT_NE(list->offset(), 0) << "the list stays scrolled to row 10, below the first rows";
  EXPECT_EQ(run("text characterPopup/heroG/11/mergeBtn/num\n"), "[FF0000][1/5]\n");
  EXPECT_EQ(run("text characterPopup/heroG/10/mergeBtn/num\n"), "[FF0000][0/5]\n");
  EXPECT_EQ(rowsOf(*driver::findPath(world, "heroG")).size(), 12U);

  run("tap characterPopup/order\ntap characterPopup/heroG/5/mergeBtn\n");
  EXPECT_THAT(rowsOf(*driver::findPath(world, "heroG")),
              ::testing::ElementsAre("11", "10", "6", "5", "1", "12", "9", "8", "7", "4", "3", "2"));
}

}  // namespace
}  // namespace quelbrine
