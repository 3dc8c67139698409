/*
 * Walks through a first start and a restart of the device services on one temporary folder, from
 * the device id and preferences to sign-in, store, profanity filter and video. The first set of
 * services lives in its own block and is gone before the second is built, so what the second finds
 * again can only have come from the folder.
 */
#include "platform/device_services.h"

#include <gtest/gtest.h>

#include "shipped_resources.h"
#include "temp_folder.h"

namespace platform {
namespace {

TEST(DeviceServices, AFreshDeviceIsUsableFromStartToEnd) {
  TempFolder folder;
  const Settings settings = loadSettings({.dataFolder = folder.path()});
  double now = 0;
  std::string firstId;
  {
    DeviceServices device(settings, shippedResources(), [&now] { return now; });
    firstId = device.deviceId;
    EXPECT_TRUE(device.preferences.firstRun);
    EXPECT_EQ(device.preferences.plain.getString(kPrivateKeyPreference), device.deviceId);

    std::vector<bool> answers;
    const Subscription signedIn = device.signIn.onAnswer([&](bool ok) { answers.push_back(ok); });
    device.signIn.signIn();
    // The list must hold exactly one true, so a second answer to one request would fail here too.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(device.signIn.playerId(), device.deviceId) << "signing in and falling back reach one account";
    EXPECT_EQ(device.preferences.tamperEvident.setString("playerId", device.signIn.playerId()),
              PreferenceChange::Stored);

    ASSERT_EQ(device.store.products().size(), settings.prices.size());
    EXPECT_EQ(device.store.products().front().price, settings.prices.front().price);
    EXPECT_TRUE(device.profanityFilter.containsForbidden("씨발"));
    EXPECT_FALSE(device.profanityFilter.containsForbidden("탐험가"));

    int paid = 0;
    const Subscription paying = device.video.onCompleted([&paid] { ++paid; });
    device.video.load();
    device.video.show();
    // The card has run for exactly its length when it is closed, which is enough to pay without an
    // update in between.
    now += CardVideo::kCardSeconds;
    device.video.close();
    EXPECT_EQ(paid, 1);
  }
  DeviceServices again(loadSettings({.dataFolder = folder.path()}), shippedResources(), [] { return 0.0; });
  EXPECT_FALSE(again.preferences.firstRun);
  EXPECT_EQ(again.deviceId, firstId);
  EXPECT_EQ(again.preferences.tamperEvident.getString("playerId"), firstId);
}

}  // namespace
}  // namespace platform
