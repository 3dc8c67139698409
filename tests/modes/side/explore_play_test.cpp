// The explore mode played through the real game: the party setup in the hub, the scene's HUD and popups, and what
// the game does when the player leaves it for another application.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "battle/camera_follow.h"
#include "core/game_manager.h"
#include "core/tolvic_utils.h"
#include "driver/object_path.h"
#include "engine/resources/paths.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "engine/widgets/bounds.h"
#include "engine/widgets/scroll_view.h"
#include "modes/side/explore_scene.h"
#include "support/driven_game.h"
#include "ui_kit/health_bar.h"

namespace quelbrine::testing {
namespace {

// Empty records are enough to own the heroes. The line break after the raw string ends the give
// line, so the next command can be appended directly.
constexpr const char* kFiveHeroes = R"(give charList {"1":{},"2":{},"3":{},"4":{},"5":{}})"
                                    "\n";
constexpr const char* kParty =
    R"(give userData {"teamlist":[{"member":"1"},{"member":"2"},{"member":"3"},{"member":"4"},{"member":"5"}]})"
    "\n";
// Needs a full party: with fewer than five members the button shows a notice and the explore scene
// is never reached.
constexpr const char* kSetOut = "wait 2\ntap explore\nwait 1\ntap ExplorePopup/Child/GoBtn\nuntil scene Explore\n";

// Several players can be opened by name within one test, on one backend. The tests read the scene
// and the records directly between the scripts.
class ExplorePlay : public SharedBackendGame {
 public:
  // Fetched on each call, because applying a start distance builds the scene again. It may be used
  // only while the explore scene is up.
  ExploreScene& scene() { return *world().find("Explore")->get<ExploreScene>(); }
  int dialogs() {
    int open = 0;
    for (engine::Object& child : world().find("Explore/camera")->children())
      if (child.name() == "Dialog" && child.activeInHierarchy()) ++open;
    return open;
  }

  // A slot the skeleton lacks and a slot with nothing in it both give an empty string.
  static std::string attachment(engine::skeleton::SkeletonAnimation& figure, std::string_view slot) {
    const auto* pose = figure.skeleton().slot(slot);
    return pose ? std::string(pose->attachment()) : std::string();
  }
};

// The explore enemies walk by their table's speed: a row without one is a bad table, and the explore stops there.
TEST_F(ExplorePlay, AnEnemyRowWithoutItsWalkSpeedStopsTheSetUpWithTheTablesAlert) {
  // The game's own content, but for an enemy table whose first row lacks "mspd".
  const std::filesystem::path content = folder / "content", own = engine::resources::root();
  // XmlData is a real folder and not a link, so that the changed enemy table is written beside the
  // links and not into the game's own content. Everything else is linked and stays the original.
  std::filesystem::create_directories(content / "XmlData");
  for (const auto& entry : std::filesystem::directory_iterator(own))
    if (entry.path().filename() != "XmlData")
      std::filesystem::create_directory_symlink(entry.path(), content / entry.path().filename());
  for (const auto& entry : std::filesystem::directory_iterator(own / "XmlData"))
    if (entry.path().filename() != "enemy.xml")
      std::filesystem::create_symlink(entry.path(), content / "XmlData" / entry.path().filename());
  // Read while the root still points at the game's own content, before setRoot turns to the
  // changed copy.
  std::string table = *engine::resources::readText("XmlData/enemy", ".xml");
  const std::size_t speed = table.find(" mspd=\"");
  ASSERT_NE(speed, std::string::npos);
  // Removes the first attribute from its leading space to its closing quote. The search starts 7
  // characters on, just past the opening quote: for mspd="80" with its space, 10 characters go.
  table.erase(speed, table.find('"', speed + 7) + 1 - speed);
  // The stream is a temporary and closes at the end of this statement, so the table is complete on
  // disk before the game reads it.
  std::ofstream(content / "XmlData/enemy.xml") << table;
  engine::resources::setRoot(content);
  // Gives the root back however the test ends. A failed ASSERT returns from the middle of the
  // test, and later tests would otherwise read the changed table.
  struct Back {
    ~Back() { engine::resources::setRoot({}); }
  } back;
  as("explorer");
  run(std::string(kFiveHeroes) + kParty + "enter Explorer\n" + kSetOut + "wait 3\n");
  EXPECT_EQ(text("AlertDialog/Child/text"), "Error : eneny.xml");
  // The alert must not come from a scene that failed to build: the wave manager is there, but it
  // has brought out no enemy.
  ASSERT_TRUE(scene().waveManager);
  EXPECT_TRUE(scene().waveManager->enemyList.empty()) << "no day starts";
}

// The notice of a party short of five stands clear of the popup's frame and its button, on the screen, at every
// shape of window.
TEST_F(ExplorePlay, TheShortPartysNoticeCoversNeitherThePopupNorItsButton) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{1680, 720}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    driver.reset();
    // Each shape of window gets its own data folder, so no player or party carries over from the
    // shape before.
    driver = std::make_unique<driver::Driver>(
        driver::DriverOptions{.dataFolder = folder / std::to_string(width), .width = width, .height = height}, out);
    run("enter Marlow\nwait 2\ntap explore\nwait 1\ntap ExplorePopup/Child/GoBtn\nwait 0.5\n");
    ASSERT_EQ(text("toast/Child/text"), "The party needs five explorers to set out.");
    engine::Object& camera = engine::view::Camera::main(world())->object();
    // Gives a widget's box in the camera's space, so boxes from different branches of the screen
    // can be compared. A missing widget is reported as a failure here, because the empty box it
    // returns would overlap nothing and pass the check below.
    const auto box = [&](const std::string& path) {
      const engine::Object* found = driver::findPath(world(), path);
      EXPECT_NE(found, nullptr) << path;
      return found ? engine::widgets::widgetBounds(*found, camera).value_or(engine::Rect{}) : engine::Rect{};
    };
    const engine::Rect toast = box("toast/Child/back");
    for (const char* covered : {"ExplorePopup/Child/frame", "ExplorePopup/Child/GoBtn"})
      EXPECT_TRUE(toast.intersected(box(covered)).empty()) << covered;
    // A copy of the camera's view is given the real window, so its size is the visible area at
    // this shape. With the origin in the middle, the screen's foot lies half the height below
    // zero.
    engine::view::View seen = engine::view::Camera::main(world())->view();
    seen.window = engine::view::camerasOf(world()).window();
    EXPECT_GE(toast.min.y, -seen.size().y / 2) << "above the screen's foot";
  }
}

TEST_F(ExplorePlay, AKillPaysItsGoldOnlyWithACoinOfThePool) {
  as("explorer");
  run(std::string(kFiveHeroes) + kParty + "enter Explorer\n" + kSetOut + "wait 1\n");
  engine::Object& coins = *world().find("Explore/GameChild/ItemLayer");
  ASSERT_GT(coins.childCount(), 0U);
  // With every coin active there is none left to take from the pool.
  for (engine::Object& coin : coins.children()) coin.setActive(true);
  // A reference, so the later checks see the record as it is then, while before keeps the old
  // amount.
  std::int64_t& gold = GameManager::Instance()->userData.gold;
  const std::int64_t before = gold;
  // A bare object is enough to play the fallen enemy that the gold drops from.
  engine::Object& fallen = world().find("Explore/GameChild")->addChild("enemy3");
  scene().dropGold(10, fallen);
  EXPECT_EQ(gold, before) << "every coin in use: no coin and no gold";
  const std::size_t pool = coins.childCount();
  // One coin is free again, so the same call now pays its 10 and reuses that coin.
  coins.child(0).setActive(false);
  scene().dropGold(10, fallen);
  EXPECT_EQ(gold, before + 10);
  EXPECT_EQ(coins.childCount(), pool) << "the pool does not grow";
}

TEST_F(ExplorePlay, TheHelpSaysHowTheModeIsPlayedAndTheLobbyButtonLeavesAtOnceWithTheRecord) {
  as("explorer");
  run(std::string(kFiveHeroes) + kParty + "enter Explorer\n" + kSetOut + "wait 0.5\ntap helpBtn\n");
  ASSERT_TRUE(shown("Explore/camera/helpPopup"));
  EXPECT_EQ(text("helpPopup/Child/top_txt"), "Help");
  // rfind from position 0 gives 0 only if the text begins with these words, so the rest of the
  // help may change freely.
  EXPECT_EQ(text("helpPopup/Child/text").rfind("Your party of five fights by itself", 0), 0U);
  run("tap helpPopup/Child/CloseBtn\nwait 0.5\n");
  GameManager& core = *GameManager::Instance();
  // Set directly in memory, so finding it in the save data proves that the button wrote the record
  // anew.
  core.userData.gold = 987654;  // changed since the last hand-over
  run("tap lobbyBtn\n");
  ASSERT_TRUE(core.AllSaveData().contains("userData"));
  EXPECT_NE(core.AllSaveData().at("userData").find("987654"), std::string::npos) << "the record as it stands now";
  run("until scene Game\n");  // without a question first
}

TEST_F(ExplorePlay, EachMembersBarShowsItsOwnHitPointsInTheShortForm) {
  as("explorer");
  run(std::string(R"(give charList {"1":{"hp":600},"2":{},"3":{},"4":{},"5":{}})") + "\n" + kParty +
      "enter Explorer\n" + kSetOut + "wait 1\n");
  ASSERT_EQ(scene().playerList.size(), 5U);
  for (const auto& member : scene().playerList) {
    // The bar rounds to the nearest whole number before shortening: 1234.5 plus 0.5, cut, gives
    // 1235. Rounding in another way here would differ from the bar at some values.
    const std::string expected = TolvicUtils::numToHan(std::trunc(member->curHealth + 0.5), false);
    EXPECT_EQ(member->healthBar->hpText->text(), expected) << member->charidx;
    if (member->charidx == "1") {
      EXPECT_GT(member->curHealth, 1000) << "the upgraded hero's bar needs the short form";
    }
  }
}

// Both players post to the same backend, and the first stays on the board after the second takes
// over. With 5 against 9, the second player stands in place 2.
TEST_F(ExplorePlay, TheRankLineShowsThePlacesOnTheExploreBoard) {
  as("first");
  run("give explore 9\nenter First\nwait 1\n");
  as("second");
  run(std::string("give explore 5\n") + kFiveHeroes + kParty + "enter Second\n" + kSetOut);
  EXPECT_EQ(text("Explore/camera/HudT/topLeft/Ranktext"), "Rank 2");
}

// The record counts in tens of metres: 57 is shown as 570M and the lowest start, 1, as 10M. The
// popup opens on the best distance and not on the current 3.
TEST_F(ExplorePlay, TheStartDistanceIsTheOneThePopupShows) {
  as("explorer");
  run(std::string(kFiveHeroes) + R"(give userData {"meter":3,"maxmeter":57,"teamlist":[{"member":"1"},)" +
      R"({"member":"2"},{"member":"3"},{"member":"4"},{"member":"5"}]})" + "\nenter Explorer\n" + kSetOut +
      "wait 1\ntap meterPill\n");
  EXPECT_EQ(text("StagePopup/Child/top_txt"), "570M") << "it opens on the best distance";
  EXPECT_EQ(text("StagePopup/Child/max"), "570M");
  EXPECT_EQ(text("StagePopup/Child/min"), "10M");
  // A tap on the middle of the slider chooses half of the range, and the fraction is cut so that
  // the scene starts on a whole step.
  run("tap StagePopup/Child/slider\n");
  EXPECT_EQ(text("StagePopup/Child/top_txt"), "280M") << "half way: 0.5 x 57, cut to 28";
  run("tap StagePopup/Child/OkBtn\nwait 1\nuntil scene Explore\nwait 1\n");
  EXPECT_EQ(GameManager::Instance()->userData.meter, 28);
  EXPECT_EQ(text("meterNum"), "280M");

  // Opened again at a current distance of 28, the popup still offers the best one. Having set out
  // from 28 has not lowered the best.
  run("tap meterPill\ntap StagePopup/Child/OkBtn\nwait 1\nuntil scene Explore\nwait 1\n");
  EXPECT_EQ(GameManager::Instance()->userData.meter, 57) << "the slider never moved: the distance shown applies";
  EXPECT_EQ(GameManager::Instance()->userData.maxmeter, 57);
}

// One question at a time: a second dialog would give the time back as soon as either of them closed.
TEST_F(ExplorePlay, GoingToTheBackgroundStandsTheGameBehindOnePauseDialogButNotOverTheLoss) {
  as("explorer");
  run(std::string(kFiveHeroes) + kParty + "enter Explorer\n" + kSetOut + "wait 2\n");
  run("background\n");
  EXPECT_EQ(dialogs(), 1);
  EXPECT_EQ(text("Dialog/Child/text"), "End the exploration?");
  // Taken behind the open dialog. The second trip to the background must neither add a dialog nor
  // let the leader take a step.
  const double leaderX = scene().mainPlayer->object().position().x;
  run("background\nwait 2\n");
  EXPECT_EQ(dialogs(), 1);
  EXPECT_EQ(scene().mainPlayer->object().position().x, leaderX) << "the game stands while it is open";
  // Read while the clock stands, so the second of play after the answer shows as a clear advance.
  const double frozenAt = world().clocks().engineTime();
  run("key back\nwait 1\n");
  EXPECT_EQ(dialogs(), 0);
  EXPECT_GT(world().clocks().engineTime(), frozenAt + 0.5) << "and goes on once it is answered";

  run("until shown Game_Over\nbackground\n");
  EXPECT_EQ(dialogs(), 0) << "the loss stays on top alone";
}

// The view has to show the member in the chosen slot with that slot's gear, even though the same
// weapon is assigned to two members.
TEST_F(ExplorePlay, TheMemberViewShowsTheMemberItselfInItsSlotsGear) {
  as("explorer");
  run(std::string(kFiveHeroes) + R"(give invenList {"weapon_2_1":{"rank":4},"helmet_3_2":{"rank":8}})" + "\n" +
      R"(give userData {"teamlist":[{"member":"2","wkey":"weapon_2_1","hkey":"helmet_3_2"},{"member":"3",)" +
      R"("wkey":"weapon_2_1"},{"member":"1"},{"member":"4"},{"member":"5"}]})" +
      "\nenter Explorer\nwait 2\ntap explore\nwait 1\ntap ExplorePopup/Child/charlist/0/gearBtn\n");
  const std::string view = "Game/camera/ExplorePopup/Child/memberPopup";
  ASSERT_TRUE(shown(view));
  auto* figure = world().find(view + "/Child/child/char")->get<engine::skeleton::SkeletonAnimation>();
  ASSERT_TRUE(figure && figure->hasSkeleton());
  EXPECT_EQ(figure->dataPath(), "Skeletons/char/char2");
  // Checked first because the name is read through the track, which may be empty.
  ASSERT_TRUE(figure->skeleton().current(0));
  EXPECT_EQ(figure->skeleton().current(0)->name(), "idle");
  EXPECT_EQ(attachment(*figure, "weapon"), "weapon_2_1");
  EXPECT_EQ(attachment(*figure, "helmet"), "helmet_3_2");

  // The same figure is used for the next member, so its skeleton and gear must both be replaced.
  // This slot has no helmet assigned, so the helmet of member 2 must not remain.
  run("tap memberPopup/CloseBtn\ntap ExplorePopup/Child/charlist/1/gearBtn\n");
  EXPECT_EQ(figure->dataPath(), "Skeletons/char/char3");
  EXPECT_EQ(attachment(*figure, "weapon"), "range_weapon") << "a mage holds its own weapon";
  EXPECT_EQ(attachment(*figure, "helmet"), "helmet_0_0");
}

// The party is picked and geared by hand, then walks behind its leader.
TEST_F(ExplorePlay, APartyPickedAndGearedInTheHubWalksInFormation) {
  as("explorer");
  run(R"(give charList {"1":{},"2":{},"3":{},"4":{},"5":{}})"
      "\n"
      R"(give invenList {"weapon_2_1":{"rank":4}})"
      "\nenter Explorer\nwait 2\ntap explore\nwait 1\n");
  // Slots count from 0 and heroes from 1, so slot 0 takes hero 1 and slot 4 takes hero 5.
  for (int slot = 0; slot < 5; ++slot)
    run("tap ExplorePopup/Child/charlist/" + std::to_string(slot) + "\ntap CharListPopup/grid/hero" +
        std::to_string(slot + 1) + "\n");
  run("tap ExplorePopup/Child/charlist/1/gearBtn\ntap memberPopup/tab0\ntap TeamGearPopup/grid/4\n"
      "tap memberPopup/CloseBtn\n");
  const auto& team = GameManager::Instance()->userData.teamlist;
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(team[i].member, std::to_string(i + 1));
  EXPECT_EQ(team[1].wkey, "weapon_2_1");

  run("tap ExplorePopup/Child/GoBtn\nuntil scene Explore\nwait 1\n");
  // Heroes 1 and 2 reach least; of the two, 1 strikes harder and leads.
  ExplorePlayer& leader = *scene().mainPlayer;
  EXPECT_EQ(leader.charidx, "1");
  ASSERT_TRUE(leader.playing("walk"));
  // On the way, every follower keeps the same distance behind its own place: 36, 136, 236 and 336 behind the
  // leader, so they walk 100 apart.
  const double leaderX = leader.object().position().x;
  double lag = 0;
  for (const auto& member : scene().playerList) {
    if (member->order == 0) continue;
    // The place kept for each order: order 1 is 36 behind the leader and order 3 is 36 + 200 = 236
    // behind.
    const double place = leaderX - 36 - 100 * (member->order - 1);
    const double behind = place - member->object().position().x;
    // The first follower sets the measure for the others, which relies on it coming before them in
    // the list.
    if (member->order == 1) lag = behind;
    EXPECT_NEAR(behind, lag, 1) << member->charidx;
    EXPECT_GT(behind, 0) << member->charidx;
    EXPECT_LT(behind, 60) << member->charidx;
  }
  // When the leader falls, hero 2 leads at once and the camera follows it.
  for (int i = 0; i < 1200 && !leader.dead; ++i) run("wait 0.25\n");
  ASSERT_TRUE(leader.dead);
  EXPECT_EQ(scene().mainPlayer->charidx, "2");
  EXPECT_TRUE(scene().mainPlayer->mainChar);
  EXPECT_EQ(scene().playerList.front().get(), scene().mainPlayer.get());
  // Counted by handle, so the check concerns the object itself and not the hero number it carries.
  EXPECT_EQ(std::ranges::count(scene().playerList, leader.object().handle(),
                               [](const auto& member) { return member->object().handle(); }),
            0)
      << "the fallen leader has left the party";
  auto* camera = world().find("Explore/camera")->get<CameraFollow>();
  EXPECT_EQ(camera->player.get(), &scene().mainPlayer->object());
}

TEST_F(ExplorePlay, AMagesSkillButtonSetsTheEnemiesInItsAreaOnFire) {
  as("explorer");
  run(std::string(kFiveHeroes) + kParty + "enter Explorer\n" + kSetOut + "wait 5\n");
  // Counts the active enemies that carry the fire effect. It must be 0 before the skill, so that
  // any fire seen afterwards comes from the button.
  const auto burning = [this] {
    int count = 0;
    for (engine::Object& enemy : world().find("Explore/GameChild/EnemyLayer")->children())
      if (enemy.activeInHierarchy() && enemy.child("onfire")) ++count;
    return count;
  };
  ASSERT_EQ(burning(), 0);
  run("tap skill3/SkillBtn\nwait 1\n");
  EXPECT_GT(burning(), 0);
}

// Unlike the other modes' shake, the explore one starts from the centre every time, beside one still running,
// and lasts half a second of plain time.
TEST_F(ExplorePlay, TheSceneShakeStartsFromTheCentreEachTimeForHalfASecond) {
  as("explorer");
  run(std::string(kFiveHeroes) + kParty + "enter Explorer\n" + kSetOut + "wait 1\n");
  engine::Object& field = *world().find("Explore/GameChild");
  scene().VibrateScene(1);
  run("wait 0.1\n");
  ASSERT_NE(field.position(), (engine::Vec2{0, 0}));
  scene().VibrateScene(1);
  // No time passes between the call and this check, so the field has to be back at the centre
  // within the call itself.
  EXPECT_EQ(field.position(), (engine::Vec2{0, 0}));
  run("wait 0.45\n");
  EXPECT_TRUE(engine::tween::isTweening(field)) << "the second shake, 0.45 s in: past 0.5 / 1.2 and the first's end";
  // Now 0.55 seconds into the second shake, which must have ended after its half second.
  run("wait 0.1\n");
  EXPECT_FALSE(engine::tween::isTweening(field));
}

TEST_F(ExplorePlay, TheMemberListOpensAtItsStart) {
  as("explorer");
  // Ten heroes make the list longer than its frame, which the scrolls() check confirms before the
  // drag.
  run(R"(give charList {"1":{},"2":{},"3":{},"4":{},"5":{},"6":{},"7":{},"8":{},"9":{},"10":{}})"
      "\nenter Explorer\nwait 2\ntap explore\nwait 1\ntap ExplorePopup/Child/charlist/0\nwait 0.5\n");
  auto* list =
      world().find("Game/camera/ExplorePopup/Child/CharListPopup/Child/scroll")->get<engine::widgets::ScrollView>();
  ASSERT_TRUE(list->scrolls());
  run("drag CharListPopup/scroll -400 0\nwait 2\n");
  ASSERT_NE(list->offset(), 0);
  run("tap CharListPopup/CloseBtn\ntap ExplorePopup/Child/charlist/1\n");
  // The list is the same widget as before, so the offset left by the drag has to be cleared when
  // the popup opens for another slot.
  EXPECT_EQ(list->offset(), 0);
}

// Read on arrival without a further wait, while the members still face the way they were built.
TEST_F(ExplorePlay, AMembersDashEffectIsBuiltSmallerAndRaised) {
  as("explorer");
  run(std::string(kFiveHeroes) + kParty + "enter Explorer\n" + kSetOut);
  for (const auto& member : scene().playerList) {
    engine::Object* dash = member->object().child("dashEffect");
    ASSERT_TRUE(dash);
    EXPECT_DOUBLE_EQ(dash->scale().x, 0.82) << "facing right at the start";
    EXPECT_DOUBLE_EQ(dash->scale().y, 0.82);
    EXPECT_DOUBLE_EQ(dash->position().y, 58);
  }
}

}  // namespace
}  // namespace quelbrine::testing
