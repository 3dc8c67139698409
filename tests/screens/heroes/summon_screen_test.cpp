// The summon screen through the hub's button: each kind in each size, paid and granted with its counter and
// quests, kept when the game quits mid-reveal, and grades that follow the odds the panel shows.
#include "screens/heroes/summon_screen.h"

#include <gmock/gmock.h>

#include <cctype>
#include <cmath>
#include <map>

#include "driver/object_path.h"
#include "screen_drive.h"
#include "stage/game_scene.h"

namespace quelbrine {
namespace {

using testing::ScreenDrive;

class SummonDrive : public ScreenDrive {
 protected:
  screens::DrawPopup& screen() {
    engine::Object* found = driver::findPath(driver->game().world(), "drawPopup");
    EXPECT_NE(found, nullptr);
    return *found->get<screens::DrawPopup>();
  }
  // A summon from the kind's panel, revealed to its end and the result panel closed.
  void summon(const std::string& panel, const std::string& size) {
    run("tap drawPopup/" + panel + "/btns/" + size + "\nuntil shown itemDrawPopup/CloseBtn\nwait 4\n" +
        "tap itemDrawPopup/CloseBtn\n");
  }
  template <typename Map>
  static std::int64_t copies(const Map& records) {
    std::int64_t total = 0;
    for (const auto& [key, record] : records) total += record.have;
    return total;
  }
};

TEST_F(SummonDrive, EachKindInEachSizeIsPaidGrantedCountedAndKept) {
  run("give RB 100000\nenter Marlow\nwait 3\n");
  // The fight beneath stands still: a boss felled meanwhile would drop a piece of gear among those summoned.
  driver::findPath(driver->game().world(), "Game")->get<GameScene>()->setPlaySpeed(0);
  run("tap draw\n");
  std::vector<SummonedItem> raised;
  for (const char* size : {"draw1", "draw10", "draw50", "draw100"}) {
    summon("char", size);
    if (std::string(size) == "draw100") raised = screen().summoned();
    summon("gear", size);
  }
  for (const char* size : {"draw1", "draw10", "draw50"}) summon("relic", size);

  ASSERT_EQ(raised.size(), 50U) << "the summon of 100 brings 50";
  for (const SummonedItem& item : raised) EXPECT_GE(item.grade, 3) << "two grades above level 1's window";
  GameManager& game = core();
  EXPECT_EQ(game.userData.chardraw, 111);
  EXPECT_EQ(game.userData.geardraw, 111);
  EXPECT_EQ(game.userData.treasuredraw, 61);
  EXPECT_EQ(copies(game.charList), 1 + 111) << "the first hero and every summoned one";
  EXPECT_EQ(copies(game.invenList), 111);
  std::int64_t treasures = 0;
  for (const auto& [key, treasure] : game.treasureList) treasures += treasure.h;
  EXPECT_EQ(treasures, 61);
  for (const char* quest : {"7", "12", "8", "13"}) EXPECT_EQ(game.questList[quest].num, 111) << quest;
  for (const char* quest : {"9", "14"}) EXPECT_EQ(game.questList[quest].num, 61) << quest;
  const std::int64_t paid = 2 * (30 + 270 + 1300 + 2600) + 50 + 500 + 2500;
  EXPECT_EQ(game.RB, 100000 - paid);

  restart();
  EXPECT_EQ(core().userData.chardraw, 111);
  EXPECT_EQ(copies(core().charList), 112);
  EXPECT_EQ(copies(core().invenList), 111);
  EXPECT_EQ(core().questList["12"].num, 111);
  EXPECT_EQ(core().RB, 100000 - paid);
}

TEST_F(SummonDrive, EveryItemIsGrantedAndSavedWhenPaidSoAQuitMidRevealLosesNone) {
  run("give RB 1300\nenter Marlow\nwait 3\ntap draw\ntap drawPopup/char/btns/draw50\n");
  ASSERT_TRUE(screen().revealing()) << "half a second into a reveal of 50";
  EXPECT_EQ(core().userData.chardraw, 50);
  EXPECT_EQ(copies(core().charList), 51);
  EXPECT_THAT(stored("userData"), ::testing::HasSubstr("\"chardraw\":50")) << "written with its counter";
  // A press during the reveal is ignored and pays nothing.
  run("tap itemDrawPopup/Child/Btns/draw1\n");
  EXPECT_EQ(core().userData.chardraw, 50);
  restart();
  EXPECT_EQ(core().userData.chardraw, 50);
  EXPECT_EQ(copies(core().charList), 51);
  EXPECT_EQ(core().RB, 0);
}

TEST_F(SummonDrive, BackDuringTheRevealKeepsThePanelAndRevealsEveryItem) {
  run("give RB 1000\nenter Marlow\nwait 3\ntap draw\ntap drawPopup/char/btns/draw10\nkey back\n");
  EXPECT_TRUE(screen().revealing()) << "the panel stays while it reveals";
  run("until shown itemDrawPopup/CloseBtn\nwait 1\n");
  const engine::Object& grid = *screen().drawitemgird;
  ASSERT_EQ(grid.childCount(), 10U) << "all ten paid for are on the panel";
  for (std::size_t i = 0; i < grid.childCount(); ++i) {
    const engine::Object* image = grid.child(i).child("image");
    EXPECT_TRUE(image && image->activeSelf()) << "item " << i << " is revealed";
  }
  run("key back\n");
  EXPECT_FALSE(screen().itemDrawPopup->activeSelf()) << "once revealed, Back closes it";
}

TEST_F(SummonDrive, TreasuresAnEmptyBagCannotSupplyAreNotPaidFor) {
  // Every treasure at its top level but "28", which three more copies can still raise (20 − 17).
  std::string treasures = "{";
  for (int key = 1; key <= 27; ++key) treasures += "\"" + std::to_string(key) + "\":{\"lv\":30,\"h\":0},";
  treasures += "\"28\":{\"lv\":0,\"h\":17}}";
  run("give RB 1000\ngive treasureList " + treasures + "\nenter Marlow\nwait 3\ntap draw\n");
  summon("relic", "draw10");
  EXPECT_EQ(screen().summoned().size(), 3U);
  EXPECT_EQ(core().treasureList["28"].h, 20);
  EXPECT_EQ(core().RB, 1000 - 3 * 50) << "three of the ten, at 50 each";
  EXPECT_EQ(core().userData.treasuredraw, 3);
  run("tap drawPopup/relic/btns/draw1\n");
  EXPECT_EQ(core().RB, 850) << "an empty bag: nothing summoned, nothing paid";
  EXPECT_EQ(run("text toast/text\n"), "Every treasure is complete.\n");
}

// A float in a text is a plain decimal of at most 7 significant digits: 12.924999f reads "12.925".
TEST(PlainFloat, WritesAtMostSevenSignificantDigits) {
  for (auto [value, text] : {std::pair{12.924999F, "12.925"},
                             {12.925001F, "12.925"},
                             {0.02F, "0.02"},
                             {50.93F, "50.93"},
                             {0.375F, "0.375"},
                             {150.0F, "150"},
                             {1234567.8F, "1234568"},
                             {0.0F, "0"},
                             {-2.5F, "-2.5"}})
    EXPECT_EQ(plainFloat(value), text) << value;
}

// Each chance of the odds panel is the summon table's float, written in at most 7 significant digits.
TEST_F(SummonDrive, TheOddsPanelWritesEachChanceAsTheTableGivesIt) {
  run("enter Marlow\nwait 3\ntap draw\ntap drawPopup/gear/rateBtn\n");
  const auto rate = [this](int row) { return core().tables.DrawExcels.at(std::to_string(row)).rate; };
  float left = 100;
  for (int r = 7; r >= 2; --r) left -= rate(r);
  const auto check = [this](const std::string& row, float chance) {
    std::string text = run("text rategrid/" + row + "/rate\n");
    ASSERT_TRUE(text.ends_with("%\n")) << text;
    text.resize(text.size() - 2);
    // Rounded to the 7th significant digit, no further.
    const double unit = std::pow(10.0, std::floor(std::log10(static_cast<double>(chance))) - 6);
    EXPECT_NEAR(std::stod(text), chance, unit / 2) << row;
    std::string digits;
    for (char c : text)
      if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    EXPECT_LE(digits.substr(digits.find_first_not_of('0')).size(), 7U) << text;
  };
  check("00_weapon", left * 0.25F);
  check("06_armor", rate(7) * 0.25F);
  run("tap RatePopup/CloseBtn\ntap drawPopup/char/rateBtn\n");
  float sum = 0;
  for (int r = 12; r >= 1; --r) sum += rate(r);
  check("00", 100 - sum + rate(1));
  check("11", rate(12));
}

// The hub offers heroes, gear and treasures; the defense scene also houses and towers, its five panels in a row
// that scrolls sideways to the last one.
TEST_F(SummonDrive, TheDefenseSceneAlsoSummonsHousesAndTowers) {
  run("give RB 1000\nenter Marlow\nwait 3\ntap draw\n");
  for (const char* kind : {"house", "tower"})
    EXPECT_EQ(driver::findPath(driver->game().world(), std::string("drawPopup/") + kind), nullptr) << "hidden";
  run("tap drawPopup/CloseBtn\nwait 1\ntap defense\nuntil scene Defense\nwait 2\ntap autoToggleBtn\n"
      "tap DownBtn/draw\nwait 1\n");
  EXPECT_EQ(run("text drawPopup/tower/title\n"), "Tower Summon Lv 0\n");
  EXPECT_EQ(run("text drawPopup/tower/hp/text\n"), "0/300\n");
  const std::int64_t rubies = core().RB;
  summon("tower", "draw10");
  EXPECT_EQ(core().userData.towerdraw, 10);
  EXPECT_EQ(copies(core().towerList), 10);
  EXPECT_EQ(core().RB, rubies - 270);
  EXPECT_EQ(run("text drawPopup/tower/hp/text\n"), "10/300\n") << "the bar follows once the reveal ends";
  summon("house", "draw1");
  EXPECT_EQ(core().userData.housedraw, 1);
  EXPECT_EQ(core().RB, rubies - 300);
}

TEST_F(SummonDrive, ABalanceOneRubyShortOpensTheQuestionAndPaysNothing) {
  run("give RB 29\nenter Marlow\nwait 3\ntap draw\ntap drawPopup/char/btns/draw1\n");
  EXPECT_NE(run("tree Dialog\n"), "");
  EXPECT_EQ(core().userData.chardraw, 0);
  run("tap Dialog/NoBtn\n");
  EXPECT_EQ(core().RB, 29);
}

TEST_F(SummonDrive, OverManyDrawsTheGradesFollowTheOddsThePanelShows) {
  // Level 20, the hero cap, keeps the window the same over every summon.
  run("give RB 30000\ngive userData {\"chardraw\":60000}\nenter Marlow\nwait 3\ntap draw\n"
      "tap drawPopup/char/rateBtn\n");
  std::map<int, double> shown;
  for (int grade = 20; grade <= 31; ++grade) {
    std::string text = run("text rategrid/" + std::to_string(grade - 1) + "/rate\n");
    shown[grade] = std::stod(text.substr(0, text.find('%')));
  }
  run("tap RatePopup/CloseBtn\n");
  std::map<int, int> drawn;
  int total = 0;
  run("tap drawPopup/char/btns/draw50\nuntil shown itemDrawPopup/CloseBtn\n");
  for (int i = 0; i < 20; ++i) {
    for (const SummonedItem& item : screen().summoned()) ++drawn[item.grade];
    total += static_cast<int>(screen().summoned().size());
    if (i < 19) run("wait 3\ntap itemDrawPopup/Child/Btns/draw50\nuntil shown itemDrawPopup/CloseBtn\n");
  }
  ASSERT_EQ(total, 1000);
  // Pearson's chi-square over the grades expected at least five times, the rarer ones pooled.
  double chi = 0, pooledShown = 0;
  int pooledDrawn = 0, bins = 0;
  for (const auto& [grade, percent] : shown) {
    const double expected = total * percent / 100;
    if (expected < 5) {
      pooledShown += expected;
      pooledDrawn += drawn[grade];
      continue;
    }
    chi += std::pow(drawn[grade] - expected, 2) / expected;
    ++bins;
  }
  chi += std::pow(pooledDrawn - pooledShown, 2) / pooledShown;
  EXPECT_EQ(bins, 7) << "grades 20 to 26, and the rarer five pooled";
  EXPECT_LT(chi, 24.32) << "seven degrees of freedom, p = 0.001";
  for (const auto& [grade, count] : drawn) EXPECT_TRUE(shown.contains(grade)) << grade << " is outside the panel";
}

}  // namespace
}  // namespace quelbrine
