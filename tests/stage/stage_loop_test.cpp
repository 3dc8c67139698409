// The main stage's loop, speed and quiz through the scene's own components on the virtual clock: the test plays
// the hero and the dying enemy, whose units report to the scene as these calls do.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "stage/game_scene.h"
#include "stage/wave_manager.h"

namespace quelbrine {
namespace {

// At this step run(1) is 50 frames, the figure the hero's tick count is held against.
constexpr double kFrame = 0.02;
// Ids 0 to 39 and 100 to 122 have a row each. The picks of ordinary enemies are checked against
// the first range.
constexpr const char* kEnemyTable = R"(<enemy>
  <t enemy="0" attack_type="n25" height="30"/><t enemy="1" attack_type="n25" height="30"/>
  <t enemy="2" attack_type="n25" height="30"/><t enemy="3" attack_type="n25" height="30"/>
  <t enemy="4" attack_type="n25" height="30"/><t enemy="5" attack_type="n25" height="30"/>
  <t enemy="6" attack_type="n25" height="30"/><t enemy="7" attack_type="n25" height="30"/>
  <t enemy="8" attack_type="n25" height="30"/><t enemy="9" attack_type="n25" height="30"/>
  <t enemy="10" attack_type="n25" height="30"/><t enemy="11" attack_type="n25" height="30"/>
  <t enemy="12" attack_type="n25" height="30"/><t enemy="13" attack_type="n25" height="30"/>
  <t enemy="14" attack_type="n25" height="30"/><t enemy="15" attack_type="n25" height="30"/>
  <t enemy="16" attack_type="n25" height="30"/><t enemy="17" attack_type="n25" height="30"/>
  <t enemy="18" attack_type="n25" height="30"/><t enemy="19" attack_type="n25" height="30"/>
  <t enemy="20" attack_type="n25" height="30"/><t enemy="21" attack_type="n25" height="30"/>
  <t enemy="22" attack_type="n25" height="30"/><t enemy="23" attack_type="n25" height="30"/>
  <t enemy="24" attack_type="n25" height="30"/><t enemy="25" attack_type="n25" height="30"/>
  <t enemy="26" attack_type="n25" height="30"/><t enemy="27" attack_type="n25" height="30"/>
  <t enemy="28" attack_type="n25" height="30"/><t enemy="29" attack_type="n25" height="30"/>
  <t enemy="30" attack_type="n25" height="30"/><t enemy="31" attack_type="n25" height="30"/>
  <t enemy="32" attack_type="n25" height="30"/><t enemy="33" attack_type="n25" height="30"/>
  <t enemy="34" attack_type="n25" height="30"/><t enemy="35" attack_type="n25" height="30"/>
  <t enemy="36" attack_type="n25" height="30"/><t enemy="37" attack_type="n25" height="30"/>
  <t enemy="38" attack_type="n25" height="30"/><t enemy="39" attack_type="n25" height="30"/>
  <t enemy="100" attack_type="n30" height="40"/><t enemy="101" attack_type="n30" height="40"/>
  <t enemy="102" attack_type="n30" height="40"/><t enemy="103" attack_type="n30" height="40"/>
  <t enemy="104" attack_type="n30" height="40"/><t enemy="105" attack_type="n30" height="40"/>
  <t enemy="106" attack_type="n30" height="40"/><t enemy="107" attack_type="n30" height="40"/>
  <t enemy="108" attack_type="n30" height="40"/><t enemy="109" attack_type="n30" height="40"/>
  <t enemy="110" attack_type="n30" height="40"/><t enemy="111" attack_type="n30" height="40"/>
  <t enemy="112" attack_type="n30" height="40"/><t enemy="113" attack_type="n30" height="40"/>
  <t enemy="114" attack_type="n30" height="40"/><t enemy="115" attack_type="n30" height="40"/>
  <t enemy="116" attack_type="n30" height="40"/><t enemy="117" attack_type="n30" height="40"/>
  <t enemy="118" attack_type="n30" height="40"/><t enemy="119" attack_type="n30" height="40"/>
  <t enemy="120" attack_type="n30" height="40"/><t enemy="121" attack_type="n30" height="40"/>
  <t enemy="122" attack_type="n30" height="40"/>
</enemy>)";

// The hero as the scene sees it: it counts its ticks and refills.
class CountingHero : public BattleHero {
 public:
  int ticks = 0, refills = 0;
  // It changes nothing else, so a refill here does not clear `dead`.
  void InitPlayer(float) override { ++refills; }
  void playerUpdate() override { ++ticks; }
};

// One entry for each makeEnemy call, in the order of the calls: made[0] is the stage's first enemy
// and made[9] its boss.
struct Made {
  std::int32_t id = 0;
  bool boss = false;
  StageEnemy numbers;
  double x = 0;
  std::size_t readAheadBefore = 0;  // how many enemies' pictures had been asked for as it came
};

// Wires a GameScene and a WaveManager to bare objects, with callbacks that only take notes. No
// unit fights here, so a test moves the stage on by calling what a hero or an enemy would call,
// then letting frames pass.
class StageLoop : public ::testing::Test {
 protected:
  StageLoop() {
    engine::Object& root = world.scene().createRoot("game");
    scene = &root.add<GameScene>();
    waves = &root.add<WaveManager>();
    engine::Object& enemies = root.addChild("EnemyLayer");
    engine::Object& timer = root.addChild("TimerHP");
    countLabel = &timer.addChild("text").add<engine::widgets::Label>();
    // Hidden from the start, so that a test finding it active knows the boss's countdown switched
    // it on.
    timer.setActive(false);
    hero = &root.addChild("char1").add<CountingHero>();
    engine::Object& toggle = root.addChild("gameSpeedBtn");
    toggle.add<engine::widgets::Sprite>();
    speedToggle = &toggle.add<ui_kit::ToggleBtn>();
    speedToggle->Images = {"i_speed", "i_speed", "i_speed"};
    // Hidden like the countdown: startSpeedBuff has to show it and BufSpeedDone to hide it again.
    toggle.setActive(false);
    stageNum = &root.addChild("stageNum").add<engine::widgets::Label>();

    waves->EnemyLayer = enemies;
    waves->TimerHP = timer;
    waves->gameScene = scene;
    // Only the id is kept. Its place in the list is compared later with the order in which the
    // ordinary enemies come.
    waves->readEnemyAhead = [this](std::int32_t id) { readAhead.push_back(id); };
    // The size of readAhead is taken at the moment of the call, since later picks would hide
    // whether the pictures were asked for in time.
    waves->makeEnemy = [this, &enemies](std::int32_t id, bool boss, const StageEnemy& numbers, double x) {
      made.push_back({id, boss, numbers, x, readAhead.size()});
      // The object carries no unit and cannot die by itself; the wave goes on when a test calls
      // checkAliveEnemy.
      return enemies.addChild("enemy").handle();
    };
    scene->waveManager = *waves;
    scene->mainPlayer = *hero;
    scene->gameSpeedBtn = *speedToggle;
    scene->stageNum = *stageNum;
    // The scene gets pointers to the fixture's own members, so a test that sets `repeat` or
    // `user.gold` changes what the scene reads next, and sees what it writes.
    scene->records = {.userData = &user,
                      .repeatBattle = &repeat,
                      .charList = &heroes,
                      .treasureList = &treasures,
                      .treasureRows = &treasureRows,
                      .save = [this](const std::string& key) { saved.push_back(key); }};
    world.frame(kFrame);
    // An ASSERT_ macro returns from its function and cannot stand in a constructor, so a table
    // that fails to read is reported here and the test body still runs.
    EXPECT_TRUE(waves->Init(kEnemyTable));
    world.broadcastToRoots("updateTimeBuf");
  }

  void run(double seconds) {
    // The 1e-9 keeps rounding in the summed t from adding a frame. A time between two frames is
    // rounded up: 0.05 s would take 3 frames.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) world.frame(kFrame);
  }
  // The current enemy dies, as its unit reports it, and the next one has time to come.
  void kill() {
    waves->checkAliveEnemy();
    run(1);
  }

  engine::World world;
  // These pointers are set in the constructor and refer to components on the world's objects; the
  // fixture does not delete them.
  GameScene* scene;
  WaveManager* waves;
  CountingHero* hero;
  ui_kit::ToggleBtn* speedToggle;
  engine::widgets::Label* countLabel;
  engine::widgets::Label* stageNum;
  UserData user;
  int repeat = 0;
  // The player owns hero "1" alone, which makes any other key a hero without a record.
  CharList heroes{{"1", CharData{}}};
  TreasureList treasures;
  // There is a row for treasure "23" but `treasures` starts empty, so it adds nothing until a test
  // gives it a level.
  Table<TreasureExcel> treasureRows{{"23", TreasureExcel{.value = 10}}};
  std::vector<std::string> saved;
  std::vector<Made> made;
  std::vector<std::int32_t> readAhead;
};

TEST_F(StageLoop, NineEnemiesThenABossWhoseDefeatRaisesTheStage) {
  run(0.2);
  ASSERT_EQ(made.size(), 1U);
  EXPECT_FALSE(made[0].boss);
  EXPECT_DOUBLE_EQ(made[0].numbers.MaxHealth, 2);
  // Nine kills, each moving the stage on by one: the loop ends on sub-stage 10 with ten enemies
  // made and the last one alive.
  for (int sub = 2; sub <= 10; ++sub) {
    kill();
    EXPECT_EQ(scene->substage, sub);
  }
  ASSERT_EQ(made.size(), 10U);
  EXPECT_TRUE(made[9].boss);
  EXPECT_EQ(stageNum->text(), "[b]1 Stage [/b][00FF00]10/10");
  EXPECT_TRUE(waves->TimerHP->activeInHierarchy());

  kill();
  EXPECT_EQ(user.stage, 2);
  EXPECT_EQ(user.maxstage, 2);
  // One for each enemy beaten, the nine ordinary ones and the boss.
  EXPECT_EQ(user.stages, 10);
  EXPECT_EQ(scene->substage, 1);
  EXPECT_FALSE(waves->isBoss);
  EXPECT_FALSE(waves->TimerHP->activeInHierarchy());
  // Stage 1's health of 2 times 1.09. The last entry is already the first enemy of stage 2.
  EXPECT_NEAR(made.back().numbers.MaxHealth, 2.18, 1e-6) << "the next stage's enemies are stronger";
}

TEST_F(StageLoop, OrdinaryEnemiesArePickedAheadAndTheirPicturesAskedForFromTheStart) {
  constexpr std::size_t ahead = WaveManager::kNormalsAhead;
  EXPECT_EQ(readAhead.size(), ahead) << "as the stage starts, before any comes";
  run(0.2);
  for (int sub = 2; sub <= 11; ++sub) kill();  // nine more, the boss and the first of the next stage
  std::vector<Made> ordinary;
  for (const Made& one : made)
    if (!one.boss) ordinary.push_back(one);
  ASSERT_EQ(ordinary.size(), 10U);
  // Bosses must not be asked for ahead: the one met on the way would make this list an entry
  // longer.
  ASSERT_EQ(readAhead.size(), ordinary.size() + ahead);
  for (std::size_t i = 0; i < ordinary.size(); ++i) {
    EXPECT_EQ(ordinary[i].id, readAhead[i]) << "each comes as it was picked";
    EXPECT_TRUE(ordinary[i].id >= 0 && ordinary[i].id < 40) << ordinary[i].id;
    // As the first enemy comes (i = 0), its own picture and those of the next `ahead` enemies have
    // been asked for.
    EXPECT_GE(ordinary[i].readAheadBefore, i + 1 + ahead) << "those after it asked for as it comes";
  }
}

TEST_F(StageLoop, RepeatBattleKeepsTheStageAndADeadHeroCountsNoKill) {
  repeat = 1;
  run(0.2);
  // Ten kills, the boss's among them, so the stage has been beaten once and would stand at 2
  // without the repeat.
  for (int sub = 2; sub <= 11; ++sub) kill();
  EXPECT_EQ(user.stage, 1);
  hero->dead = true;
  waves->checkAliveEnemy();
  run(1);
  // Still the ten from before: the report with a dead hero adds nothing, and the sub-stage stays
  // at 1 too.
  EXPECT_EQ(user.stages, 10);
  EXPECT_EQ(scene->substage, 1);
}

TEST_F(StageLoop, TheBossCountdownLosesTheStageAndItStartsAgain) {
  run(0.2);
  for (int sub = 2; sub <= 10; ++sub) kill();
  // 22 steps of 1 / 1.2 s after the boss came in bring the loss.
  run(22 / 1.2 - 1.2);  // the boss came about 0.36 s into the last kill's second
  EXPECT_TRUE(scene->lossReason.empty());
  // The boss had about 0.64 s behind it when the wait began. That makes 17.8 s at the check above
  // and 18.6 s after this, on either side of 22 / 1.2 = 18.3 s.
  run(0.8);
  EXPECT_EQ(scene->lossReason, "시간 초과하여 실패하였습니다.");
  // Counting from 20 down to -1 takes 22 steps, which is why the loss comes later than 20 of them.
  EXPECT_EQ(countLabel->text(), "-1/20");
  // Longer than the 3 / 1.2 = 2.5 s between the loss and the new start.
  run(2.6);
  EXPECT_EQ(scene->substage, 1);
  EXPECT_EQ(user.stage, 1);
  EXPECT_FALSE(waves->isBoss);
}

TEST_F(StageLoop, TheSpeedToggleRestartsTheHeroTickAndCostsTheCountdownAStep) {
  hero->ticks = 0;
  run(1);
  EXPECT_NEAR(hero->ticks, 50, 1);
  // TimeClick reads the index and does not advance it, so the test sets it by hand: 2 gives 2.8
  // and 1 gives 2.0.
  speedToggle->toggleIdx = 2;
  scene->TimeClick(nullptr);
  EXPECT_FLOAT_EQ(scene->playSpeed, 2.8F);
  speedToggle->toggleIdx = 1;
  scene->TimeClick(nullptr);
  EXPECT_FLOAT_EQ(scene->playSpeed, 2.0F);

  scene->startSpeedBuff();
  EXPECT_FLOAT_EQ(scene->playSpeed, 2.0F);
  // The buff sets index and speed separately: index 2 stands beside 2.0 here, while a click at
  // index 2 gives 2.8.
  EXPECT_EQ(speedToggle->toggleIdx, 2);
  EXPECT_TRUE(speedToggle->object().activeInHierarchy());
  scene->BufSpeedDone(nullptr);
  EXPECT_FLOAT_EQ(scene->playSpeed, 1.2F);
  EXPECT_FALSE(speedToggle->object().activeInHierarchy());
  EXPECT_EQ(speedToggle->toggleIdx, 2) << "the toggle keeps its state";

  run(0.2);
  for (int sub = 2; sub <= 10; ++sub) kill();
  while (waves->tcount > 12) run(kFrame);
  scene->TimeClick(nullptr);
  // No frame runs between the click and this check, so the step from 12 to 11 comes from the click
  // itself.
  EXPECT_EQ(countLabel->text(), "11/20");
}

TEST_F(StageLoop, AKillDuringTheQuizStillLeadsToTheNextSubStage) {
  run(0.2);
  scene->showQuizPopup();
  EXPECT_FLOAT_EQ(scene->playSpeed, 0);
  // A projectile in flight kills the enemy while the game stands still.
  waves->checkAliveEnemy();
  run(5);
  EXPECT_EQ(scene->substage, 1) << "the stage stands still";

  EXPECT_EQ(scene->SumCheckOK(""), GameScene::QuizAnswer::empty);
  // One character longer than the answer, so it is wrong whatever the quiz asks.
  std::string wrong = scene->quiz_answer + "1";
  // The third wrong try is still answered as wrong; the lock shows from the fourth, even for the
  // right answer.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(scene->SumCheckOK(wrong), GameScene::QuizAnswer::wrong);
  EXPECT_EQ(scene->SumCheckOK(" " + scene->quiz_answer), GameScene::QuizAnswer::locked);
  run(179);
  EXPECT_EQ(scene->SumCheckOK(scene->quiz_answer), GameScene::QuizAnswer::locked) << "a new try starts the lock";
  // The try after 179 s began the 180 s anew. Counted from the first locked try, they would have
  // been over 1 s into this wait.
  run(180.1);
  EXPECT_EQ(scene->SumCheckOK(" " + scene->quiz_answer + " "), GameScene::QuizAnswer::right);
  EXPECT_FLOAT_EQ(scene->playSpeed, 1.2F);
  run(1);
  EXPECT_EQ(scene->substage, 2);
  // The kill made during the quiz brings one enemy, not a second one for the time spent waiting.
  EXPECT_EQ(made.size(), 2U);
}

TEST_F(StageLoop, ALossDuringTheQuizStartsTheStageAgainOnceItIsAnswered) {
  run(0.2);
  // Moves the stage to sub-stage 2, so that a return to 1 can be told from no change.
  kill();
  ASSERT_EQ(scene->substage, 2);
  scene->showQuizPopup();
  // A burn's tick or a shot in flight fells the hero while the game stands still.
  scene->gameOver();
  // Four times the 2.5 s a loss normally takes to restart the stage.
  run(10);
  EXPECT_EQ(scene->substage, 2) << "the loss waits for the game to go on";
  EXPECT_EQ(scene->SumCheckOK(scene->quiz_answer), GameScene::QuizAnswer::right);
  run(3 / 1.2 + 0.1);
  EXPECT_EQ(scene->substage, 1);
  EXPECT_FALSE(hero->dead);
}

TEST_F(StageLoop, AKillPaysItsCoinAndCountsForTheHeroThatMadeIt) {
  user.gold = 100;
  scene->DropItem("i_gold", 25, nullptr);
  EXPECT_EQ(user.gold, 125);
  scene->bufgold = 3;
  treasures["23"] = TreasureData{.lv = 2};
  scene->DropItem("i_gold", 25, nullptr);
  // 25 × 3 for the buff is 75, and level 2 at 10 percent each makes it 90.
  EXPECT_EQ(user.gold, 125 + 90);
  // A coin far beyond 32 bits pays the most a coin holds and never takes gold away.
  scene->DropItem("i_gold", std::int64_t{1} << 40, nullptr);
  EXPECT_EQ(user.gold, std::int64_t{125 + 90} + std::numeric_limits<std::int32_t>::max());

  scene->updateKills("1");
  scene->updateKills("9");  // a key the player does not own counts for the player only
  EXPECT_EQ(user.kills, 2);
  EXPECT_EQ(heroes["1"].kill, 1);
  EXPECT_FALSE(heroes.contains("9"));
  // Each updateKills saves both records, even for the key without a hero, and DropItem saves none.
  EXPECT_EQ(saved, (std::vector<std::string>{"userData", "charList", "userData", "charList"}));
}

}  // namespace
}  // namespace quelbrine
