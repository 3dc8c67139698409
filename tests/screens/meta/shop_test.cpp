// The shop in the running game: every product pays what its row says, once; gold for rubies, videos and the
// lucky arrows.
#include <string>

#include "hub_driver.h"

namespace quelbrine::testing {
namespace {

// Buys from each tab of the shop and checks the payment in the stored records rather than on the
// screen alone. buy() measures a purchase as the difference in rubies before and after it, so
// purchases can follow one another in one test. has() looks for goods other than rubies in a
// record's text. Records given before the player enters set up the rarer cases, such as a hero
// already owned.
class ShopScreen : public HubDriver {
 protected:
  std::int64_t rubies() { return std::stoll(stored("RB")); }
  // Buys the product of a store row through the store's sheet and returns the rubies it brought.
  std::int64_t buy(const std::string& tab, const std::string& product) {
    // Taken before the purchase and subtracted after it: a pack of 500 bought at 400 rubies yields
    // 900 - 400 = 500, whatever was bought earlier.
    const std::int64_t before = rubies();
    run("tap shopPopup/" + tab + "\ntap shopPopup/" + product + "/buy\ntap PurchaseSheet/BuyBtn\nwait 2\n");
    return rubies() - before;
  }
  // A plain text search in the record, so a part that spans several fields matches only if they
  // are stored side by side in that order.
  bool has(const std::string& record, const std::string& part) {
    return stored(record).find(part) != std::string::npos;
  }
};

TEST_F(ShopScreen, EveryProductPaysWhatItsRowSaysOnce) {
  open();
  run("enter Marlow\ntap shop\n");
  const std::pair<const char*, std::int64_t> packs[] = {{"quelbrine_ruby99", 100},    {"quelbrine_ruby399", 500},
                                                        {"quelbrine_ruby899", 1100},  {"quelbrine_ruby1699", 2400},
                                                        {"quelbrine_ruby4199", 6500}, {"quelbrine_ruby8499", 15000}};
  for (const auto& [product, paid] : packs) EXPECT_EQ(buy("TabBtn1", product), paid) << product;
  // The two packs add up: 1 + 2 = 3.
  EXPECT_TRUE(has("userData", R"("vip":3)")) << "one lucky arrow with the 4199 pack, two with the 8499";

  EXPECT_EQ(buy("TabBtn2", "quelbrine_package_starter999"), 1200);
  EXPECT_TRUE(has("userData", R"("gold":)"));
  EXPECT_EQ(buy("TabBtn2", "quelbrine_package_checkin"), 200);
  // Pays no rubies but switches on all three buffs at once. That is why the speed package is also
  // gone from the list at the end, though it was never bought by itself.
  EXPECT_EQ(buy("TabBtn2", "quelbrine_package_buff_1699"), 0);
  EXPECT_TRUE(has("userData", R"("speedbuff":1,"atkbuff":1,"goldbuff":1)"));
  EXPECT_TRUE(has("userData", R"("enablecheckin":1)"));
  EXPECT_EQ(buy("TabBtn2", "quelbrine_package_char"), 1000);
  EXPECT_TRUE(has("charList", R"("16":{"have":1)")) << "the hero above the highest owned, from 16";
  EXPECT_EQ(buy("TabBtn2", "quelbrine_idlehour_12"), 0);
  // The stored value is 6 after the first package and 12 after the second, not the 12 and 24 in
  // the products' names.
  EXPECT_TRUE(has("userData", R"("maxidlehour":6)"));
  EXPECT_EQ(buy("TabBtn2", "quelbrine_idlehour_24"), 0);
  EXPECT_TRUE(has("userData", R"("maxidlehour":12)"));
  // The bag's payment is not a fixed number, so only its bounds are checked, both of them
  // included.
  const std::int64_t bag = buy("TabBtn2", "quelbrine_luckybag");
  EXPECT_GE(bag, 5000);
  EXPECT_LE(bag, 7000);
  // Owned packages leave the list.
  for (const char* owned : {"quelbrine_package_checkin", "quelbrine_package_speed", "quelbrine_package_buff_1699"})
    EXPECT_EQ(driver::findPath(driver->game().world(), std::string("shopPopup/") + owned), nullptr) << owned;
}

TEST_F(ShopScreen, TheBuffsBoughtOneByOneLeaveTheAllBuffPackOnOfferUntilTheLast) {
  open();
  run("enter Marlow\ntap shop\n");
  EXPECT_EQ(buy("TabBtn2", "quelbrine_package_speed"), 500);
  EXPECT_EQ(buy("TabBtn2", "quelbrine_package_attack"), 500);
  // Two of three buffs are owned, so the pack still has something to give; the gold buff below
  // completes the set and removes it.
  EXPECT_NE(driver::findPath(driver->game().world(), "shopPopup/quelbrine_package_buff_1699"), nullptr);
  EXPECT_EQ(buy("TabBtn2", "quelbrine_package_gold"), 500);
  EXPECT_EQ(driver::findPath(driver->game().world(), "shopPopup/quelbrine_package_buff_1699"), nullptr);
}

TEST_F(ShopScreen, TheHeroPackageOffersHero32AtMostAndThenAddsACopy) {
  open();
  // Hero 32 is the highest owned, and the package goes no higher, so the purchase raises its
  // copies from 1 to 2 instead of adding a hero 33.
  run(R"(give charList {"1":{"have":1},"32":{"have":1}})");
  run("enter Marlow\ntap shop\ntap shopPopup/TabBtn2\n");
  EXPECT_NE(run("text shopPopup/quelbrine_package_char/text").find("Grade"), std::string::npos);
  EXPECT_EQ(buy("TabBtn2", "quelbrine_package_char"), 1000);
  EXPECT_TRUE(has("charList", R"("32":{"have":2)"));
}

TEST_F(ShopScreen, GoldRowsVideosAndLuckyArrowsPayTheirRubiesWorth) {
  open();
  run(R"(give userData {"vip":10})");
  run("enter Marlow\ntap shop\ntap shopPopup/TabBtn3\n");
  // Row 2 shows 960 × 10 = 9,600.
  EXPECT_EQ(run("text shopPopup/gold2/num"), "9,600\n") << "stage 1 and hero 1: 960 a row, ten times in row 2";
  run("tap shopPopup/gold1/buy\nwait 1\n");
  EXPECT_EQ(rubies(), 200) << "the first row costs 100 rubies";
  // The 200 rubies left do not cover the third row, so the question appears and nothing is taken.
  run("tap shopPopup/gold3/buy\nwait 1\n");
  EXPECT_EQ(run("text Dialog/text"), "Not enough rubies. Buy some?\n");
  run("tap Dialog/NoBtn\n");
  EXPECT_EQ(rubies(), 200);

  // The video needs its time before the sheet is closed; the reward is 10 rubies, 200 + 10 = 210.
  run("tap shopPopup/TabBtn4\ntap shopPopup/videoBtn\nwait 6\ntap VideoSheet/NoBtn\nwait 1\n");
  EXPECT_EQ(rubies(), 210);
  EXPECT_EQ(run("text shopPopup/videonum"), "1\n");

  // One press trades in all ten arrows for 15,000 rubies: 210 + 15,000 = 15,210. The next press
  // finds none left and must change nothing.
  run("tap shopPopup/vipBtn\nwait 1\n");
  EXPECT_EQ(rubies(), 15210);
  EXPECT_EQ(run("text shopPopup/vipgridHolder/title"), "Lucky arrows (0/10)\n");
  run("tap shopPopup/vipBtn\nwait 1\n");
  EXPECT_EQ(run("text toast/text"), "Not enough arrows.\n");
  EXPECT_EQ(rubies(), 15210);
}

}  // namespace
}  // namespace quelbrine::testing
