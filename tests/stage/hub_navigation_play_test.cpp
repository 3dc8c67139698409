// The hub's server state, stage choice, mode entries and Back key played through the real game.
#include <string>
#include <vector>

#include "backend/client.h"
#include "core/chat_lines.h"
#include "core/records.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/view/camera.h"
#include "hub_play_fixture.h"
#include "stage/hub/hub_state.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine::testing {
namespace {

// Plays the hub through the real game and checks the server state, the scene reached and the
// tickets or rubies spent. Each open() starts the game again on the same records, so several tests
// run in stages that build on what the stage before has stored. Where an entry leads to another
// scene, the test adds that scene after open() and reads its name to see whether the hub was left.
// Delayed or missing answers are ordered before the press that asks for them.
std::string stored(HubPlay& play, const std::string& key) { return play.run("stored " + key + "\n"); }

TEST_F(HubPlay, TheDailyAndWeeklyQuestsResetWhenTheirPeriodIsOverAndOnlyThen) {
  // Quest 6 is daily, quest 10 weekly and quest 0 lifetime.
  const std::string quests = R"({"0":{"num":4,"done":0},"6":{"num":3,"done":1},"10":{"num":2,"done":1}})";
  run("give questList " + quests + "\nenter Ann\nwait 3\n");
  // No end of a period was stored yet, so both quests are cleared although they were given as
  // done.
  EXPECT_EQ(core().questList["6"].num, 0) << "a first start begins both periods";
  const std::int64_t day = core().lobbyData.quest_daysec, week = core().lobbyData.quest_weeksec;
  // The stored value is the end of the period in server seconds, a day or a week from now; the 5
  // seconds allow for the time the script itself has taken.
  EXPECT_NEAR(static_cast<double>(day - core().serverSeconds()), 86'400, 5);
  EXPECT_NEAR(static_cast<double>(week - core().serverSeconds()), 604'800, 5);
  // Both quests are set to done again and saved, so the next starts have something that a reset
  // would visibly clear.
  core().questList["6"] = QuestData{.num = 3, .done = 1};
  core().questList["10"] = QuestData{.num = 2, .done = 1};
  core().saveUserDataToServer({{"questList", toJson(core().questList)}});

  open();
  // 80,000 seconds are less than the 86,400 of a day, so nothing may change.
  run("away 80000\nenter Ann\nwait 3\n");
  EXPECT_EQ(core().questList["6"].done, 1) << "the day still runs";
  open();
  // 80,000 + 7,000 = 87,000 seconds, now past the day but far from the 604,800 of the week.
  run("away 7000\nenter Ann\nwait 3\n");
  EXPECT_EQ(core().questList["6"].num, 0);
  EXPECT_EQ(core().questList["6"].done, 0);
  EXPECT_EQ(core().questList["10"].done, 1) << "the week still runs";
  EXPECT_EQ(core().questList["0"].num, 4) << "a lifetime quest is never reset";
  // The new day counts from this visit and not from the old end. As the visit came after that end,
  // the new one lies more than a day beyond it.
  EXPECT_GT(core().lobbyData.quest_daysec, day + 86'400);
  EXPECT_EQ(core().lobbyData.quest_weeksec, week);

  open();
  run("away 604800\nenter Ann\nwait 3\n");
  EXPECT_EQ(core().questList["10"].done, 0);
  // The reset first lives in the game's memory alone; the wait carries it to the next save.
  run("wait 17\n");
  EXPECT_NE(stored(*this, "questList").find(R"("10":{"num":0,"done":0})"), std::string::npos)
      << "the reset is saved with the next write";
}

TEST_F(HubPlay, TheStageChoiceRestartsAtThePickedStageAndKeepsRepeatBattle) {
  run(R"(give userData {"stage":7,"maxstage":7})"
      "\nenter Ann\nwait 3\ntap stagePill\n");
  EXPECT_EQ(text("StagePopup/Child/top_txt"), "STAGE 7");
  EXPECT_EQ(text("StagePopup/Child/max"), "Stage 7");
  // Half the slider's 520 units to the left: 0.5 × 7 picks stage 3.
  run("drag StagePopup/Child/slider/knob -260 0\n");
  EXPECT_EQ(text("StagePopup/Child/top_txt"), "STAGE 3");
  run("tap StagePopup/Child/repeat\ntap StagePopup/Child/ok\nwait 2\n");
  EXPECT_EQ(core().userData.stage, 3);
  // Going back to stage 3 must not cost the player the best stage reached.
  EXPECT_EQ(core().userData.maxstage, 7);
  EXPECT_EQ(core().repeatBattle, 1);
  // A search that may match only at position 0 checks that the text begins this way, whatever
  // follows.
  EXPECT_EQ(scene().stageNum->text().rfind("[b]3 Stage [/b]", 0), 0U) << scene().stageNum->text();

  open();
  run("enter Ann\nwait 3\n");
  EXPECT_EQ(core().userData.stage, 3);
  EXPECT_EQ(core().repeatBattle, 1);
  EXPECT_FALSE(shown("Game/camera/HudT/top/stagePill/showTip")) << "the tip went with the first use";
}

// Two presses that reach the hub before its first one has left the scene, as a quick finger gives them.
void pressTwice(HubPlay& play, const std::string& button) {
  // The messages go straight to the hub with no frame run between them, so the second press
  // arrives before the first can have changed the scene.
  engine::Object& hub = *play.world().find("Game");
  engine::Object* pressed = hub.findDeep(button);
  hub.send("BtnClick", pressed);
  hub.send("BtnClick", pressed);
}

// The scene holds only a camera: the tests need a place to arrive at, not a duel. It is added
// again after each open(), which starts with a new world.
void addDuelScene(HubPlay& play) {
  play.world().scenes().add("PvP",
                            [](engine::Scene& scene) { scene.createRoot("camera").add<engine::view::Camera>(); });
}

TEST_F(HubPlay, ADuelEntryIsPaidOnceHoweverOftenItsButtonIsPressed) {
  addDuelScene(*this);
  run("give PV 2\nenter Ann\nwait 3\n");
  pressTwice(*this, "pvp");
  run("wait 1\n");
  EXPECT_EQ(world().scenes().currentName(), "PvP");
  // Two presses took one ticket of the two.
  EXPECT_EQ(stored(*this, "PV"), "1\n");

  // Without a ticket the extra entry costs PercentValue(80, 0) × 5 = 5 rubies, taken once however often it is
  // offered and accepted.
  open();
  addDuelScene(*this);
  run("give PV 0\nenter Ann\nwait 3\n");
  const std::int32_t rubies = core().RB;
  // Without a ticket each press opens its own offer, so there are two dialogs, and both are
  // accepted below without a frame between them.
  pressTwice(*this, "pvp");
  std::vector<ui_kit::UIPopup*> offers;
  for (engine::Object& shown : world().find("Game/camera")->children())
    if (shown.name() == "Dialog") offers.push_back(shown.get<ui_kit::UIPopup>());
  ASSERT_EQ(offers.size(), 2U);
  for (ui_kit::UIPopup* offer : offers) offer->onYesClicked(nullptr);
  run("wait 1\n");
  EXPECT_EQ(world().scenes().currentName(), "PvP");
  // The second acceptance must find the entry already under way: 5 rubies are gone, not 10, and
  // the day's count stands at 1.
  EXPECT_EQ(core().RB, rubies - 5);
  EXPECT_EQ(core().lobbyData.pvpdaynum, 1);

  // Too few rubies: the shop is offered, nothing is spent and the count stays.
  open();
  addDuelScene(*this);
  // One extra entry was counted today, so the next costs 1.8 × 5 = 9 rubies, more than the 3 given
  // here.
  run("give PV 0\ngive RB 3\nenter Ann\nwait 3\ntap pvp\n");
  EXPECT_NE(text("Dialog/Child/text").find("10"), std::string::npos) << "ten entries a day";
  run("tap YesBtn\n");
  EXPECT_EQ(text("Dialog/Child/text"), "Not enough rubies. Buy some?");
  EXPECT_EQ(core().RB, 3);
  EXPECT_EQ(core().lobbyData.pvpdaynum, 1);
  EXPECT_EQ(world().scenes().currentName(), "Game");
}

// A ticket's answer that is overdue frees the entry again; when it comes after all, it enters nothing and the
// ticket it took comes back, so that the entry that goes ahead is the one paid.
TEST_F(HubPlay, AnOverdueTicketFreesTheEntryAndItsLateAnswerNeitherEntersNorKeepsTheTicket) {
  struct Entry {
    const char* scene;
    const char* tickets;
    const char* press;
  };
  // Both modes with tickets go through the same steps; the raid needs its list opened first,
  // because its press is on a cell of that list.
  for (const Entry& entry : {Entry{"PvP", "PV", "tap pvp\n"}, Entry{"Boss", "BO", "tap grid/1/bg\n"}}) {
    SCOPED_TRACE(entry.scene);
    open();
    const std::string scene = entry.scene;
    world().scenes().add(scene, [](engine::Scene& built) { built.createRoot("camera").add<engine::view::Camera>(); });
    run(std::string("give ") + entry.tickets + " 2\nenter Ann\nwait 3\n" + (scene == "Boss" ? "tap raid\n" : ""));
    // The answer is held back for 15 seconds. The second press falls 3 seconds into the wait and
    // must not ask for another ticket, and after 6 seconds the hub is still waiting.
    run(std::string("late SubtractCurrency 15\n") + entry.press + "wait 3\n" + entry.press + "wait 3\n");
    EXPECT_EQ(world().scenes().currentName(), "Game") << "waiting on the answer, a second press pays nothing";
    EXPECT_FALSE(shown("Game/camera/toast")) << "not yet given up";
    // 11 seconds have passed since the first press: the hub has given up and says so, while the
    // answer itself is still on its way.
    run("wait 5\n");
    EXPECT_EQ(text("toast/text"), "Cannot connect to the server. Please try again.");
    // This press asks for a ticket of its own, since the first try was given up.
    run(std::string(entry.press) + "wait 1\n");
    EXPECT_EQ(world().scenes().currentName(), "Game") << "the second try's answer waits behind the late one";
    // Now past the 15 seconds: the late answer arrives first and its ticket is returned, then the
    // second try is answered and enters.
    run("wait 6\n");
    EXPECT_EQ(world().scenes().currentName(), scene);
    // Two tickets were taken and one came back, which leaves 2 - 2 + 1 = 1.
    EXPECT_EQ(stored(*this, entry.tickets), "1\n") << "one ticket for the one entry";
  }

  // An answer that never comes: the entry is open again after the wait, and the next try goes in.
  open();
  addDuelScene(*this);
  // The wait of 11 seconds outlasts the hub's patience, so the second press counts as a new try.
  run("give PV 2\nenter Ann\nwait 3\nnever SubtractCurrency\ntap pvp\nwait 11\ntap pvp\nwait 1\n");
  EXPECT_EQ(world().scenes().currentName(), "PvP");
}

TEST_F(HubPlay, WhileATicketIsBeingTakenTheHubStaysAndAHubLeftAnotherWayGetsTheTicketBack) {
  // Another mode's button waits for the answer, which then enters the mode it paid for.
  open();
  addDuelScene(*this);
  world().scenes().add("Defense", [](engine::Scene& built) { built.createRoot("camera").add<engine::view::Camera>(); });
  // The defense button is pressed one second into a wait of four, when the duel's ticket is
  // already asked for.
  run("give PV 2\nenter Ann\nwait 3\nlate SubtractCurrency 4\ntap pvp\nwait 1\ntap defense\nwait 1\n");
  EXPECT_EQ(world().scenes().currentName(), "Game");
  run("wait 4\n");
  // The mode that was paid for wins over the one pressed later.
  EXPECT_EQ(world().scenes().currentName(), "PvP");
  EXPECT_EQ(stored(*this, "PV"), "1\n");

  // The settings' intro leaves the hub with the answer still out: the ticket it took comes back.
  open();
  addDuelScene(*this);
  world().scenes().add("Intro", [](engine::Scene& built) { built.createRoot("camera").add<engine::view::Camera>(); });
  // The intro is reached before the 6 seconds are over, so the answer finds the hub gone.
  run("give PV 2\nenter Ann\nwait 3\nlate SubtractCurrency 6\ntap pvp\nwait 1\ntap settings\nwait 1\ntap intro\n"
      "wait 2\n");
  ASSERT_EQ(world().scenes().currentName(), "Intro");
  run("wait 6\n");
  EXPECT_EQ(world().scenes().currentName(), "Intro") << "a late answer enters nothing";
  // Both halves matter: the late answer must not pull the player out of the intro, and the ticket
  // must be back at 2.
  EXPECT_EQ(stored(*this, "PV"), "2\n") << "and keeps no ticket";
}

TEST_F(HubPlay, ARaidCellEntersItsLevelByTicketAndALockedOneNot) {
  world().scenes().add("Boss", [](engine::Scene& scene) { scene.createRoot("camera").add<engine::view::Camera>(); });
  run(R"(give userData {"maxboss":2})"
      "\ngive BO 3\nenter Ann\nwait 3\ntap raid\n");
  // Ten cells are shown although the player has only reached level 2; the cells beyond that are
  // locked.
  EXPECT_EQ(text("BossPopup/Child/list/scroll/grid/10/text"), "10") << "ten levels at least";
  EXPECT_TRUE(shown("Game/camera/HudT/BossPopup/Child/list/scroll/grid/3/bg/lock"));
  EXPECT_FALSE(shown("Game/camera/HudT/BossPopup/Child/list/scroll/grid/2/bg/lock"));
  EXPECT_NE(world().find("Game/camera/HudT/BossPopup/Child/list/scroll/grid/2/bg/enemy101"), nullptr)
      << "level 2 shows boss 101";
  // The locked cell is tried first, with tickets at hand, so only the lock can be what stops it.
  run("tap 3/bg\nwait 1\n");
  EXPECT_EQ(world().scenes().currentName(), "Game") << "a locked level does not open";
  run("tap 2/bg\nwait 1\n");
  EXPECT_EQ(world().scenes().currentName(), "Boss");
  EXPECT_EQ(core().boss, 2);
  // One ticket gone from three: the press on the locked cell took none.
  EXPECT_EQ(stored(*this, "BO"), "2\n");
}

TEST_F(HubPlay, AKillThatReachesAQuestsGoalRaisesTheQuestBadgeAsTheNextSubStageBegins) {
  // Nothing to claim yet: today's visit is taken, and the hundredth kill is one away.
  run(R"(give lobbyData {"quest_daysec":99999999999,"quest_weeksec":99999999999})"
      "\n"
      R"(give questList {"5":{"num":1,"done":1}})"
      "\n"
      R"(give userData {"kills":99})"
      "\nenter Ann\nwait 1\n");
  const std::string badge = "Game/camera/HudT/topLeft/quest/newInQuest";
  // The badge has to be dark beforehand, or seeing it lit later would prove nothing.
  ASSERT_FALSE(shown(badge));
  // Short steps stop the loop close to the hundredth kill, so the badge is checked soon after it.
  // The limit of 400 steps, 20 seconds of play, keeps a stalled battle from hanging the test.
  for (int i = 0; i < 400 && core().userData.kills < 100; ++i) run("wait 0.05\n");
  ASSERT_EQ(core().userData.kills, 100);
  run("wait 0.5\n");
  EXPECT_TRUE(shown(badge)) << "the lifetime quest of 100 kills can be claimed";
}

TEST_F(HubPlay, TheHubPlaysItsOwnMusicAfterTheTitlesAndTheIntros) {
  run("enter Ann\nwait 1\n");
  EXPECT_EQ(core().BgAudio->clipPath(), "Sounds/bgm_lobby");
  EXPECT_TRUE(core().BgAudio->isPlaying());
}

TEST_F(HubPlay, TheBackKeyClosesTheTopPopupThenOffersTheReviewOrTheQuit) {
  run("enter Ann\nwait 3\ntap raid\n");
  ASSERT_TRUE(shown("Game/camera/HudT/BossPopup"));
  EXPECT_EQ(text("BossPopup/Child/list/scroll/grid/1/text"), "1");
  run("key back\n");
  EXPECT_EQ(world().find("Game/camera/HudT/BossPopup"), nullptr);
  // With no popup left, the same key now asks about leaving instead of closing something.
  run("key back\n");
  ASSERT_NE(world().find("Game/camera/ReviewDialog"), nullptr);
  EXPECT_EQ(text("ReviewDialog/Child/NoBtn/text"), "Quit");
}

TEST_F(HubPlay, AMalformedChatTagIsSkippedAndTheOtherLinesStillShow) {
  run("enter Ann\nwait 3\n");
  backend::Client& client = core().backendClient();
  const auto ignore = [](const backend::Outcome<backend::Done>&) {};
  client.addTag("no separator at all", ignore);
  // This tag has the separator but no number before it, so it fails at a later step than the one
  // above.
  client.addTag(std::string("soon") + std::string(kChatSeparator) + "a key that is no number", ignore);
  client.addTag("100" + std::string(kChatSeparator) + "an old line", ignore);
  client.addTag("200" + std::string(kChatSeparator) + "the newest line", ignore);
  // It shares the highest key with the line before it; the small chat is expected to show the
  // first of the two.
  client.addTag("200" + std::string(kChatSeparator) + "a second line under the same key", ignore);
  client.updateStatistics({{core().getChatBoard(), 1}}, ignore);
  run("wait 6\n");
  // 200 beats 100, and neither of the broken tags has kept the good lines from being read.
  EXPECT_EQ(text("minichat"), "the newest line");
}

}  // namespace
}  // namespace quelbrine::testing
