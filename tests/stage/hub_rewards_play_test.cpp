// The hub's rewards played through the real game: taps on its controls, the store's and the video's sheets, the
// backend's clock moved on by "away".
#include <string>

#include "core/progression.h"
#include "hub_play_fixture.h"
#include "stage/hub/hub_rewards.h"
#include "stage/stage_boosts.h"
#include "ui_kit/cooling_btn.h"

namespace quelbrine::testing {
namespace {

// The sheet pops in before its button takes a press.
constexpr const char* kConfirmPurchase = "wait 0.5\ntap PurchaseSheet/BuyBtn\nwait 1\n";
constexpr const char* kWatchVideo = "wait 6\ntap VideoSheet/NoBtn\nwait 1\n";

TEST_F(HubPlay, TheIdleRewardPaysTheTimeAwayAndItsVideoPaysTheGoldAgain) {
  run("enter Ann\nwait 3\n");
  // The hero fights on meanwhile: each of its kills at stage 1 with hero 1 pays 2 gold.
  const auto earned = [this](std::int64_t gold, std::int64_t kills, std::int64_t idleKills) {
    return core().userData.gold - gold - 2 * (core().userData.kills - kills - idleKills);
  };
  open();
  // Five hours away, capped at two: 480 enemies of 2 gold each.
  run("away 18000\nenter Ann\n");
  const std::int64_t gold = core().userData.gold, kills = core().userData.kills;
  run("wait 3\n");
  ASSERT_TRUE(shown("Game/camera/popups/IdleRewardDialog"));
  EXPECT_EQ(text("IdleRewardDialog/Child/time/detail"), "02:00:00");
  EXPECT_EQ(text("IdleRewardDialog/Child/kill/detail"), "480");
  EXPECT_EQ(text("IdleRewardDialog/Child/gold/gold"), "960");
  EXPECT_EQ(earned(gold, kills, 480), 960);
  EXPECT_NE(world().find("Game/camera/popups/IdleRewardDialog/Child/maxtime/quelbrine_idlehour_12"), nullptr)
      << "the buy button offers the next cap";

  const std::int64_t beforeVideo = core().userData.gold, killsBeforeVideo = core().userData.kills;
  run(std::string("tap video\n") + kWatchVideo);
  EXPECT_FALSE(shown("Game/camera/popups/IdleRewardDialog"));
  EXPECT_EQ(earned(beforeVideo, killsBeforeVideo, 0), 960);
  EXPECT_EQ(core().userData.videonum, 1);

  // The gold is the backend's too: a new start reads it back.
  const std::int64_t kept = core().userData.gold;
  open();
  run("enter Ann\nwait 3\n");
  EXPECT_GE(core().userData.gold, kept);
  EXPECT_FALSE(shown("Game/camera/popups/IdleRewardDialog")) << "a minute away or less pays nothing";
}

TEST_F(HubPlay, TheIdleRewardOfAStoredHeroThatNoTableHoldsPaysAsTheFirstHero) {
  run("give userData {\"hero\":\"99\"}\ngive lobbyData {\"quittime\":1}\nenter Ann\nwait 3\n");
  ASSERT_TRUE(shown("Game/camera/popups/IdleRewardDialog"));
  EXPECT_EQ(text("IdleRewardDialog/Child/kill/detail"), "480");
  EXPECT_EQ(text("IdleRewardDialog/Child/gold/gold"), "960") << "stage 1 plus hero 1 a kill, not 1 + 99";
}

TEST_F(HubPlay, TheIdleDialogRaisesItsCapByPurchaseUpTheLadder) {
  run("enter Ann\nwait 3\n");
  open();
  run("away 600\nenter Ann\nwait 3\n");
  EXPECT_EQ(text("IdleRewardDialog/Child/maxtime/text"), "Max time:2");
  EXPECT_EQ(text("IdleRewardDialog/Child/maxtime/detail"), "Max time:6");
  run(std::string("tap quelbrine_idlehour_12\n") + kConfirmPurchase);
  EXPECT_EQ(core().userData.maxidlehour, 6);
  EXPECT_EQ(text("IdleRewardDialog/Child/maxtime/text"), "Max time:6");
  EXPECT_EQ(text("IdleRewardDialog/Child/maxtime/detail"), "Max time:12");
  run(std::string("tap quelbrine_idlehour_24\n") + kConfirmPurchase);
  EXPECT_EQ(core().userData.maxidlehour, 12);
  EXPECT_EQ(text("IdleRewardDialog/Child/maxtime/text"), "Max time:12");
  EXPECT_FALSE(shown("Game/camera/popups/IdleRewardDialog/Child/maxtime/detail"));
  EXPECT_FALSE(shown("Game/camera/popups/IdleRewardDialog/Child/maxtime/quelbrine_idlehour_24"));
}

TEST_F(HubPlay, TheQuizHoldsTheStageUntilItIsAnsweredRightAndPaysFiveRubies) {
  run("enter Ann\nwait 3\n");
  open();
  run("away 600\nenter Ann\nwait 3\ntap quiz\n");
  ASSERT_TRUE(shown("Game/camera/popups/QuizPopup"));
  EXPECT_FALSE(shown("Game/camera/popups/IdleRewardDialog"));
  EXPECT_EQ(scene().playSpeed, 0);
  const std::int32_t rubies = core().RB;

  run("key back\ntap QuizPopup/Child/ok\n");
  EXPECT_TRUE(shown("Game/camera/popups/QuizPopup")) << "neither the Back key nor an empty answer closes it";
  run("tap input\ntype 999\ntap QuizPopup/Child/ok\ntap input\ntype 999\ntap QuizPopup/Child/ok\n");
  EXPECT_EQ(scene().err_cnt, 2);
  EXPECT_EQ(text("QuizPopup/Child/input/text"), "") << "a wrong answer is cleared";

  run("tap input\ntype 999\ntap QuizPopup/Child/ok\n");
  // The fourth submission finds the lock: even the right answer is not read for three minutes.
  run("tap input\ntype " + scene().quiz_answer + "\ntap QuizPopup/Child/ok\n");
  EXPECT_TRUE(shown("Game/camera/popups/QuizPopup"));
  run("wait 181\ntap QuizPopup/Child/ok\n");
  EXPECT_FALSE(shown("Game/camera/popups/QuizPopup"));
  EXPECT_FLOAT_EQ(scene().playSpeed, 1.2F);
  EXPECT_EQ(core().RB, rubies + HubRewards::kQuizRubies);
  EXPECT_TRUE(camera().follow);

  // The quiz comes back by itself, as the delayed call brings it hours later: it too puts the idle dialog away
  // and holds the camera.
  world().find("Game/camera/popups/IdleRewardDialog")->setActive(true);
  world().find("Game")->send("showQuizPopup");
  EXPECT_TRUE(shown("Game/camera/popups/QuizPopup"));
  EXPECT_FALSE(shown("Game/camera/popups/IdleRewardDialog"));
  EXPECT_FALSE(camera().follow);
  EXPECT_EQ(scene().playSpeed, 0);
}

TEST_F(HubPlay, ABuffVideoRunsItsBuffForTenMinutesAndAcrossAVisitOfAnotherScene) {
  run("enter Ann\nwait 3\ntap atk/btn\n");
  EXPECT_EQ(scene().bufatk, 1) << "the offer alone changes nothing";
  run(std::string("tap YesBtn\n") + kWatchVideo);
  EXPECT_EQ(scene().bufatk, StageBoosts::kBuffOn);
  EXPECT_LT(boosts().atkbuff_Btn->fillAmount(), 0.01);

  run(std::string("tap speed/btn\ntap YesBtn\n") + kWatchVideo);
  EXPECT_FLOAT_EQ(scene().playSpeed, 2.0F);
  EXPECT_TRUE(shown("Game/camera/HudT/speedToggle/gameSpeedBtn"));
  EXPECT_EQ(core().userData.videonum, 2);

  // The stage choice restarts the scene: the buffs go on where they were.
  run("tap stagePill\ntap StagePopup/Child/ok\nwait 2\n");
  EXPECT_EQ(scene().bufatk, StageBoosts::kBuffOn);
  EXPECT_FLOAT_EQ(scene().playSpeed, 2.0F);
  run("wait 600\n");
  EXPECT_EQ(scene().bufatk, 1);
  EXPECT_FLOAT_EQ(scene().playSpeed, 1.2F);
  EXPECT_FALSE(shown("Game/camera/HudT/speedToggle/gameSpeedBtn"));
}

TEST_F(HubPlay, ABoughtBuffIsOnForGoodAndItsButtonOff) {
  run("enter Ann\nwait 3\n");
  core().store()->purchase("quelbrine_package_speed");
  run(kConfirmPurchase);

  EXPECT_FLOAT_EQ(scene().playSpeed, 2.0F);
  EXPECT_TRUE(scene().speedbuf_Btn->Disabled);
  core().store()->purchase("quelbrine_package_attack");
  run(kConfirmPurchase);
  EXPECT_EQ(scene().bufatk, StageBoosts::kBuffOn);
  EXPECT_TRUE(boosts().atkbuff_Btn->Disabled);

  open();
  run("enter Ann\nwait 3\n");
  EXPECT_EQ(scene().bufatk, StageBoosts::kBuffOn);
  EXPECT_FLOAT_EQ(scene().playSpeed, 2.0F);
  EXPECT_TRUE(boosts().atkbuff_Btn->Disabled);
  EXPECT_EQ(scene().bufgold, 1);
  core().store()->purchase("quelbrine_package_gold");
  run(kConfirmPurchase);
  EXPECT_FALSE(shown("Game/camera/HudT/buffBtns")) << "with all three bought the buttons go";
  // The bought speed keeps its toggle: 2.0 shown at its third state, and a tap moves it on to 1.2.
  EXPECT_TRUE(shown("Game/camera/HudT/speedToggle/gameSpeedBtn"));
  run("tap gameSpeedBtn\n");
  EXPECT_FLOAT_EQ(scene().playSpeed, 1.2F);

  // Nothing is left to resume at the next start, so the boss button skips its first cool-down.
  open();
  run("enter Ann\nwait 3\n");
  EXPECT_TRUE(scene().BossBtn->canClick());
}

TEST_F(HubPlay, TheBossButtonStartsCoolingWhileABuffCanStillBeBought) {
  run("enter Ann\nwait 3\n");
  EXPECT_FALSE(scene().BossBtn->canClick());
  run("wait 18\n");
  EXPECT_TRUE(scene().BossBtn->canClick());
}

TEST_F(HubPlay, TheLuckyBagPaysItsRubiesThenRestsThirtyDays) {
  run("enter Ann\nwait 3\n");
  const std::int32_t rubies = core().RB;
  run("tap luckybag\ntap quelbrine_luckybag\ntap PurchaseSheet/BuyBtn\nwait 1\n");
  EXPECT_GE(core().RB, rubies + 5000);
  EXPECT_LE(core().RB, rubies + 7000);
  EXPECT_FALSE(shown("Game/camera/popups/LuckyBagDialog"));
  EXPECT_FALSE(shown("Game/camera/HudT/topRight/luckybag"));

  open();
  run("away 2591000\nenter Ann\nwait 3\n");
  EXPECT_FALSE(shown("Game/camera/HudT/topRight/luckybag"));
  open();
  run("away 2000\nenter Ann\nwait 3\n");
  EXPECT_TRUE(shown("Game/camera/HudT/topRight/luckybag"));
}

TEST_F(HubPlay, ABossGearDropShowsASecondAfterTheKillForThreeSeconds) {
  run("enter Ann\nwait 3\n");
  const auto copies = [this] {
    std::int64_t held = 0;
    for (const auto& [key, item] : core().invenList) held += item.have;
    return held;
  };
  const std::int64_t owned = copies();
  scene().showItemPopUP();
  run("wait 0.5\n");
  EXPECT_FALSE(shown("Game/camera/popups/ItemPopup"));
  run("wait 1\n");
  ASSERT_TRUE(shown("Game/camera/popups/ItemPopup"));
  // Nothing owned but the starting gear: the drop is of level 2, grade letter of entry 1.
  EXPECT_EQ(text("ItemPopup/Child/item/rank"), std::string(gradeLetter(2)));
  EXPECT_FALSE(text("ItemPopup/Child/item/title").empty());
  EXPECT_EQ(copies(), owned + 1);
  run("wait 3\n");
  EXPECT_FALSE(shown("Game/camera/popups/ItemPopup"));
}

}  // namespace
}  // namespace quelbrine::testing
