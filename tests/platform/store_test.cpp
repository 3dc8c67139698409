/*
 * A purchase goes from the store to the sheet, which receives the offer together with a decision,
 * and the outcome comes back as an event once that decision is confirmed, cancelled or destroyed.
 * The tests keep the decisions and answer them later, so they control the order of offers and
 * answers. A purchase that cannot be offered skips the sheet and fails with its reason.
 */
#include "platform/store.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

// Keeps each offer and its decision, for the test to answer as a player would.
struct RecordingSheet : PurchaseSheet {
  void show(const PurchaseOffer& offer, PurchaseDecision decision) override {
    offers.push_back(offer);
    decisions.push_back(std::move(decision));
  }
  // Both vectors grow together, so offers[i] belongs to decisions[i]. Erasing a decision also
  // destroys it, which counts as an answer.
  std::vector<PurchaseOffer> offers;
  std::vector<PurchaseDecision> decisions;
};

// Member order matters. The subscription comes last, so the counter and vectors its callbacks
// write to exist before connect() and outlive it. The sheet comes first, so decisions left in it
// are destroyed after the store. The callbacks hold this, so a Shop must stay where it was built.
struct Shop {
  Shop() { store.setSheet(&sheet); }
  RecordingSheet sheet;
  LocalStore store{{{"quelbrine_ruby99", "$0.99"}, {"quelbrine_luckybag", "$9.99"}}};
  int ready = 0;
  std::vector<std::string> purchased;
  std::vector<std::pair<std::string, PurchaseFailure>> failed;
  Subscription events = store.connect({
      .ready = [this] { ++ready; },
      .purchased = [this](const std::string& id) { purchased.push_back(id); },
      .failed = [this](const std::string& id, PurchaseFailure why) { failed.emplace_back(id, why); },
  });
};

using Failures = std::vector<std::pair<std::string, PurchaseFailure>>;

TEST(LocalStore, AConfirmedOfferCompletesOnce) {
  Shop shop;
  EXPECT_EQ(shop.ready, 1);
  shop.store.purchase("quelbrine_luckybag");
  ASSERT_EQ(shop.sheet.offers.size(), 1u);
  EXPECT_EQ(shop.sheet.offers[0].productId, "quelbrine_luckybag");
  EXPECT_EQ(shop.sheet.offers[0].price, "$9.99");
  EXPECT_EQ(shop.sheet.offers[0].notice, kNoMoneyNotice);
  EXPECT_TRUE(shop.purchased.empty()) << "nothing completes before the player confirms";
  shop.sheet.decisions[0].confirm();
  // The first answer settles the offer; the repeated confirm and the late cancel add no event.
  shop.sheet.decisions[0].confirm();
  shop.sheet.decisions[0].cancel();
  EXPECT_EQ(shop.purchased, std::vector<std::string>{"quelbrine_luckybag"});
  EXPECT_TRUE(shop.failed.empty());
}

TEST(LocalStore, ACancelledOrAbandonedOfferFails) {
  Shop shop;
  shop.store.purchase("quelbrine_ruby99");
  shop.sheet.decisions[0].cancel();
  shop.sheet.decisions[0].confirm();
  shop.store.purchase("quelbrine_ruby99");
  shop.sheet.decisions.pop_back();  // the sheet went away with its scene
  EXPECT_TRUE(shop.purchased.empty());
  EXPECT_EQ(shop.failed, (Failures{{"quelbrine_ruby99", PurchaseFailure::Cancelled},
                                   {"quelbrine_ruby99", PurchaseFailure::Cancelled}}));
}

TEST(LocalStore, RefusesWhatItCannotOffer) {
  Shop shop;
  shop.store.purchase("quelbrine_starter999");
  shop.store.purchase("quelbrine_ruby99");
  shop.store.purchase("quelbrine_luckybag");  // while the first offer waits
  shop.store.setSheet(nullptr);
  // An offer already shown can still be confirmed after the sheet is taken from the store; just
  // the next purchase fails with NoSheet.
  shop.sheet.decisions[0].confirm();
  shop.store.purchase("quelbrine_ruby99");
  EXPECT_EQ(shop.purchased, std::vector<std::string>{"quelbrine_ruby99"});
  EXPECT_EQ(shop.failed, (Failures{{"quelbrine_starter999", PurchaseFailure::UnknownProduct},
                                   {"quelbrine_luckybag", PurchaseFailure::Busy},
                                   {"quelbrine_ruby99", PurchaseFailure::NoSheet}}));
  EXPECT_EQ(shop.sheet.offers.size(), 1u);
}

TEST(LocalStore, AnOldDecisionCannotAnswerANewerOffer) {
  Shop shop;
  shop.store.purchase("quelbrine_ruby99");
  PurchaseDecision first = std::move(shop.sheet.decisions[0]);
  first.cancel();
  shop.store.purchase("quelbrine_luckybag");
  // The luckybag offer is waiting now, so a decision tied to the store's current offer instead of
  // its own would complete the wrong purchase.
  first.confirm();
  EXPECT_TRUE(shop.purchased.empty());
  shop.sheet.decisions[1].confirm();
  EXPECT_EQ(shop.purchased, std::vector<std::string>{"quelbrine_luckybag"});
}

TEST(LocalStore, ADecisionMayOutliveItsStore) {
  std::optional<PurchaseDecision> left;
  {
    Shop shop;
    shop.store.purchase("quelbrine_ruby99");
    left.emplace(std::move(shop.sheet.decisions[0]));
  }
  // The store and its listeners went with the block above, so the call has nobody to tell; the
  // test passes by returning normally.
  left->confirm();
}

}  // namespace
}  // namespace platform
