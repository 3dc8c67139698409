#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "backend/hosting.h"
#include "backend/hosting/served.h"
#include "backend/temp_dir.h"

namespace backend::testing {
namespace {

using ::testing::HasSubstr;

const std::string kSecret = "secret-of-the-two-players-test";

// Plays a script in the real game on its own device folder, against the service at `url`; what it prints.
std::string play(const std::filesystem::path& device, const std::string& url, const std::string& script) {
  const std::filesystem::path scriptFile = device.string() + ".txt", output = device.string() + ".out";
  std::ofstream(scriptFile) << script;
  // The GL driver's own allocations read as leaks once SDL has unloaded it; the game's are checked in its own tests.
  const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" QUELBRINE_SECRET=" + kSecret + " " +
                              QUELBRINE_DRIVER + " --data " + device.string() + " --backend " + url + " " +
                              scriptFile.string() + " > " + output.string() + " 2> " + output.string() + ".err";
  EXPECT_EQ(std::system(command.c_str()), 0) << script;
  std::ifstream in(output);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(TwoPlayers, BefriendAndChatThroughTheHostedService) {
  TempDir dir;
  SystemClock clock;
  BackendSettings settings;
  settings.developerSecret = kSecret;
  Served served(std::move(openHostedStore((dir / "server.sqlite").string(), settings, clock, 2).value()));
  const auto corvin = dir / "corvin", ysolde = dir / "ysolde";

  EXPECT_EQ(play(corvin, served.url(), "enter Corvin\ntext playerName\n"), "Corvin\n");
  const std::string added =
      play(ysolde, served.url(),
           "enter Ysolde\n"
           "tap friends\nwait 2\ntap FriendsAdd/input\ntype Corvin\ntap FriendsAdd/addBtn\nwait 3\n"
           "text FriendsAdd/name\nkey back\n"
           "tap chat\nwait 2\ntap chatPopup/input\ntype Ahoy from the other wreck!\n"
           "tap chatPopup/sendBtn\nwait 3\n");
  EXPECT_EQ(added, "Corvin\n");
  // The other process, started again on its own device, sees the line and the friend who added it.
  const std::string seen = play(corvin, served.url(),
                                "enter Corvin\nwait 6\ntap chat\nwait 3\ntree chatPopup/table\nkey back\n"
                                "tap friends\nwait 3\ntext FriendsAdd/name\n");
  EXPECT_THAT(seen, HasSubstr("<Ysolde> [ffffff]Ahoy from the other wreck!"));
  EXPECT_THAT(seen, ::testing::EndsWith("Ysolde\n"));
}

}  // namespace
}  // namespace backend::testing
