// Two players' games, each a process of its own on its own device, meet through one quelbrine-server: the parts
// of tests/together, which scripts/together plays for their pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "backend/hosting/server_process.h"
#include "backend/temp_dir.h"

namespace backend::testing {
namespace {

using ::testing::HasSubstr;

const std::string kSecret = "secret-of-the-two-players-test";

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

class TwoPlayers : public ::testing::Test {
 protected:
  // Plays a part of tests/together in the real game on `player`'s own device; what it prints.
  std::string play(const std::string& player, const std::string& part) {
    const std::filesystem::path script = dir / (part + ".drive"), output = dir / (part + ".out");
    const std::string text =
        readFile(std::filesystem::path(QUELBRINE_SOURCE_DIR) / "tests/together" / script.filename());
    std::ofstream(script) << std::regex_replace(text, std::regex("\\{out\\}"), dir.path().string());
    // The GL driver's own allocations read as leaks once SDL has unloaded it; the game's are checked in its own
    // tests.
    const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" QUELBRINE_SECRET=" + kSecret + " " +
                                QUELBRINE_DRIVER + " --data " + (dir / player).string() + " --backend " + url() + " " +
                                script.string() + " > " + output.string() + " 2> " + output.string() + ".err";
    EXPECT_EQ(std::system(command.c_str()), 0) << part << ": " << readFile(output.string() + ".err");
    return readFile(output);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

  TempDir dir;
  int port = freePort();
  ServerProcess server{{"--listen", "127.0.0.1:" + std::to_string(port), "--db", (dir / "server.sqlite").string()},
                       {{"QUELBRINE_SECRET", kSecret}},
                       dir / "server.log"};
};

// A duel's result and the score it posts agree: a win adds 5 to a first score of 0, a loss leaves it.
void expectDuelScored(const std::string& result, const std::string& stored) {
  const std::string win = "[00FF00]You Win", loss = "[FF0000]You Lost";
  ASSERT_TRUE(result == win || result == loss) << result;
  EXPECT_EQ(stored, result == win ? "5" : "0");
}

// The lines a part printed.
std::vector<std::string> linesOf(const std::string& printed) {
  std::vector<std::string> lines;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(TwoPlayers, BefriendChatRaidAndDuelThroughOneServer) {
  ASSERT_TRUE(server.healthyWithin(url(), 10));
  EXPECT_EQ(play("corvin", "1-corvin-ashore"), "Corvin\n");

  // Ysolde finds Corvin by name, raids beside his hero 7 under his name, and duels a copy of it.
  const std::vector<std::string> ysolde = linesOf(play("ysolde", "2-ysolde-meets"));
  ASSERT_EQ(ysolde.size(), 5u);
  EXPECT_EQ(ysolde[0], "Corvin");  // the friend's row
  EXPECT_EQ(ysolde[1], "Corvin");  // the name over the friend's hero in the raid
  EXPECT_EQ(ysolde[2], "Corvin");  // the duel's opponent
  expectDuelScored(ysolde[3], ysolde[4]);

  // Corvin, started again, sees her line and her as his friend, raids beside her hero 12 and duels it.
  const std::string corvin = play("corvin", "3-corvin-answers");
  EXPECT_THAT(corvin, HasSubstr("<Ysolde> [ffffff]Ahoy from the other wreck!"));
  const std::vector<std::string> lines = linesOf(corvin);
  ASSERT_GE(lines.size(), 5u);
  const auto last = lines.end() - 5;
  EXPECT_EQ(last[0], "Ysolde");
  EXPECT_EQ(last[1], "Ysolde");
  EXPECT_EQ(last[2], "Ysolde");
  expectDuelScored(last[3], last[4]);
}

}  // namespace
}  // namespace backend::testing
