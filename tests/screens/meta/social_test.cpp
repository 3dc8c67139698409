// Two players on one backend: friends, chat lines and the leaderboards, with the faults their records can hold.
#include "backend/client.h"
#include "core/game_manager.h"
#include "engine/widgets/bounds.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "hub_driver.h"
#include "screens/meta/friends_add.h"
#include "ui_kit/tolvic_btn.h"

namespace quelbrine::testing {
namespace {

// Plays two or more accounts against one backend by switching phones with open(), and checks what
// each player sees of the others. After a switch, GameManager::Instance() and client() belong to
// the player opened last, so the order of the open() calls decides whose record a line changes. A
// player who already has a name comes back through the start button, not through the name entry.
// Faults and odd records are put in through client() or the give command before the screen that
// must cope with them reads them.
class Social : public HubDriver {
 protected:
  // Juniper enters on her phone and posts one line to the world chat; Marlow enters on his.
  void twoPlayers() {
    // Juniper goes first so that her lines are already on the backend when Marlow enters.
    open("juniper");
    run("enter Juniper\ntap chat\nwait 1\ntap chatPopup/input\ntype Raid tonight?\ntap chatPopup/sendBtn\nwait 3\n");
    // A system line, as the core writes one for a summon of high grade.
    GameManager::Instance()->sendChat("found a golden compass");
    // The system line needs time to reach the backend before the switch to the other phone.
    run("wait 2\n");
    // Marlow is the current player when this helper returns, and the tests that call it build on
    // that.
    open("marlow");
    run("enter Marlow\nwait 3\n");
  }
};

TEST_F(Social, FriendsLinkBothWaysAndReadEachOthersLines) {
  twoPlayers();
  run("tap friends\ntap FriendsAdd/input\ntype Juniper\ntap FriendsAdd/addBtn\nwait 2\n");
  EXPECT_EQ(run("text FriendsAdd/grid/name"), "Juniper\n");
  run("tap FriendsAdd/CloseBtn\ntap chat\nwait 3\ntap chatPopup/input\ntype Count me in\ntap chatPopup/sendBtn\nwait "
      "3\n");
  // The tree holds the text of the whole table, so one read serves for several lines at once.
  const std::string lines = run("tree chatPopup/table");
  EXPECT_NE(lines.find("Raid tonight?"), std::string::npos);
  // A system line carries a red tag and then the name of the player it is about in a second
  // colour; both colour codes are part of the stored text.
  EXPECT_NE(lines.find("[FF0000][System] [00FFF5]Juniper"), std::string::npos) << lines;
  EXPECT_NE(lines.find("found a golden compass"), std::string::npos);

  open("juniper");
  // Juniper never added anyone herself, so the friend she sees must come from Marlow's press on
  // his phone.
  run("start\nwait 3\ntap start\nwait 3\ntap friends\nwait 2\n");
  EXPECT_EQ(run("text FriendsAdd/grid/name"), "Marlow\n") << "the link is mutual";
  run("tap FriendsAdd/grid/viewBtn\nwait 2\n");
  EXPECT_EQ(run("text userCharPopup/figureBack/name"), "Marlow\n") << "the friend's heroes";
  run("tap userCharPopup/CloseBtn\nwait 1\n");
  run("tap FriendsAdd/CloseBtn\ntap chat\nwait 3\n");
  EXPECT_NE(run("tree chatPopup/table").find("Count me in"), std::string::npos);
}

TEST_F(Social, TheMiniChatShowsALongLineAtItsOwnSizeOnOneLine) {
  open("juniper");
  // A hundred of the widest letters are sure to be longer than the small chat box.
  run("enter Juniper\ntap chat\nwait 1\ntap chatPopup/input\ntype " + std::string(100, 'W') +
      "\ntap chatPopup/sendBtn\nwait 3\n");
  open("marlow");
  run("enter Marlow\nwait 6\n");
  auto& mini = *driver::findPath(driver->game().world(), "minichat")->get<engine::widgets::Label>();
  // Four letters are enough to know the line; a search for all hundred would fail if the label
  // shortens it.
  ASSERT_NE(mini.text().find("WWWW"), std::string::npos);
  // At its own 18 units, not shrunk below the 16 that text keeps at the least; one line in its box.
  EXPECT_EQ(mini.fontSizeShown(), 18);
  // Text wrapped to a second line would be taller than the box.
  EXPECT_LE(mini.textSize().y, mini.size.y);
}

TEST_F(Social, AddingAPlayerWhoseListIsFullUndoesTheLink) {
  open("juniper");
  run("enter Juniper\n");
  // Six players add Juniper in turn, one more than her five places. They type her name in small
  // letters and still find her.
  for (int i = 1; i <= 6; ++i) {
    open("friend" + std::to_string(i));
    run("enter Sailor" + std::to_string(i) +
        "\ntap friends\ntap FriendsAdd/input\ntype juniper\ntap FriendsAdd/addBtn\nwait 2\n");
  }
  // The sixth found Juniper's five places taken: the toast, and the sixth's own link undone.
  EXPECT_EQ(run("text toast/text"), "That player already has 5 friends.\n");
  // The sixth player is still the current one here, so this is their own list: the half of the
  // link that was made first has been taken back.
  EXPECT_TRUE(GameManager::Instance()->Friends.empty());
  // The flag must be down again after the refusal, or the screen would stay barred from closing.
  EXPECT_FALSE(at<FriendsAdd>("FriendsAdd")->doNotColse);
  open("juniper");
  run("start\nwait 3\ntap start\nwait 3\ntap friends\nwait 2\n");
  // Juniper keeps the first five, and the refused sixth has pushed nobody out.
  EXPECT_EQ(GameManager::Instance()->Friends.size(), 5U);
}

TEST_F(Social, ATagThatIsNoChatLineIsSkipped) {
  twoPlayers();
  open("juniper");
  run("start\nwait 3\ntap start\nwait 3\n");
  // Neither tag is a chat line: this one is plain text, and the next begins with a word where a
  // line has its number. The answers are ignored, since the wait below gives both time to arrive.
  client().addTag("left by hand", [](const backend::Outcome<backend::Done>&) {});
  client().addTag("noon\u25C7not a chat key", [](const backend::Outcome<backend::Done>&) {});
  run("wait 1\ntap chat\nwait 3\n");
  const std::string shown = run("tree chatPopup/table");
  EXPECT_NE(shown.find("Raid tonight?"), std::string::npos) << "the other lines still show";
  EXPECT_EQ(shown.find("not a chat key"), std::string::npos);
}

TEST_F(Social, AnUnknownHeroKeyKeepsTheTemplatesPortrait) {
  open("juniper");
  run("enter Juniper\n");
  open("marlow");
  run("enter Marlow\ntap friends\ntap FriendsAdd/input\ntype Juniper\ntap FriendsAdd/addBtn\nwait 2\n");
  // Juniper's record names a hero that no table holds.
  open("juniper");
  // The change is made in Juniper's own record, after the link exists, as the give command writes
  // to the player now open.
  run(R"(give userData {"hero":"99"})");
  open("marlow");
  // Marlow starts again so that his friends list is read afresh with the odd hero in it.
  run("start\nwait 3\ntap start\nwait 3\ntap friends\nwait 2\n");
  auto* portrait = at<engine::widgets::Sprite>("FriendsAdd/grid/detail");
  ASSERT_NE(portrait, nullptr);
  // The lookup for hero 99 finds nothing, so the picture the row was built with must stay
  // untouched.
  EXPECT_EQ(portrait->spriteName(), "profile1_icon");
}

TEST_F(Social, AFailureAfterAnAddLeavesTheScreenFreeToClose) {
  twoPlayers();
  run("tap friends\n");
  // The fault is set before the add is pressed, so the reading of the friends that follows the add
  // is what fails.
  client().inject(backend::Call::ReadFriends, backend::Fault::failing());
  run("tap FriendsAdd/input\ntype Juniper\ntap FriendsAdd/addBtn\nwait 2\n");
  auto* screen = at<FriendsAdd>("FriendsAdd");
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->doNotColse);
  EXPECT_EQ(driver::findPath(driver->game().world(), "FriendsAdd/Waiting"), nullptr) << "the waiting note is hidden";
  // Closing for real proves more than the flag alone: the screen has to be gone from the world.
  run("tap FriendsAdd/CloseBtn\nwait 1\n");
  EXPECT_EQ(at<FriendsAdd>("FriendsAdd"), nullptr);
}

TEST_F(Social, AFailedBoardReadFreesTheTabsAndSaysWhy) {
  twoPlayers();
  client().inject(backend::Call::ReadBoard, backend::Fault::failing(backend::ErrorCode::Unreachable), 1);
  run("tap ranking\nwait 1\n");
  auto* tab = at<ui_kit::TolvicBtn>("rankPage/TabBtn2");
  ASSERT_NE(tab, nullptr);
  // A tab left disabled after the failure would shut the player out of the other boards.
  EXPECT_FALSE(tab->Disabled);
  // The command ends its answer with a line break, so a lone break means an empty toast; anything
  // else is a reason shown to the player.
  EXPECT_NE(run("text toast/text"), "\n");
}

TEST_F(Social, TheBoardsShowEveryPlayerInPlaceWithTheOwnRowInBlue) {
  twoPlayers();
  // Marlow gets 300 here, and Juniper 500 after the switch below, so she must stand above him.
  client().updateStatistics({{"stat", 300}}, [](const backend::Outcome<backend::Done>&) {});
  open("juniper");
  run("start\nwait 3\ntap start\nwait 3\n");
  client().updateStatistics({{"stat", 500}}, [](const backend::Outcome<backend::Done>&) {});
  client().setAvatarUrl("not a hero", [](const backend::Outcome<backend::Done>&) {});
  open("marlow");
  // Marlow starts again after both values are written, so his boards hold them.
  run("start\nwait 3\ntap start\nwait 3\ntap ranking\nwait 2\n");
  const std::string rows = run("tree rankPage/scroll1/grid");
  // The tree is written from top to bottom, so the earlier position in its text is the higher row.
  EXPECT_LT(rows.find("Juniper"), rows.find("Marlow")) << "the higher value first";
  EXPECT_EQ(run("text rankPage/myInfo/text"), "Power : 300\n");
  EXPECT_EQ(run("text rankPage/myInfo/icon/rank"), "\n") << "second place shows its medal";
  EXPECT_NE(driver::findPath(driver->game().world(), "rankPage/myInfo/icon/ribbon"), nullptr);
  // An avatar that names no hero keeps the row's own portrait.
  for (engine::Object& row : driver::findPath(driver->game().world(), "rankPage/scroll1/grid")->children()) {
    EXPECT_EQ(row.find("detail")->get<engine::widgets::Sprite>()->spriteName(), "profile1_icon");
    auto* name = row.find("name")->get<engine::widgets::Label>();
    // The comparison works both ways: Marlow's row must be blue, and a blue row of another player
    // fails as well.
    EXPECT_EQ(name->style().color == engine::Color(0, 0, 1, 1), name->text() == "Marlow") << name->text();
  }
  // A press on a row opens that player's heroes.
  run("tap rankPage/scroll1/grid/detail\nwait 2\n");
  // The press lands on the first row, which is Juniper's, as she leads with 500.
  EXPECT_EQ(run("text userCharPopup/figureBack/name"), "Juniper\n");
}

TEST_F(Social, ADuelSeasonEndsAndPaysItsPlaces) {
  twoPlayers();
  // Marlow's 120 beats Juniper's 80, which makes him first and her second when the season closes.
  client().updateStatistics({{"pvp", 120}}, [](const backend::Outcome<backend::Done>&) {});
  open("juniper");
  run("start\nwait 3\ntap start\nwait 3\n");
  client().updateStatistics({{"pvp", 80}}, [](const backend::Outcome<backend::Done>&) {});
  // 604,800 seconds are seven days, enough for the weekly season to end.
  run("away 604800\n");
  open("marlow");
  // After a week away the idle reward lies over the hub and has to be closed before the ranking
  // can be pressed.
  run("start\nwait 3\ntap start\nuntil shown IdleRewardDialog\ntap IdleRewardDialog/ok\nwait 2\n");
  run("tap ranking\nwait 1\ntap rankPage/TabBtn4\nwait 1\n");
  EXPECT_EQ(run("text rankPage/rewardBtn/ruby/num"), "3000\n") << "first place of last week";
  // Read just before the press, because the idle reward and the start may have changed the rubies.
  const std::int64_t before = std::stoll(stored("RB"));
  run("tap rankPage/rewardBtn\nwait 1\n");
  EXPECT_EQ(std::stoll(stored("RB")), before + 3000);
  EXPECT_EQ(driver::findPath(driver->game().world(), "rankPage/rewardBtn"), nullptr) << "paid once";
  // The long wait lets the next save happen; the stored 0 keeps the reward from being offered
  // again at the next start.
  run("tap rankPage/CloseBtn\nwait 20\n");
  EXPECT_NE(stored("lobbyData").find(R"("pvprewards":0)"), std::string::npos);
}

// The season's reward table whole in every language, and clear of the button that pays the reward.
TEST_F(Social, TheRewardTableStaysClearOfItsButtonInEveryLanguage) {
  using platform::Language;
  // One player a language, each on a phone of their own: names are unique on the backend.
  const std::pair<Language, const char*> players[] = {{Language::English, "Ada"},
                                                      {Language::Korean, "Bea"},
                                                      {Language::Japanese, "Cyd"},
                                                      {Language::ChineseSimplified, "Dot"},
                                                      {Language::ChineseTraditional, "Eve"}};
  for (const auto& [language, name] : players) {
    open(name, language);
    // A waiting reward is given first, since the button that might cover the table is shown only
    // when there is something to pay.
    run(std::string(R"(give lobbyData {"pvprewards":500})") + "\nenter " + name +
        "\ntap ranking\nwait 1\ntap rankPage/TabBtn4\nwait 1\n");
    auto* table = at<engine::widgets::Label>("rankPage/myInfo/details");
    engine::Object* button = driver::findPath(driver->game().world(), "rankPage/rewardBtn");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(button, nullptr) << "a reward waits";
    // The table must not escape the button by losing part of its text.
    EXPECT_FALSE(table->textCut()) << name;
    // Both boxes are measured in the table's parent, so that their edges share one set of
    // coordinates and can be compared.
    engine::Object& panel = *table->object().parent();
    const auto text = engine::widgets::widgetBounds(table->object(), panel);
    const auto pay = engine::widgets::widgetBounds(*button, panel);
    // Either measurement can come back empty, so both are checked before they are read.
    ASSERT_TRUE(text && pay);
    EXPECT_TRUE(text->intersected(*pay).empty()) << name;
  }
}

}  // namespace
}  // namespace quelbrine::testing
