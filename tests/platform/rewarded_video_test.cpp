/*
 * Checks when a video card can be shown, when it pays and what its listeners hear as it closes. A
 * small struct holds the clock, the card and the records of both listeners, so the tests move time
 * by hand and never wait. A showing goes through load, show, any updates and close, and each one
 * needs a load of its own.
 */
#include "platform/rewarded_video.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// The lambdas keep a pointer to this struct, so it must stay where it was built. The subscriptions
// are declared last and so end before the card and the records they write to.
struct Watch {
  double now = 100;
  CardVideo video{[this] { return now; }};
  int paid = 0;
  std::vector<bool> closed;
  Subscription onPaid = video.onCompleted([this] { ++paid; });
  Subscription onClosed = video.onClosed([this](bool completed) { closed.push_back(completed); });
};

// The card takes five seconds: 4.999 pays nothing, while 5 pays even if no update came before the
// close. A clock that goes back earns nothing.
TEST(CardVideo, PaysOnlyWhenWatchedToTheEnd) {
  const struct {
    const char* name;
    std::vector<double> updatesAt;  // seconds after the card was shown
    double closedAt;
    int paid;
  } cases[] = {
      {"closed at once", {}, 0, 0},
      {"closed just early", {1, 4.999}, 4.999, 0},
      {"watched, then closed", {2, 5, 5.5, 9}, 10, 1},
      {"closed after its time without updates", {}, 5, 1},
      {"the clock went back", {-50}, -40, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Watch watch;
    watch.video.load();
    const double start = watch.now;
    ASSERT_TRUE(watch.video.show());
    for (const double at : c.updatesAt) {
      watch.now = start + at;
      watch.video.update();
    }
    watch.now = start + c.closedAt;
    watch.video.close();
    EXPECT_EQ(watch.paid, c.paid);
    EXPECT_EQ(watch.closed, std::vector<bool>{c.paid == 1});
    // Nothing more is paid once the card is down.
    watch.now += 100;
    watch.video.update();
    watch.video.close();
    EXPECT_EQ(watch.paid, c.paid);
  }
}

TEST(CardVideo, ShowsOnlyWhatWasLoaded) {
  Watch watch;
  EXPECT_FALSE(watch.video.ready());
  EXPECT_FALSE(watch.video.show());
  watch.video.load();
  EXPECT_TRUE(watch.video.ready());
  ASSERT_TRUE(watch.video.show());
  EXPECT_FALSE(watch.video.ready());
  EXPECT_FALSE(watch.video.show()) << "a card is up already";
  watch.now += 2;
  EXPECT_DOUBLE_EQ(watch.video.remainingSeconds(), 3);
  watch.now += 3;
  watch.video.close();
  EXPECT_FALSE(watch.video.show()) << "a shown card is used up";
  watch.video.load();
  EXPECT_TRUE(watch.video.show());
  watch.now += 5;
  watch.video.close();
  // Two showings reached five seconds, 2 + 3 and then 5, and the refused calls to show add no
  // payment.
  EXPECT_EQ(watch.paid, 2);
}

TEST(CardVideo, AnEndedSubscriptionHearsNothing) {
  Watch watch;
  watch.onPaid.cancel();
  watch.video.load();
  watch.video.show();
  watch.now += 5;
  watch.video.close();
  EXPECT_EQ(watch.paid, 0);
  EXPECT_EQ(watch.closed, std::vector<bool>{true});
}

}  // namespace
}  // namespace platform
