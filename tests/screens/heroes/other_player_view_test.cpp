// Another player's hero view in the hub, fed by the backend's read of a player's records (this device's own
// account stands in for the other player), and by replies that a stranger could have written.
#include "screens/heroes/other_player_view.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/resources/prefabs.h"
#include "screen_drive.h"

namespace quelbrine {
namespace {

using testing::ScreenDrive;

// Opens the view directly on the hub's HUD instead of through a button, so a test can feed it a
// backend read or a reply of its own.
class OtherPlayerDrive : public ScreenDrive {
 protected:
  // The hub must be entered first, since the HUD is looked up and used at once. The name set here
  // is the one the text and tree paths start with, and the HUD owns the view, so the returned
  // reference lasts no longer than that object.
  screens::UserCharPopup& openView() {
    engine::Object* hud = driver::findPath(driver->game().world(), "Game/camera/HudT");
    engine::Object* made = &hud->adopt(engine::prefabsOf(driver->game().world())->instantiate("Prefabs/userCharPopup"));
    made->setName("userCharPopup");
    made->setPosition({0, 0});
    run("wait 0.5\n");
    return *made->get<screens::UserCharPopup>();
  }
  // Takes a screenshot just when QUELBRINE_SHOTS names a folder; otherwise it does nothing.
  void shoot(const std::string& name) {
    if (const char* folder = std::getenv("QUELBRINE_SHOTS")) run("shot " + std::string(folder) + "/" + name + "\n");
  }
};

TEST_F(OtherPlayerDrive, ShowsThePlayersHeroInItsGearWithItsStatsAndPower) {
  run(R"(give userData {"hero":"4","wkey":"weapon_2_1","akey":"armor_3_3"}
give charList {"4":{"have":1,"atk":200,"def":12,"l":2}}
give invenList {"weapon_2_1":{"f":"weapon_2_1","have":1,"rank":4,"l":7},"armor_3_3":{"f":"armor_3_3","have":1,"rank":9,"l":0}}
enter Juniper
wait 3
)");
  screens::UserCharPopup& view = openView();
  view.setPlayerData(core().BackendId, "Juniper");
  run("wait 1\n");
  shoot("other-player.png");
  EXPECT_EQ(run("text userCharPopup/info/rank\n"), "CLASS B\n");
  // Attack at 200 is the top level and reads Max, while defence at 12 shows its number. Just the
  // start of each text is compared, leaving the stat value after it open.
  EXPECT_EQ(run("text userCharPopup/stats/atk/Lv\n").substr(0, 9), "Lv Max : ");
  EXPECT_EQ(run("text userCharPopup/stats/def/Lv\n").substr(0, 6), "Lv 12 ");
  EXPECT_EQ(run("text userCharPopup/wears/weapon/class\n"), "B\n");
  EXPECT_EQ(run("text userCharPopup/wears/weapon/level\n"), "7\n");
  EXPECT_EQ(run("tree userCharPopup/wears/shield\n"), "shield\n  pic\n") << "nothing worn: no grade, no level";
  EXPECT_EQ(view.skeletonHero->skeleton().slot("armor")->attachment(), "armor_3_3");
}

TEST_F(OtherPlayerDrive, RecordsAStrangerWroteShowDefaultsOrOnlyTheName) {
  run("enter Marlow\nwait 3\n");
  screens::UserCharPopup& view = openView();
  // Takes raw text for each record, so a test can pass broken JSON as well as odd values.
  const auto reply = [](const char* user, const char* heroes, const char* gear) {
    return backend::DataMap{{"userData", {user, backend::Visibility::Public}},
                            {"charList", {heroes, backend::Visibility::Public}},
                            {"invenList", {gear, backend::Visibility::Public}}};
  };
  // Sets the name that must remain when the records are unusable; showRecords then hands over
  // replies without a backend read.
  view.setPlayerData("nobody", "Stranger");
  // The hero is a path instead of a table key, the heroes' JSON is cut short and the gear is a
  // list where an object belongs.
  view.showRecords(reply(R"({"hero":"../../Prefabs/shopPopup"})", "{", "[]"));
  run("wait 1\n");
  EXPECT_FALSE(view.skeletonHero->object().activeSelf()) << "a hero of no table: only the name";
  EXPECT_EQ(run("text userCharPopup/name\n"), "Stranger\n");

  // Hero 3 is a known one, so the same view must show the figure again after the last reply hid
  // it. The unknown weapon leaves its slot empty, and the helmet key that names no gear leaves the
  // head bare.
  view.showRecords(reply(R"({"hero":"3","wkey":"weapon_7_7","hkey":"../x"})", R"({"3":{"atk":99999,"l":-4}})",
                         R"({"weapon_7_7":{"f":"../../etc","rank":77},"helmet_1_1":{"f":"../x","rank":-1,"l":900}})"));
  run("wait 1\n");
  EXPECT_TRUE(view.skeletonHero->object().activeSelf());
  EXPECT_EQ(view.skeletonHero->skeleton().slot("helmet")->attachment(), "helmet_0_0");
  EXPECT_EQ(run("tree userCharPopup/wears/weapon\n"), "weapon\n  pic\n");
  // The gear's name comes from its key in the record, not from the "f" text inside it.
  EXPECT_EQ(view.shown().invenList.at("helmet_1_1").f, "helmet_1_1");
  // 99999 is brought down to the top level, 200.
  EXPECT_EQ(view.shown().charList.at("3").atk, 200);
}

}  // namespace
}  // namespace quelbrine
