// The main stage's fight through the real game: a new player's hero against the stage, driven on the virtual clock
// with the taps a player makes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/skeleton/skeleton_animation.h"
#include "platform/preference_store.h"
#include "stage_fight_fixture.h"
#include "units/combat/damage_numbers.h"
#include "units/enemies/arrow.h"

namespace quelbrine::testing {
namespace {

TEST_F(StageFight, ANewPlayersHeroRunsFightsPicksUpGoldAndBeatsTheFirstBossByItself) {
  run("enter Tester");
  const std::int64_t gold = core().userData.gold;
  double furthest = 0, lowestHealth = 1e9;
  int coinsSeen = 0;
  bool bossFought = false;
  const bool won = playUntil(
      90, [&] { return core().userData.stage == 2; },
      [&] {
        furthest = std::max(furthest, hero().object().position().x);
        lowestHealth = std::min(lowestHealth, hero().curHealth);
        bossFought = bossFought || (enemy() && enemy()->bossType == kBoss);
        int shown = 0;
        for (engine::Object& coin : field().ItemLayer->children()) shown += coin.activeSelf() ? 1 : 0;
        coinsSeen = std::max(coinsSeen, shown);
      });
  ASSERT_TRUE(won) << "the first boss falls within 90 s";
  EXPECT_TRUE(bossFought);
  EXPECT_FALSE(hero().dead);
  EXPECT_GT(furthest, 10 * 3000) << "it ran up to ten enemies";
  EXPECT_LT(lowestHealth, hero().stats.MaxHealth) << "the enemies strike back";
  EXPECT_GE(coinsSeen, 1);
  // The next sub-stage comes 0.4 / 1.2 s after the kill.
  run("wait 0.5");
  // Nine enemies of stage 1 pay 1 + 1 each, the boss ten times that.
  EXPECT_EQ(core().userData.gold, gold + 9 * 2 + 20);
  EXPECT_EQ(core().userData.maxstage, 2);
  EXPECT_EQ(scene().substage, 1);
  // The new best stands on the stage board.
  run("tap ranking\nwait 2\ntap TabBtn2\nwait 2\n");
  EXPECT_EQ(run("text rankPage/Child/scroll2/grid/point\n"), "2 Stage\n");
}

// A melee hero and one hero of each ranged job (fire mage, ice healer, archer), at the slowest and the fastest speed.
struct JobAtSpeed {
  const char* hero;
  int taps;  // on the speed toggle, which a bought speed buff shows at 2.0: 1.2, then 2.0, then 2.8
  float speed;
};

class JobsAtSpeed : public StageFight, public ::testing::WithParamInterface<JobAtSpeed> {};

TEST_P(JobsAtSpeed, EveryBlowLandsWhereTheWeaponMeetsTheEnemy) {
  const JobAtSpeed c = GetParam();
  run(std::string("give userData {\"hero\":\"") + c.hero + "\",\"speedbuff\":1}\n" + "give charList {\"" + c.hero +
      "\":{\"have\":1}}\nenter Tester");
  for (int i = 0; i < c.taps; ++i) run("tap gameSpeedBtn");
  ASSERT_FLOAT_EQ(scene().playSpeed, c.speed);
  const std::int64_t kills = core().userData.kills;

  int blows = 0, astray = 0, projectiles = 0;
  double health = enemy() ? enemy()->curHealth : 0;
  const Enemy* watched = enemy();
  playUntil(
      10, [] { return false; },
      [&] {
        for (engine::Object& shot : field().ArrowLayer->children())
          projectiles += shot.name().starts_with("char_") ? 1 : 0;
        Enemy* now = enemy();
        if (!now || now != watched) {
          watched = now;
          health = now ? now->curHealth : 0;
          return;
        }
        if (now->curHealth >= health) return;
        health = now->curHealth;
        ++blows;
        const double d = std::abs(hero().object().position().x - now->object().position().x);
        bool met = d <= std::max<double>(hero().stats.range, hero().sumofsize) + 1e-6;
        if (hero().stats.ranged() && d > hero().sumofsize) {
          // A shot lands on contact: the projectile that burst touches the enemy's area.
          met = false;
          for (engine::Object& shot : field().ArrowLayer->children())
            if (const Arrow* arrow = shot.get<Arrow>(); arrow && arrow->dead)
              met = met || std::abs(shot.position().x - now->object().position().x) < now->collidersize + 40;
        }
        astray += met ? 0 : 1;
      });
  EXPECT_GE(blows, 4);
  EXPECT_EQ(astray, 0) << "of " << blows;
  if (hero().stats.ranged()) {
    EXPECT_GT(projectiles, 0);
  }
  // Most of a sub-stage shortens with the speed (the hero's first steps are ticks of their own): more kills at 2.8.
  EXPECT_GE(core().userData.kills - kills, static_cast<std::int64_t>(2 * c.speed + 1)) << "in 10 s";
}

INSTANTIATE_TEST_SUITE_P(Heroes, JobsAtSpeed,
                         ::testing::Values(JobAtSpeed{"1", 1, 1.2F}, JobAtSpeed{"1", 3, 2.8F}, JobAtSpeed{"3", 1, 1.2F},
                                           JobAtSpeed{"3", 3, 2.8F}, JobAtSpeed{"5", 1, 1.2F}, JobAtSpeed{"5", 3, 2.8F},
                                           JobAtSpeed{"4", 1, 1.2F}, JobAtSpeed{"4", 3, 2.8F}));

}  // namespace
}  // namespace quelbrine::testing

namespace quelbrine::testing {
namespace {

TEST_F(StageFight, AStageIsLostByTimeOutAndByDeathAndStartsAgainAtItsFirstSubStage) {
  // At stage 18 the first hero outlives the boss's blows but not its countdown; at stage 40 an enemy fells it.
  run("give userData {\"stage\":18,\"maxstage\":40}\nenter Tester");
  ASSERT_TRUE(playUntil(240, [&] { return !scene().lossReason.empty(); }));
  EXPECT_EQ(scene().lossReason, "시간 초과하여 실패하였습니다.");
  EXPECT_FALSE(hero().dead);
  EXPECT_EQ(scene().substage, 10);
  engine::Object& popup = *hub().find("camera/popups/Game_Over");
  EXPECT_TRUE(popup.activeSelf()) << "the player sees why the stage was lost";
  EXPECT_EQ(popup.find("Child/des/text")->get<engine::widgets::Label>()->text(), "Time ran out. You failed.");
  // The loss popup stands 3 / 1.2 s, then the stage starts again.
  ASSERT_TRUE(playUntil(3, [&] { return scene().substage == 1; }));
  EXPECT_EQ(core().userData.stage, 18);
  EXPECT_FALSE(waves().isBoss);
  EXPECT_FALSE(waves().TimerHP->activeSelf());

  core().userData.stage = 40;
  scene().lossReason.clear();
  run("wait 3");
  ASSERT_TRUE(playUntil(60, [&] { return !scene().lossReason.empty(); }));
  EXPECT_EQ(scene().lossReason, "일반 적에게 패배하였습니다.");
  EXPECT_EQ(popup.find("Child/des/text")->get<engine::widgets::Label>()->text(), "You were defeated by an enemy.");
  EXPECT_TRUE(hero().dead);
  EXPECT_FALSE(hero().healthBar->object().activeSelf());
  EXPECT_TRUE(hero().SkillBtn->Disabled);
  // Its button does not wait for the 3 / 1.2 s, and the timer it stops restarts nothing more.
  run("tap Game_Over/Child/YesBtn\nwait 0.1");
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_EQ(scene().substage, 1);
  EXPECT_FALSE(hero().dead) << "back on its feet";
  EXPECT_DOUBLE_EQ(hero().curHealth, hero().stats.MaxHealth);
  EXPECT_TRUE(hero().healthBar->object().activeSelf());
  EXPECT_FALSE(hero().SkillBtn->Disabled);
  run("wait 3");
  EXPECT_EQ(scene().substage, 1) << "it fights the first enemy again";
}

}  // namespace
}  // namespace quelbrine::testing

namespace quelbrine::testing {
namespace {

TEST_F(StageFight, TheSkillTheFeverAndTheBossButtonWorkFromTheirControls) {
  run("give userData {\"stage\":30,\"maxstage\":30}\nenter Tester");
  ASSERT_TRUE(playUntil(10, [&] { return enemy() && hero().sumofsize > 0 && !hero().playing("attack"); }));
  engine::Object& marker = *hero().SkillBtn->object().parent()->child("new");
  ASSERT_TRUE(marker.activeSelf());

  // The first hero's skill strikes the enemy with its skill power, through the enemy's defence and its piercing.
  double health = enemy()->curHealth, skillBlow = 0;
  engine::Object& skillGroup = *hero().SkillBtn->object().parent();
  ASSERT_NE(skillGroup.child("showTip"), nullptr) << "a new player sees the skill's tip";
  run("tap skillBtn");
  EXPECT_FALSE(marker.activeSelf());
  EXPECT_EQ(skillGroup.child("showTip"), nullptr) << "the first use takes it down";
  EXPECT_EQ(core().plainPreferences().getInt("skilltip"), 1);
  playUntil(
      1.5, [&] { return skillBlow > 0; },
      [&] {
        if (enemy() && health - enemy()->curHealth > hero().stats.atk * 1.5) skillBlow = health - enemy()->curHealth;
        health = enemy() ? enemy()->curHealth : 0;
      });
  // Skill power 6 × 1.72, piercing 0.05 against the stage enemy's defence 0.05.
  EXPECT_NEAR(skillBlow, 6 * 1.72 * (1 + 0.05 - 0.05), 1e-6);
  EXPECT_FLOAT_EQ(hero().SkillBtn->cooltime, 100.0F / 8);
  EXPECT_TRUE(playUntil(12.5, [&] { return marker.activeSelf(); })) << "ready again after its cool-down";

  // Fever: twice the attacks for 20 s.
  const float coolDown = hero().attackcooltime;
  run("tap feverBtn");
  EXPECT_FLOAT_EQ(hero().attackcooltime, coolDown / 2);
  EXPECT_TRUE(hero().feverAura()->activeSelf());
  run("wait 19");
  EXPECT_TRUE(hero().dead || hero().feverAura()->activeSelf());
  run("wait 1");
  EXPECT_FALSE(hero().feverAura()->activeSelf());
  EXPECT_FLOAT_EQ(hero().fevervalue, 1);

  // The boss button, ready 20 s after the stage began: the boss comes at once, in place of the enemy.
  playUntil(10, [&] { return !hero().dead; });
  const std::int32_t substage = scene().substage;
  engine::Object& bossGroup = *scene().BossBtn->object().parent();
  ASSERT_NE(bossGroup.child("showTip"), nullptr);
  run("tap BossBtn\nwait 0.2");
  EXPECT_EQ(bossGroup.child("showTip"), nullptr);
  EXPECT_TRUE(waves().isBoss);
  ASSERT_TRUE(enemy() && enemy()->bossType == kBoss);
  EXPECT_TRUE(field().BossHealthBar->object().activeSelf());
  EXPECT_TRUE(waves().TimerHP->activeSelf());
  EXPECT_EQ(scene().substage, substage);
  EXPECT_TRUE(scene().BossBtn->Disabled);
}

}  // namespace
}  // namespace quelbrine::testing

namespace quelbrine::testing {
namespace {

TEST_F(StageFight, TheProgressIsThereAgainAfterTheGameStartsAgain) {
  run("enter Tester");
  ASSERT_TRUE(playUntil(90, [&] { return core().userData.stage == 2; }));
  run("wait 1");
  const UserData before = core().userData;
  // A server-time poll later the batch is written; then the game quits in order.
  run("wait 17");
  const std::int64_t kills = core().userData.kills, gold = core().userData.gold;
  driver->game().quit();
  open();
  run("enter Tester\nwait 0.1");
  EXPECT_EQ(core().userData.stage, 2);
  EXPECT_EQ(core().userData.maxstage, 2);
  EXPECT_GE(core().userData.kills, before.kills);
  EXPECT_EQ(core().userData.kills, kills);
  EXPECT_EQ(core().userData.gold, gold);
  EXPECT_EQ(scene().stageNum->text(), "[b]2 Stage [/b][00FF00]1/10");
  EXPECT_EQ(core().charList["1"].kill, kills) << "every kill was the first hero's";
}

}  // namespace
}  // namespace quelbrine::testing

namespace quelbrine::testing {
namespace {

// However fast kills and hits come, each shows its coin and its number.
TEST_F(StageFight, AKillsCoinBouncesDownInTheTimeOfAFallOf110) {
  run("enter Tester");
  engine::Object* coin = nullptr;
  ASSERT_TRUE(playUntil(20, [&] {
    for (engine::Object& shown : field().ItemLayer->children())
      if (shown.activeSelf()) coin = &shown;
    return coin != nullptr;
  }));
  // |140 − 30| × 0.006 / 1.2 = 0.55 s from 30 down to −140: bouncing shortly before, at rest from then on.
  double lastAway = 0;
  for (double t = 0; t < 1.2; t += driver::Driver::kFrameSeconds) {
    if (coin->position().y != -140) lastAway = t;
    run("wait 0.025");
  }
  EXPECT_GT(lastAway, 0.4);
  EXPECT_LT(lastAway, 0.55);
}

TEST_F(StageFight, TheIceBreaksAfterItsLastTickBeforeTheThawAndAtTheEnemysDeath) {
  run("give userData {\"stage\":30,\"maxstage\":30}\nenter Tester");
  ASSERT_TRUE(playUntil(10, [&] { return enemy() && enemy()->spawndone; }));
  const auto playing = [](engine::Object* ice) {
    const auto* entry = ice ? ice->get<engine::skeleton::SkeletonAnimation>()->skeleton().current(0) : nullptr;
    return entry ? entry->name() : std::string();
  };
  Enemy* frozen = enemy();
  frozen->onIce({"1", 0.001, 0, false, false});
  engine::Object* ice = frozen->object().child("onice");
  EXPECT_EQ(playing(ice), "freeze");
  // Eight ticks 0.2 / 1.2 s apart, then the breaking frames, and 0.8 / 1.2 s later the thaw.
  ASSERT_TRUE(playUntil(2, [&] { return playing(ice) == "break"; }));
  EXPECT_EQ(frozen->decreaseRate, 0);
  run("wait 0.7");
  EXPECT_EQ(frozen->decreaseRate, 1);
  EXPECT_EQ(frozen->object().child("onice"), nullptr);

  frozen->onIce({"1", 0.001, 0, false, false});
  ice = frozen->object().child("onice");
  frozen->OnAttacked({"1", 1e9, 0, false, false});
  ASSERT_TRUE(frozen->dead);
  EXPECT_EQ(playing(ice), "break") << "the ice of a fallen enemy breaks with it";
}

TEST_F(StageFight, TheCoinAndNumberPoolsNeverRunDry) {
  run("enter Tester");
  const auto shown = [](engine::Object& layer) {
    int active = 0;
    for (engine::Object& child : layer.children()) active += child.activeSelf() ? 1 : 0;
    return active;
  };
  // The quiz holds the fight, so that only these coins and numbers come and go.
  scene().showQuizPopup();
  run("wait 3");
  const int coins = shown(*field().ItemLayer), numbers = shown(*field().DamageLayer);
  for (int i = 0; i < 30; ++i) field().dropCoin({100.0 * i, 30}, -140, i);
  for (int i = 0; i < 80; ++i) showDamageNumber(field(), {10.0 * i, -160}, 100, damageNumber(i, false, {}, false));
  EXPECT_EQ(shown(*field().ItemLayer), coins + 30);
  EXPECT_EQ(shown(*field().DamageLayer), numbers + 80);
  run("wait 3.1");
  EXPECT_EQ(shown(*field().ItemLayer), 0) << "back in the pool";
  EXPECT_EQ(shown(*field().DamageLayer), 0);
}

}  // namespace
}  // namespace quelbrine::testing

namespace quelbrine::testing {
namespace {

TEST_F(StageFight, AStoredHeroThatNoTableHoldsFightsAsTheFirstHeroAndKeepsItsKey) {
  run("give userData {\"hero\":\"99\"}\nenter Tester");
  ASSERT_NE(field().player(), nullptr) << "the stage still shows a hero";
  EXPECT_EQ(hero().charidx, "1");
  EXPECT_FALSE(core().charList.contains("99")) << "no record is made for a hero no table holds";
  const std::int64_t kills = core().userData.kills, gold = core().userData.gold;
  EXPECT_TRUE(playUntil(20, [&] { return core().userData.kills > kills; })) << "and it fights the stage's enemies";
  // A kill on stage 1 pays the number of the hero in use, 1, plus the stage: not 99 + 1.
  EXPECT_EQ(core().userData.gold, gold + (core().userData.kills - kills) * 2);
  EXPECT_EQ(core().userData.hero, "99");
}

}  // namespace
}  // namespace quelbrine::testing
