/*
 * Follows rubies from a purchase or a spending to the balance shown and the balance the backend
 * stores. A product id turns into rubies, changes to the user record, or both; rubies go to the
 * backend as currency requests, while the user record goes through the save batch. Faults put on
 * the backend client make answers late or failing, to show what the local balance does meanwhile.
 * The last two tests push the counters to the limits of their types.
 */
#include "core/product_grants.h"
#include "core_fixture.h"

namespace quelbrine::testing {
namespace {

// Remembers the product ids of the shop's message, as the hub does.
class ShopListener final : public engine::Component {
 public:
  // Registers the handler under the message name; the core's announcement reaches the listener
  // only through this entry.
  static void describe(engine::ComponentClass<ShopListener> c) { c.message("doInAppSucess", &ShopListener::heard); }
  void heard(engine::Object* product) {
    products.push_back(product ? product->name() : "");
    // The balance is taken while the message is being handled, so it shows whether the rubies were
    // added before the announcement.
    rubiesThen = GameManager::Instance()->RB;
  }
  std::int32_t rubiesThen = 0;
  std::vector<std::string> products;
};

struct Grant {
  std::string id;
  std::int32_t rubies;
  // Tells whether the purchase changes the user record in a way that puts it into the save batch;
  // purchases of rubies alone do not.
  bool queued;
  std::function<bool(const UserData&)> changed;
};

// The values of a new account that the products could change: no vip, 100 gold and 2 idle hours.
bool unchanged(const UserData& u) { return u.vip == 0 && u.gold == 100 && u.maxidlehour == 2; }

// The space and the tab around the second id check the trimming. The starter package adds 10,000
// gold to the opening 100, which gives 10,100, and the last product brings nothing but the
// purchase count.
const Grant kGrants[] = {
    {"quelbrine_ruby1699", 2400, false, unchanged},
    {" quelbrine_ruby8499\t", 15000, true, [](const UserData& u) { return u.vip == 2; }},
    {"quelbrine_ruby4199", 6500, true, [](const UserData& u) { return u.vip == 1; }},
    {"quelbrine_package_starter999", 1200, true, [](const UserData& u) { return u.gold == 10100; }},
    {"quelbrine_package_checkin", 200, true, [](const UserData& u) { return u.enablecheckin == 1; }},
    {"quelbrine_package_buff_1699", 0, true,
     [](const UserData& u) { return u.speedbuff == 1 && u.atkbuff == 1 && u.goldbuff == 1; }},
    {"quelbrine_idlehour_12", 0, true, [](const UserData& u) { return u.maxidlehour == 6; }},
    {"quelbrine_idlehour_24", 0, true, [](const UserData& u) { return u.maxidlehour == 12; }},
    {"quelbrine_luckybag", 0, false, unchanged},
};

class Granted : public CoreTest, public ::testing::WithParamInterface<Grant> {};

TEST_P(Granted, ByItsTrimmedIdCreditedAsRubiesCountedAndWrittenAtOnce) {
  const Grant& grant = GetParam();
  GameManager& core = loggedIn();
  // Lets the first poll write and empty the batch, so that a "userData" found in it later comes
  // from the purchase.
  run->run(1.1);
  const std::int32_t before = core.RB;
  core.ProductConsumed(grant.id, 0);
  EXPECT_EQ(core.RB, before + grant.rubies);
  EXPECT_EQ(core.userData.purchase, 1);
  EXPECT_TRUE(grant.changed(core.userData));
  EXPECT_EQ(core.AllSaveData().contains("userData"), grant.queued);
  // No poll falls due here, so a record stored after this was written by the purchase itself.
  run->settle();
  EXPECT_EQ(storedRubies(), before + grant.rubies);
  EXPECT_EQ(stored("userData").has_value(), grant.queued);
}

INSTANTIATE_TEST_SUITE_P(Core, Granted, ::testing::ValuesIn(kGrants));

TEST_F(CoreTest, AStorePurchaseIsGrantedAndThenAnnouncedWithItsId) {
  GameManager& core = loggedIn();
  run->settle();
  auto& listener = run->world.scene().createRoot("hub").add<ShopListener>();
  // The store was ready when the session started.
  EXPECT_EQ(core.priceList.at("quelbrine_ruby399"), "$3.99");
  // A new account opens with 300 rubies, and this product adds 100.
  core.OnProductConsumed("quelbrine_ruby99");
  EXPECT_EQ(core.RB, 400);
  EXPECT_THAT(listener.products, ::testing::ElementsAre("quelbrine_ruby99"));
  EXPECT_EQ(listener.rubiesThen, 400) << "granted before it is announced";
}

TEST_F(CoreTest, TheAnswerToAnAdditionKeepsASpendingMadeSince) {
  GameManager& core = loggedIn();
  run->settle();
  ASSERT_EQ(core.RB, 300);
  run->client->inject(backend::Call::AddCurrency, backend::Fault::late(0.5));
  core.addRuby(250);
  EXPECT_EQ(core.RB, 550) << "shown at once";
  // The addition is still unanswered here. When its answer comes after 0.5 s it must not bring
  // back 550, the balance from before this spending.
  core.addRuby(-100);
  EXPECT_EQ(core.RB, 450);
  run->run(1);
  EXPECT_EQ(core.RB, 450);
  EXPECT_EQ(storedRubies(), 450);
}

TEST_F(CoreTest, AFailedRubyRequestShowsTheServerAlertAndKeepsTheLocalChange) {
  GameManager& core = loggedIn();
  run->settle();
  run->client->inject(backend::Call::SubtractCurrency, backend::Fault::failing());
  core.addRuby(-30);
  run->settle();
  // The failed request is not taken back locally: 300 - 30 stays at 270, and the alert's yes ends
  // the game.
  EXPECT_EQ(core.RB, 270);
  PopupRecord* alert = run->popups.find("AlertDialog");
  ASSERT_NE(alert, nullptr);
  alert->yes();
  EXPECT_EQ(run->quits, 1);
}

TEST_F(CoreTest, ABalanceReadThatFailedIsAskedAgainUntilTheStoredBalanceShows) {
  GameRun& r = newRun();
  r.client->inject(backend::Call::ReadInventory, backend::Fault::failing(), 2);
  GameManager& core = r.start();
  r.run(2);
  // A missing balance does not hold up the lobby; it shows 0 until a read succeeds. Two reads
  // fail, so the third one, two retry waits later, brings the 300.
  ASSERT_TRUE(core.lobbyReady);
  EXPECT_EQ(core.RB, 0);
  r.run(2 * GameManager::kRetrySeconds);
  EXPECT_EQ(core.RB, 300);  // a new account's rubies
  EXPECT_EQ(storedRubies(), 300);
  EXPECT_EQ(r.popups.find("AlertDialog"), nullptr);
}

TEST(ProductGrants, NoCounterWrapsAtItsStoredWidth) {
  UserData user;
  // Each counter starts so near its limit that the two purchases would pass it: two counts on
  // purchase, 2 on vip and 10,000 on gold. Signed overflow is undefined in C++, so the limit has
  // to be checked without first making the sum.
  user.purchase = INT32_MAX;
  user.vip = INT32_MAX - 1;
  user.gold = INT64_MAX - 5;
  grantProduct("quelbrine_ruby8499", user);
  grantProduct("quelbrine_package_starter999", user);
  EXPECT_EQ(user.purchase, INT32_MAX);
  EXPECT_EQ(user.vip, INT32_MAX);
  EXPECT_EQ(user.gold, INT64_MAX);
}

TEST_F(CoreTest, TheRubyBalanceSaturatesInsteadOfWrapping) {
  GameManager& core = loggedIn();
  run->settle();
  core.RB = INT32_MAX - 10;
  // The sum does not fit even 64 bits, so widening the balance before adding would not be enough.
  core.addRuby(INT64_MAX);
  EXPECT_EQ(core.RB, INT32_MAX);
  core.RB = INT32_MIN + 10;
  core.addRuby(INT64_MIN);
  EXPECT_EQ(core.RB, INT32_MIN);
}

}  // namespace
}  // namespace quelbrine::testing
