// The defense mode played through the real game: waves, the loss, the wave choice, the tower's spot, the screens
// and the pause.
#include "modes/defense/defense_scene.h"

#include <gtest/gtest.h>

#include "../driver/driver_fixture.h"
#include "core/game_manager.h"
#include "driver/object_path.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "modes/defense/house.h"
#include "modes/defense/tower.h"
#include "units/combat/damage_numbers.h"
#include "units/enemies/defense_enemy.h"

namespace quelbrine {
namespace {

// A hero strong enough to clear the first waves alone, and a house that stands them.
constexpr const char* kStrongHero = R"(give charList {"1":{"have":1,"atk":200,"aspd":100}}
give houseList {"30":{"have":1,"l":200}}
)";

// Each test writes its records and taps as a script, then reads the live scene and the player's
// records directly. Both sides belong to one running game, so a value read after run() is the
// state that script left behind.
class DefenseTest : public DriverTest {
 protected:
  // The reset comes before make_unique because an assignment builds the new driver first and
  // destroys the old one afterwards. Without it, a driver made by the base would still hold the
  // same folder while the new one starts.
  void SetUp() override {
    DriverTest::SetUp();
    driver.reset();
    driver = std::make_unique<driver::Driver>(driver::DriverOptions{.dataFolder = folder}, out);
  }

  // The parts are joined as they stand, so records has to end with a line break or its last line
  // would run into "enter Marlow". The records come before the player enters, and the steps in
  // then run once the defense scene is up. The output of the whole script is returned.
  std::string enterDefense(const std::string& records, const std::string& then = "") {
    return run(records + "enter Marlow\ntap defense\nuntil scene Defense\n" + then);
  }

  GameManager& core() { return *GameManager::Instance(); }
  // Looked up anew on each call, because a restart or a visit to the lobby replaces the scene. The
  // root is used without a check, so call this only while the defense scene is up.
  DefenseScene& scene() {
    engine::Object* root = driver->game().world().find("Defense");
    return *root->get<DefenseScene>();
  }
};

// How many waves fall in the time is not fixed, so the checks compare the records with each other.
// Starting at wave 3, a run that ends at wave 5 must show 2 waves cleared, a best wave of 5, and 5
// both on the board and in the pill.
TEST_F(DefenseTest, AutomaticBattleClearsWavesAndPostsTheBestOne) {
  enterDefense(std::string(kStrongHero) + R"(give userData {"hero":"1","house":"30","wave":3,"maxwave":3}
)",
               "tap autoToggleBtn\nwait 150\n");
  const UserData& user = core().userData;
  EXPECT_GE(user.wave, 5) << "two waves cleared at least";
  // The best wave starts equal to the current one, so each cleared wave has to raise both.
  EXPECT_EQ(user.maxwave, user.wave);
  EXPECT_EQ(user.waves, user.wave - 3);
  EXPECT_GT(user.kills, 20);
  EXPECT_EQ(run("stored wave"), std::to_string(user.maxwave) + "\n") << "the best wave is on the board";
  EXPECT_EQ(run("text stageNum"), "WAVE " + std::to_string(user.wave) + "\n");
}

// Movement is checked first by comparing positions before and after each input. The wave is then
// fought with single taps, with automatic battle confirmed off so that it cannot do the work.
TEST_F(DefenseTest, AWaveIsClearedByHandWithThePadsKeysAndButtons) {
  enterDefense(std::string(kStrongHero) + R"(give userData {"hero":"1","house":"30","wave":1,"maxwave":1}
)");
  ASSERT_EQ(scene().autoOn, 0) << "automatic battle starts off";
  const double start = scene().mainPlayer->object().position().x;
  run("hold pads/right 1\n");
  const double afterPad = scene().mainPlayer->object().position().x;
  EXPECT_GT(afterPad, start + 100) << "the right pad walks the hero right";
  run("key left 0.5\n");
  EXPECT_LT(scene().mainPlayer->object().position().x, afterPad) << "the left key walks it back";
  run("key right 0.1\n");  // facing the lane again
  std::string taps;
  // Every tenth tap is the skill, at i = 9, 19 and so on up to 159. That makes 16 skill taps among
  // 144 attacks, joined into one script.
  for (int i = 0; i < 160; ++i) taps += i % 10 == 9 ? "tap skillBtn\n" : "tap AttackBtn\n";
  run(taps);
  EXPECT_EQ(core().userData.wave, 2) << "the first wave fell to the attack and skill buttons";
}

// A loss takes one wave off the current wave and leaves the best one alone: 30 becomes 29 while 40
// stays. The wave has already dropped when the dialog shows, before the player answers it.
TEST_F(DefenseTest, AFallenHouseRestartsTheSceneOneWaveLower) {
  // Wave 30 is far beyond a new hero and the first house.
  enterDefense(R"(give userData {"hero":"1","house":"1","wave":30,"maxwave":40}
)",
               "tap autoToggleBtn\nuntil shown Game_Over\n");
  EXPECT_TRUE(scene().HouseDead());
  EXPECT_EQ(core().userData.wave, 29);
  EXPECT_EQ(run("text Game_Over/Child/des/text"), "The house has fallen.\n");
  run("tap Game_Over/Child/YesBtn\nwait 1\n");
  // scene() now finds the restarted scene, so this reads the new house and not the fallen one.
  EXPECT_FALSE(scene().HouseDead()) << "a new scene with a new house";
  EXPECT_EQ(run("text stageNum"), "WAVE 29\n");
  EXPECT_EQ(core().userData.maxwave, 40);
}

// The same lane is measured in two windows, first the default one and then 1024 by 768, which is
// 4:3. The hero's stop follows from the narrower width: half of 1280 is 640, and it halts 20 short
// of that.
TEST_F(DefenseTest, AScreenNarrowerThanSixteenToNineHasTheNarrowLane) {
  enterDefense(R"(give userData {"hero":"1","house":"1"}
)");
  EXPECT_FLOAT_EQ(scene().mapSizeX, 1480);
  // The window's size is a driver option, so the other shape needs another driver. The first one
  // is let go before the second opens the same data folder.
  driver.reset();
  driver =
      std::make_unique<driver::Driver>(driver::DriverOptions{.dataFolder = folder, .width = 1024, .height = 768}, out);
  run("enter Marlow\ntap defense\nuntil scene Defense\nhold pads/left 5\n");
  EXPECT_FLOAT_EQ(scene().mapSizeX, 1280);
  EXPECT_DOUBLE_EQ(scene().mainPlayer->object().position().x, -620) << "the hand-driven hero stops at the lane's end";
}

// The popup opens on the best wave, 37, and not on the current one, 2. OK has to apply the number
// on display even when no slider movement ever set it.
TEST_F(DefenseTest, TheWaveChoiceAppliesTheWaveItShows) {
  enterDefense(R"(give userData {"hero":"1","house":"1","wave":2,"maxwave":37}
)",
               "tap stagePill\n");
  EXPECT_EQ(run("text StagePopup/Child/top_txt"), "WAVE 37\n");
  run("tap StagePopup/Child/OkBtn\nuntil scene Defense\nwait 1\n");
  EXPECT_EQ(core().userData.wave, 37) << "the wave shown, though the slider was never moved";
  EXPECT_EQ(run("text stageNum"), "WAVE 37\n");
}

TEST_F(DefenseTest, TheDraggedTowerIsFoundThereAgain) {
  enterDefense(R"(give userData {"hero":"1","house":"1","tower":"1"}
give towerList {"1":{"have":1,"xpos":0,"l":0}}
)",
               "tap autoToggleBtn\n");  // the hand pads cover the lane while automatic battle is off
  // This pointer belongs to the scene now running. It serves until the player leaves for the
  // lobby, after which the tower has to be fetched again.
  Tower* tower = scene().house->tower.get();
  ASSERT_TRUE(tower);
  // A stored xpos of 0 stands for no saved spot, so the tower takes its default place at -240 and
  // not the middle of the lane.
  EXPECT_DOUBLE_EQ(tower->object().position().x, -240) << "no saved spot yet";
  run("drag tower1 300 0\n");
  const double placed = tower->object().position().x;
  EXPECT_GT(placed, -240 + 100);
  // The spot is stored as a whole number with the fraction cut off, so a tower dropped at 41.7 is
  // saved as 41. That is why the later check compares the returning tower with the record and not
  // with placed.
  EXPECT_EQ(core().towerList.at("1").xpos, static_cast<int>(placed));
  EXPECT_EQ(core().plainPreferences().getInt("towertip", 0), 1) << "the hint ends with the first drag";
  // The first back key opens the question, Yes leads to the lobby, and entering again builds the
  // scene from the records.
  run("key back\ntap Dialog/Child/YesBtn\nuntil scene Game\ntap defense\nuntil scene Defense\nwait 1\n");
  ASSERT_TRUE(scene().house->tower);
  EXPECT_DOUBLE_EQ(scene().house->tower->object().position().x, core().towerList.at("1").xpos);
}

// The screens change the records at once, but the fight takes over the new house, tower or hero
// when the screen closes. Each part therefore checks the record and then the object in the scene.
TEST_F(DefenseTest, TheScreensChangeTheRecordsAndTheSceneWhenTheyClose) {
  enterDefense(R"(give userData {"hero":"1","house":"1","tower":"1","gold":1000}
give houseList {"1":{"have":1,"l":0},"3":{"have":12,"l":0}}
give towerList {"1":{"have":1,"xpos":0,"l":0},"2":{"have":1,"xpos":0,"l":0}}
)",
               "tap autoToggleBtn\ntap DownBtn/house\n");
  EXPECT_EQ(run("text housePopup/Child/list/grid/3/image/title"), "Driftwood Hut 3\n") << "the third variant ends in 3";
  EXPECT_EQ(run("text housePopup/Child/list/grid/12/SelectBtn/text"), "Select\n") << "a grade not owned, disabled";
  // Merging takes five copies for one of the next grade. Twelve copies give two of grade 4 and
  // leave two of grade 3, so grade 3 can still be selected and upgraded.
  run("tap housePopup/Child/list/grid/3/mergeBtn\ntap housePopup/Child/list/grid/3/SelectBtn\n"
      "tap housePopup/Child/list/grid/3/upBtn\n");
  EXPECT_EQ(core().houseList.at("3").have, 2);
  EXPECT_EQ(core().houseList.at("4").have, 2) << "twelve copies make two of the next grade";
  EXPECT_EQ(core().houseList.at("3").l, 1);
  // Read after the new house was selected and upgraded but before the screen closes. The old house
  // must still stand here, or there would be no rise in health to see afterwards.
  const double before = scene().house->MaxHealth;
  run("tap housePopup/Child/CloseBtn\nwait 1\n");
  EXPECT_EQ(core().userData.house, "3");
  EXPECT_GT(scene().house->MaxHealth, before) << "the chosen house stands in the scene";
  // The stored text is read here, because the list in memory was already right before the screen
  // closed.
  EXPECT_NE(run("stored houseList").find("\"4\":{\"have\":2"), std::string::npos) << "saved as the screen closed";

  run("tap DownBtn/tower\ntap towerPopup/Child/list/grid/2/SelectBtn\ntap towerPopup/Child/CloseBtn\nwait 1\n");
  EXPECT_EQ(core().userData.tower, "2");
  EXPECT_EQ(scene().house->tower->towerType, "2");
  EXPECT_EQ(scene().house->tower->towerSort, 3) << "the second variant fires three shots of a third";

  // The number is copied because closing the hero screen rebuilds the hero. Afterwards it is
  // reached through scene() again, never through a pointer kept from before.
  const double attack = scene().mainPlayer->stats.atk;
  run("tap DownBtn/character\ntap characterPopup/upgradeG/atk/up\ntap characterPopup/CloseBtn\nwait 1\n");
  EXPECT_EQ(core().charList.at("1").atk, 1);
  EXPECT_GT(scene().mainPlayer->stats.atk, attack) << "the defense hero is rebuilt as the hero screen closes";
}

// Merging into a grade already owned refreshes both rows; too few copies and the top grade are refused with a word.
TEST_F(DefenseTest, TheTowerScreenMergesIntoAnOwnedGradeAndRefusesTooFewAndTheTop) {
  // Grade 2 holds 11 copies: ten become two of grade 3 and one remains. Grade 3 goes from 1 to 3
  // and keeps its level of 2, so a merge adds to an existing record and does not replace it.
  enterDefense(R"(give userData {"hero":"1","house":"1","tower":"1"}
give towerList {"1":{"have":1,"xpos":0,"l":0},"2":{"have":11,"xpos":0,"l":0},"3":{"have":1,"xpos":0,"l":2},"30":{"have":5,"xpos":0,"l":0}}
)",
               "tap autoToggleBtn\ntap DownBtn/tower\ntap towerPopup/Child/list/grid/2/mergeBtn\n");
  EXPECT_EQ(core().towerList.at("2").have, 1);
  EXPECT_EQ(core().towerList.at("3").have, 3) << "eleven copies add two to the one owned";
  EXPECT_EQ(core().towerList.at("3").l, 2) << "levels stay";
  EXPECT_EQ(run("text towerPopup/Child/list/grid/3/mergeBtn/num"), "[FF0000][3/5]\n") << "its row shows the copies";

  run("tap towerPopup/Child/list/grid/2/mergeBtn");
  EXPECT_EQ(run("text toast/text"), "Five identical towers are needed to merge.\n");
  EXPECT_EQ(core().towerList.at("2").have, 1);
  // Grade 30 has the five copies a merge needs, so this refusal comes from the grade and not from
  // the count. It must neither use up the copies nor create a grade 31.
  run("tap towerPopup/Child/list/grid/30/mergeBtn");
  EXPECT_EQ(run("text toast/text"), "This is the top grade.\n");
  EXPECT_EQ(core().towerList.at("30").have, 5);
  EXPECT_FALSE(core().towerList.contains("31"));
}

// The hero is changed from the screen over a running fight. Once it closes, the record, the hero
// in the scene and both pictures have to name hero 10.
TEST_F(DefenseTest, AnotherHeroChosenOverTheFightShowsItsPortraitOnTheSkillButtonAndBesideIt) {
  enterDefense(R"(give userData {"hero":"1","house":"1"}
give charList {"1":{"have":1},"10":{"have":1}}
)",
               "tap autoToggleBtn\ntap DownBtn/character\ntap characterPopup/heroG/10/SelectBtn\n"
               "tap characterPopup/CloseBtn\nwait 1\n");
  ASSERT_EQ(core().userData.hero, "10");
  EXPECT_EQ(scene().mainPlayer->charidx, "10");
  for (const char* path : {"heroBtns/skillBtn", "heroBtns/bg"}) {
    const engine::Object* shown = driver::findPath(driver->game().world(), path);
    ASSERT_TRUE(shown) << path;
    EXPECT_EQ(shown->get<engine::widgets::Sprite>()->spriteName(), "profile10_icon") << path;
  }
}

// The shop stays open through all the checks, so the scene's counters have to follow each purchase
// at once and not wait for the screen to close. The arrows add 15000 to the 200 rubies left, which
// gives 15200.
TEST_F(DefenseTest, TheShopOverTheFightCountsOnTheScenesCounters) {
  enterDefense(R"(give userData {"hero":"1","house":"1","maxstage":1,"vip":10}
)",
               "tap autoToggleBtn\ntap DownBtn/shop\ntap shopPopup/TabBtn3\ntap shopPopup/gold1/buy\n");
  EXPECT_EQ(core().RB, 200) << "the first gold row costs 100 of the 300 rubies";
  EXPECT_GE(core().userData.gold, 960) << "stage 1 and hero 1: 960 gold";
  EXPECT_EQ(scene().rubyNum->ToNum, core().RB);
  EXPECT_EQ(scene().goldNum->ToNum, core().userData.gold);
  run("tap shopPopup/TabBtn4\ntap shopPopup/vipBtn\n");
  EXPECT_EQ(core().RB, 15200) << "ten lucky arrows bring 15000 rubies";
  EXPECT_EQ(scene().rubyNum->ToNum, 15200);
}

// The kind of each drop is left to chance, so the popup's title decides which change to expect.
// Twelve drops are played, each measured against the copies counted just before it.
TEST_F(DefenseTest, ABossDropGrantsWhatItsPopupShows) {
  enterDefense(R"(give userData {"hero":"1","house":"1","wave":16,"maxwave":16}
give towerList {"10":{"have":1,"xpos":0,"l":0}}
)");
  int tickets = 0, houses = 0, towers = 0;
  for (int drop = 0; drop < 12; ++drop) {
    // Adds up the copies over all grades, so a grant shows as one more whichever grade it lands
    // on.
    const auto copies = [](const auto& list) {
      std::int64_t n = 0;
      for (const auto& [key, record] : list) n += record.have;
      return n;
    };
    const std::int64_t houseCopies = copies(core().houseList), towerCopies = copies(core().towerList);
    scene().showItemPopUP();
    // The two waits look at both sides of the grant: at 0.5 seconds nothing has been given, and at
    // 1.1 seconds the popup is up and its item is in the records.
    run("wait 0.5\n");
    EXPECT_EQ(copies(core().houseList), houseCopies) << "nothing is granted before the popup shows";
    run("wait 0.6\n");
    const std::string title = run("text ItemPopup/Child/title");
    if (title == "Raid\n") {
      ++tickets;
      const engine::Object* picture = driver::findPath(driver->game().world(), "ItemPopup/Child/item/image");
      EXPECT_EQ(picture->get<engine::widgets::Sprite>()->spriteName(), "ui_pvp2_icon");
      EXPECT_EQ(copies(core().houseList) + copies(core().towerList), houseCopies + towerCopies);
    } else if (title == "House\n") {
      ++houses;
      EXPECT_EQ(copies(core().houseList), houseCopies + 1);
    } else {
      ASSERT_EQ(title, "Tower\n");
      ++towers;
      EXPECT_EQ(copies(core().towerList), towerCopies + 1);
      // Tower 10 was given at the start and is allowed for that reason. Drops of grade 2 or 3
      // never raise the highest tower above 10, so the same two grades hold for all twelve drops.
      for (const auto& [key, record] : core().towerList)
        EXPECT_TRUE(key == "10" || key == "2" || key == "3") << "highest tower 10 at wave 16 gives grades 2 and 3";
    }
    // Time for this popup to go before the next drop asks for its own.
    run("wait 3\n");
  }
  EXPECT_EQ(tickets + houses + towers, 12);
  // At least one drop has to be a house or a tower, or the checks of a grant would never have run.
  EXPECT_GT(houses + towers, 0);
}

TEST_F(DefenseTest, EveryTowerModelFiresItsShotAndHitsTheWave) {
  // Automatic battle stays off and nobody presses attack: only the tower strikes.
  enterDefense(R"(give userData {"hero":"1","house":"30","wave":6,"maxwave":6}
give houseList {"30":{"have":1,"l":200}}
)",
               "wait 6\n");
  // Listed in the order of the models, so model 1 uses the first name. All ten names differ, so a
  // shot left over from the previous tower cannot be taken for the current one's.
  constexpr const char* kShots[] = {"stone1",   "arrow1",     "arrow4",       "arrow3",  "cannon1",
                                    "fireline", "shockwave1", "plasmalaser1", "cannon2", "shockball1"};
  for (int model = 1; model <= 10; ++model) {
    // Each model covers three keys, and its first variant is used: model 1 has key 1, model 4 has
    // key 10 and model 10 has key 28.
    const std::string key = std::to_string((model - 1) * 3 + 1);
    // emplace leaves a record that already exists as it is, so a tower the player owns from the
    // start is not overwritten.
    core().towerList.emplace(key, TowerData{});
    core().userData.tower = key;
    scene().house->refreshTower();
    ASSERT_TRUE(scene().house->tower) << model;
    const std::string shot = std::string("tower_") + kShots[model - 1];
    bool fired = false;
    double dealt = 0;
    std::map<const engine::Object*, double> health;
    // Looks four times a second for at most 15 seconds per model, and stops at the first damage.
    for (int step = 0; step < 60 && dealt == 0; ++step) {
      run("wait 0.25\n");
      // Once seen, the shot stays counted, since it may be gone from the layer by the time its
      // damage is noticed.
      fired = fired || scene().arrowLayer().child(shot);
      for (const auto& entry : scene().waves->enemyList) {
        if (!entry || !entry->activeSelf()) continue;
        const double now = entry->get<DefenseEnemy>()->curHealth;
        const auto seen = health.find(entry.get());
        // Damage is a drop between two looks at the same enemy, counted once a shot has been seen:
        // 50 and then 42 adds 8. An enemy met for the first time only has its health noted. One
        // that has gone inactive is skipped above, so its last blow is not counted.
        if (fired && seen != health.end() && now < seen->second) dealt += seen->second - now;
        health[entry.get()] = now;
      }
    }
    EXPECT_TRUE(fired) << "tower model " << model << " fires " << shot;
    EXPECT_GT(dealt, 0) << "tower model " << model << " hits";
  }
}

TEST_F(DefenseTest, ThePauseDialogFreezesTheFightAndGivesItBack) {
  enterDefense(R"(give userData {"hero":"1","house":"1","wave":1,"maxwave":1}
)",
               "tap autoToggleBtn\nwait 6\nkey back\nwait 1\n");
  // The hero's place goes in last and is always there, so a list longer than one proves that an
  // enemy is on the lane. Without that check the freeze could pass on an empty lane.
  auto positions = [this] {
    std::vector<double> xs;
    for (const auto& enemy : scene().waves->enemyList)
      if (enemy && enemy->activeSelf()) xs.push_back(enemy->position().x);
    xs.push_back(scene().mainPlayer->object().position().x);
    return xs;
  };
  const auto frozen = positions();
  ASSERT_GT(frozen.size(), 1U) << "enemies are on the lane";
  run("wait 4\n");
  EXPECT_EQ(positions(), frozen) << "nothing moves under the dialog";
  run("key back\nwait 2\n");
  EXPECT_NE(positions(), frozen) << "closing it gives the time back";
}

// A summoned house can be of any grade, so copies are summed over the whole list before and after.
// One summon costs 30 of the 100 rubies given.
TEST_F(DefenseTest, TheSummonScreenScrollsToItsHouseAndTowerPanels) {
  enterDefense("give RB 100\n", "tap autoToggleBtn\ntap DownBtn/draw\nwait 1\n");
  std::int64_t houses = 0;
  for (const auto& [key, house] : core().houseList) houses += house.have;
  // Five panels in a frame for three: the last two come in with a drag.
  run("drag drawPopup/gear/btns/draw10 -800 0\nwait 1\ntap drawPopup/house/btns/draw1\n");
  std::int64_t after = 0;
  for (const auto& [key, house] : core().houseList) after += house.have;
  EXPECT_EQ(after, houses + 1);
  EXPECT_EQ(core().RB, 100 - 30);
}

TEST_F(DefenseTest, AHitNumberAtTheScreensEdgeIsShownWhole) {
  enterDefense("", "wait 1\n");
  engine::Object& layer = scene().damageLayer();
  // The part of the world the camera shows, in the same units as the number's world position, so
  // the two can be compared directly.
  const engine::Rect seen = engine::view::Camera::main(driver->game().world())->view().visible();
  // An enemy coming in on the right, one past it, and the same on the left; a critical hit is the widest number.
  const DamageNumber widest = damageNumber(123456789, true, {}, false);
  for (const double x : {600.0, 700.0, -600.0, -700.0}) {
    SCOPED_TRACE(x);
    showDamageNumber(scene(), {x, kGroundY}, 100, widest);
    run("wait 0.3\n");  // settled at its shown size
    const engine::Object* shown = nullptr;
    // The number is found by its text, which is the same in all four rounds. The wait at the end
    // of each round matters here: a number still active from the last round could be picked
    // instead.
    for (engine::Object& number : layer.children())
      if (number.activeSelf() && number.get<engine::widgets::Label>()->text() == widest.text) shown = &number;
    ASSERT_NE(shown, nullptr);
    auto& label = *shown->get<engine::widgets::Label>();
    const engine::Vec2 centre = shown->worldPosition();
    // Half the text's width in world units: the label's own width times its world scale, halved. A
    // text 200 wide at scale 1.2 reaches 120 to each side of its centre.
    const double half = label.textSize().x * shown->worldTransform().xAxis.x / 2;
    EXPECT_GE(centre.x - half, seen.min.x);
    EXPECT_LE(centre.x + half, seen.max.x);
    run("wait 1\n");  // gone back to the pool
  }
}

}  // namespace
}  // namespace quelbrine
