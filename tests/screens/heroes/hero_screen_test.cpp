// The hero screen through the hub's button, tapped where a player taps: levels bought for gold and held rubies,
// a promotion, a merge and a choice, committed when the screen closes and kept across a restart.
#include "screens/heroes/hero_screen.h"

#include <gmock/gmock.h>

#include "core/progression.h"
#include "driver/object_path.h"
#include "engine/widgets/sprite.h"
#include "screen_drive.h"

namespace quelbrine {
namespace {

using testing::ScreenDrive;

constexpr const char* kRichHeroes = R"(give RB 5000
give userData {"gold":100000}
give charList {"1":{"have":7,"kill":1100},"2":{"have":1}}
enter Marlow
wait 3
tap character
)";

TEST_F(ScreenDrive, EveryStatIsBoughtTheHeroPromotedMergedAndChosenAndItAllSurvivesARestart) {
  run(kRichHeroes);
  holdTheFight();
  const std::int64_t gold = core().userData.gold;
  for (const char* stat : {"atk", "hp", "def", "crt", "crtpwr", "skillpwr", "pierce", "avoid", "aspd", "mspd"})
    run(std::string("tap characterPopup/upgradeG/") + stat + "/up\n");
  // Kill level 5 (1,100 kills) opens the first star, 30 × 1 + 20 rubies for hero row 1.
  run("tap characterPopup/nextBtn\ntap characterPopup/heroG/1/mergeBtn\ntap characterPopup/heroG/2/SelectBtn\n");
  const CharData& hero = core().charList["1"];
  for (std::int32_t level : {hero.atk, hero.hp, hero.def, hero.crt, hero.crtpwr, hero.skillpwr, hero.pierce, hero.avoid,
                             hero.aspd, hero.mspd})
    EXPECT_EQ(level, 1);
  EXPECT_EQ(hero.l, 1);
  EXPECT_EQ(core().userData.gold, gold - 8) << "hero 1 at level 0 costs 1 gold a stat";
  EXPECT_EQ(core().RB, 5000 - 50) << "the two speed levels are held until the screen closes";

  run("tap characterPopup/CloseBtn\nwait 1\n");
  EXPECT_EQ(core().RB, 5000 - 50 - 2);
  EXPECT_EQ(stored("stat"), "32000\n") << "hero 2, all levels 0: 2 × 8 terms × 2000";
  EXPECT_EQ(fighter().charidx, "2") << "the hero chosen is the one that fights";
  EXPECT_DOUBLE_EQ(fighter().stats.MaxHealth, core().tables.CharExcels.at("2").hp);

  restart();
  EXPECT_EQ(core().userData.hero, "2");
  EXPECT_EQ(core().charList["1"].have, 2) << "7 copies merged: 2 stay";
  EXPECT_EQ(core().charList["2"].have, 2) << "and one more of hero 2";
  EXPECT_EQ(core().charList["1"].mspd, 1);
  EXPECT_EQ(core().charList["1"].l, 1);
  EXPECT_GE(core().userData.gold, gold - 8) << "kept, and what the stage paid since";
  EXPECT_EQ(core().RB, 5000 - 52);
}

TEST_F(ScreenDrive, AStoredHeroThatNoTableHoldsIsShownPricedAndCommittedAsTheFirstHero) {
  run("give userData {\"hero\":\"99\",\"gold\":1000}\nenter Marlow\nwait 3\ntap character\n");
  holdTheFight();
  EXPECT_EQ(run("text characterPopup/heroG/1/SelectBtn/text\n"), "In use\n");
  const std::int64_t gold = core().userData.gold;
  run("tap characterPopup/upgradeG/atk/up\ntap characterPopup/CloseBtn\nwait 1\n");
  EXPECT_EQ(core().userData.gold, gold - 1) << "hero 1 at level 0 costs 1 gold a stat";
  EXPECT_EQ(core().charList["1"].atk, 1);
  EXPECT_NE(stored("stat"), "") << "its power is posted";
  EXPECT_EQ(fighter().charidx, "1");
  EXPECT_EQ(core().userData.hero, "99") << "nothing was chosen";
}

// The rows show each value as the hero grows it: treasure on the table value, then levels and promotion, then the
// worn gear; a critical chance past 100 % shows 100 % and is fully upgraded at any level.
TEST_F(ScreenDrive, TheStatRowsShowTheTreasuredLevelledPromotedAndGearedValues) {
  run(R"(give charList {"1":{"have":1,"atk":10,"l":1,"def":3,"crt":190}}
give treasureList {"2":{"lv":2,"h":0},"5":{"lv":20,"h":0}}
give invenList {"weapon_1_1":{"f":"weapon_1_1","have":1,"rank":1,"l":5},"shield_1_1":{"f":"shield_1_1","have":1,"rank":1,"l":0}}
give userData {"wkey":"weapon_1_1","skey":"shield_1_1"}
enter Marlow
wait 3
tap character
)");
  // Attack 1.72 + 10 % (treasure 2 at level 2), × 2 (one star), × 1.4 (level 10), + 30 % × 1.2 (the weapon at 5).
  EXPECT_EQ(run("text characterPopup/upgradeG/atk/des\n"), "7.2\n");
  // Defence 0.05 × 1.12 (level 3), + 10 % of it (the shield at level 0).
  EXPECT_EQ(run("text characterPopup/upgradeG/def/des\n"), "6.16%\n");
  // Critical 0.08 + 60 % (treasure 5 at level 20), × 8.6 (level 190) = 1.1: past 1.0.
  EXPECT_EQ(run("text characterPopup/upgradeG/crt/des\n"), "100%\n");
  EXPECT_EQ(run("text characterPopup/upgradeG/crt/icon/Lv\n"), "Lv. Max\n");
  const std::int32_t level = core().charList["1"].crt;
  run("tap characterPopup/upgradeG/crt/up\n");
  EXPECT_EQ(core().charList["1"].crt, level) << "no more can be bought";
}

TEST_F(ScreenDrive, AStatAtLevel200OffersNothingForSale) {
  run("give charList {\"1\":{\"have\":1,\"hp\":200,\"atk\":199}}\nenter Marlow\nwait 3\ntap character\n");
  holdTheFight();
  EXPECT_EQ(run("text characterPopup/upgradeG/hp/icon/Lv\n"), "Lv. Max\n");
  EXPECT_EQ(run("text characterPopup/upgradeG/atk/icon/Lv\n"), "Lv. 199\n");
  const auto shown = [this](const std::string& path) {
    engine::Object* part = driver::findPath(driver->game().world(), "characterPopup/upgradeG/" + path);
    return part && part->activeInHierarchy();
  };
  EXPECT_FALSE(shown("hp/up/num")) << "no price stays on the button";
  EXPECT_FALSE(shown("hp/up/gold"));
  EXPECT_TRUE(shown("atk/up/num"));
  EXPECT_TRUE(shown("atk/up/gold"));
  const std::int64_t gold = core().userData.gold;
  run("tap characterPopup/upgradeG/hp/up\n");
  EXPECT_EQ(core().charList["1"].hp, 200);
  EXPECT_EQ(core().userData.gold, gold);
}

// The helmet switch bares the head of the figure and of the fighting hero at once; the hero chosen becomes the
// player's avatar, the portrait the rankings show.
TEST_F(ScreenDrive, TheHelmetSwitchAndTheChosenHeroReachTheFighterAndTheRankings) {
  run(R"(give charList {"1":{"have":1},"2":{"have":1}}
give invenList {"helmet_1_1":{"f":"helmet_1_1","have":1,"rank":1,"l":0}}
give userData {"hkey":"helmet_1_1"}
enter Marlow
wait 3
tap character
)");
  const auto helmet = [](engine::skeleton::SkeletonAnimation& figure) {
    return figure.skeleton().slot("helmet")->attachment();
  };
  auto& preview =
      *driver::findPath(driver->game().world(), "characterPopup")->get<screens::CharacterPopup>()->skeletonHero;
  EXPECT_EQ(helmet(preview), "helmet_1_1");
  run("tap characterPopup/hideHelmet\n");
  EXPECT_EQ(core().userData.hidehelmet, 1);
  EXPECT_EQ(helmet(preview), "helmet_0_0");
  EXPECT_EQ(helmet(*fighter().skeletonHero()), "helmet_0_0") << "before the screen closes";
  run("tap characterPopup/heroG/2/SelectBtn\ntap characterPopup/CloseBtn\nwait 1\n");
  EXPECT_EQ(helmet(*fighter().skeletonHero()), "helmet_0_0") << "the new hero too";
  EXPECT_THAT(stored("userData"), ::testing::HasSubstr("\"hidehelmet\":1"));
  run("tap ranking\nwait 2\n");
  EXPECT_EQ(driver::findPath(driver->game().world(), "rankPage/scroll1/grid")
                ->child(0)
                .find("detail")
                ->get<engine::widgets::Sprite>()
                ->spriteName(),
            "profile2_icon");
}

TEST_F(ScreenDrive, AHeldUpgradeButtonGoesOnBuying) {
  run(kRichHeroes);
  holdTheFight();
  const std::int64_t gold = core().userData.gold;
  run("hold characterPopup/upgradeG/hp/up 3\n");
  const std::int32_t bought = core().charList["1"].hp;
  EXPECT_GE(bought, 4) << "one level a repeat while it is held";
  std::int64_t paid = 0;
  for (std::int32_t level = 0; level < bought; ++level) paid += upgradePrice(HeroStat::hp, level, 1).amount;
  EXPECT_EQ(core().userData.gold, gold - paid) << "each level at its own price";
}

TEST_F(ScreenDrive, HeldRubiesAreChargedWhenTheGameQuitsWithTheScreenOpen) {
  run(kRichHeroes);
  run("tap characterPopup/upgradeG/aspd/up\ntap characterPopup/upgradeG/mspd/up\n");
  EXPECT_EQ(core().RB, 5000);
  restart();
  EXPECT_EQ(core().RB, 4998);
  EXPECT_EQ(core().charList["1"].aspd, 1);
}

TEST_F(ScreenDrive, HeldRubiesAreChargedBeforeTheShopIsOffered) {
  run(R"(give RB 30
give charList {"1":{"have":1,"kill":1100}}
enter Marlow
wait 3
tap character
tap characterPopup/upgradeG/aspd/up
)");
  EXPECT_EQ(core().RB, 30);
  // 29 rubies left to spend, the star costs 50: the question about the shop comes, and what was held is paid.
  run("tap characterPopup/nextBtn\n");
  EXPECT_EQ(core().RB, 29);
  EXPECT_NE(run("tree Dialog\n"), "");
  run("tap Dialog/NoBtn\ntap characterPopup/CloseBtn\nwait 1\n");
  EXPECT_EQ(core().RB, 29) << "charged once";
  EXPECT_EQ(stored("RB"), "29\n");
}

}  // namespace
}  // namespace quelbrine
