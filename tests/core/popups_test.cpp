/*
 * Calls the game manager's alert, dialog and toast and looks at the recorded popups they make,
 * whose texts the tests read and whose yes and close they run by hand. An alert or toast shown
 * again is the same record with new text, while dialogs add up. The last case uses the alert to
 * see how an unreadable table is reported during the start.
 */
#include <fstream>

#include "core_fixture.h"
#include "engine/resources/paths.h"

namespace quelbrine::testing {
namespace {

TEST_F(CoreTest, AnAlertShownAgainReusesItsPopupAndKeepsItsCallbacksUnlessNewOnesCome) {
  GameManager& core = newRun().start();
  TestPopups& popups = run->popups;
  std::vector<std::string> ran;
  core.AlertDialog("first", [&] { ran.push_back("first"); });
  core.AlertDialog("second");
  EXPECT_EQ(popups.count("AlertDialog"), 1u);
  PopupRecord* alert = popups.find("AlertDialog");
  EXPECT_EQ(alert->texts.at("Child/text"), "second");
  // The second alert brought no callback, so closing it still runs "first".
  alert->close();
  core.AlertDialog("third", [&] { ran.push_back("third"); });
  alert->yes();
  alert->close();
  EXPECT_THAT(ran, ::testing::ElementsAre("first", "third", "third"));
}

TEST_F(CoreTest, EveryDialogIsANewPopupWhoseYesRunsTheCallbackAndWhoseCloseDoesNot) {
  GameManager& core = newRun().start();
  int yes = 0;
  core.Dialog("Title", "one", [&] { ++yes; });
  core.Dialog("Title", "two");
  EXPECT_EQ(run->popups.count("Dialog"), 2u);
  PopupRecord* first = run->popups.find("Dialog");
  EXPECT_EQ(first->texts.at("Child/top_txt"), "Title");
  EXPECT_FALSE(first->close);
  first->yes();
  EXPECT_EQ(yes, 1);
}

TEST_F(CoreTest, AToastShownAgainIsTheSamePopupWithTheNewTextAndLivesTwoAndAHalfSecondsFromThen) {
  GameManager& core = newRun().start();
  core.Toast("saved");
  run->run(2);
  core.Toast("saved again");
  EXPECT_EQ(run->popups.count("toast"), 1u);
  PopupRecord* toast = run->popups.find("toast");
  EXPECT_EQ(toast->texts.at("Child/text"), "saved again");
  EXPECT_EQ(toast->shown, 2);
  EXPECT_EQ(toast->fadeDelay, 1.5);
  EXPECT_EQ(toast->fade, 1);
  run->world.clocks().setTimeScale(0);  // a paused game does not hold it
  // The second toast came at 2 s and lives until 4.5 s. At 4.4 s it still shows, although the
  // first toast's own time ended at 2.5 s; at 4.6 s it is gone.
  run->run(2.4);
  EXPECT_EQ(run->popups.count("toast"), 1u);
  run->run(0.2);
  EXPECT_EQ(run->popups.count("toast"), 0u);
}

TEST_F(CoreTest, ABadTableRowIsShownByItsFileNameAndEndsTheReading) {
  const std::filesystem::path content = dir / "content";
  std::filesystem::create_directories(content / "XmlData");
  std::ofstream(content / "XmlData/char.xml") << R"(<x><t index="1" hp="lots"/></x>)";
  std::ofstream(content / "XmlData/equipment.xml") << R"(<x><t name="weapon_1_1" stat="1.5" gold="10"/></x>)";
  engine::resources::setRoot(content);
  GameManager& core = newRun(platform::Language::Korean).start();
  // The content root outlives the run, so it is set back once the start has read the tables, or
  // later tests would read this directory.
  engine::resources::setRoot({});
  PopupRecord* alert = run->popups.find("AlertDialog");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->texts.at("Child/text"), "Error : char.xml");
  EXPECT_TRUE(core.tables.EquipmentExcels.empty()) << "the tables after it are not read";
}

}  // namespace
}  // namespace quelbrine::testing
