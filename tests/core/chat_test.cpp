/*
 * Posts chat lines through the game and reads the result back through a second session of the same
 * account, so that the checks see what the backend stored and not what the game remembers. A
 * settle lets the worker finish and delivers its answers in one frame, so a post, being a chain of
 * calls, is followed by several. The key of a line is a tick count, and tests place lines in time
 * with the manual clock.
 */
#include "core/chat_lines.h"
#include "core_fixture.h"

namespace quelbrine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;
using ::testing::UnorderedElementsAreArray;

constexpr std::string_view kPrefix = "title.quelbrine.";

class ChatTest : public CoreTest {
 protected:
  // A failed read gives an empty list, the same as an account without tags.
  std::vector<std::string> tags() {
    Session me = session();
    auto read = me.ask<std::vector<std::string>>([&](auto answer) { me.client->readTags(answer); });
    std::vector<std::string> names;
    for (const std::string& tag : read.value_or(std::vector<std::string>{}))
      names.emplace_back(withoutPrefix(tag, kPrefix));
    return names;
  }
  void addTag(const std::string& tag) {
    Session me = session();
    ASSERT_TRUE(me.ask<backend::Done>([&](auto answer) { me.client->addTag(tag, answer); }));
  }
  // Looks for the account among the first ten entries only. Both a failed read and an absent
  // account give nullopt.
  std::optional<std::int64_t> boardValue(const std::string& board) {
    Session me = session();
    auto read = me.ask<backend::Board>(
        [&](auto answer) { me.client->readBoard({.statistic = board, .start = 0, .count = 10}, answer); });
    if (!read) return std::nullopt;
    for (const auto& entry : read->entries)
      if (entry.playerId == me.playerId) return entry.value;
    return std::nullopt;
  }
  // Decimal text of the ticks at that second: key(5) is kStartTicks + 5 * kTicksPerSecond.
  static std::string key(std::int64_t secondsAfterStart) {
    return std::to_string(kStartTicks + secondsAfterStart * backend::kTicksPerSecond);
  }
};

TEST_F(ChatTest, TheFirstPosterOfAnEmptyBoardGetsMinusFiftyThousandAndTheNextPostOneMore) {
  GameManager& core = loggedIn();
  core.sendChat("hello");
  run->settle();
  run->settle();
  EXPECT_EQ(boardValue("Chat_en"), kEmptyBoardValue);
  core.sendChat("again");
  run->settle();
  run->settle();
  EXPECT_EQ(boardValue("Chat_en"), kEmptyBoardValue + 1);
}

TEST_F(ChatTest, TheSystemLineIsTaggedWithTheServerTicksAndTranslated) {
  GameManager& core = loggedIn();
  core.playerName = "Mira";
  // The login went through at second 0, so a key of second 5 shows that the post takes the server
  // time anew.
  clock->advanceSeconds(5);
  core.sendChat("got a hero");
  for (int i = 0; i < 3; ++i) run->settle();
  EXPECT_EQ(core.serverTime, kStartTicks + 5 * backend::kTicksPerSecond);
  EXPECT_THAT(tags(), ElementsAre(key(5) + "\u25C7[FF0000][System] [00FFF5]Mira [FFFFFF]got a hero"));
}

TEST_F(ChatTest, KoreanPostsGoToTheKoreanBoardUntranslated) {
  // The Korean run must exist before loggedIn, which otherwise starts an English one.
  newRun(platform::Language::Korean);
  GameManager& core = loggedIn();
  core.playerName = "미라";
  core.sendChat("영웅 획득");
  for (int i = 0; i < 3; ++i) run->settle();
  EXPECT_EQ(core.getChatBoard(), "Chat_ko");
  EXPECT_TRUE(boardValue("Chat_ko"));
  EXPECT_THAT(tags(), ElementsAre(key(0) + "\u25C7[FF0000][시스템] [00FFF5]미라님께서 [FFFFFF]영웅 획득"));
}

struct Held {
  std::vector<std::int64_t> ages;  // seconds after the start of each line already held
  std::vector<std::int64_t> left;  // the lines held after the post at 100 s
};

class OwnLinesKept : public ChatTest, public ::testing::WithParamInterface<Held> {};

TEST_P(OwnLinesKept, AtMostFourTheOldestGoingFirst) {
  for (const std::int64_t age : GetParam().ages) addTag(chatTag(key(age), "line " + std::to_string(age)));
  GameManager& core = loggedIn();
  clock->advanceSeconds(100);
  core.sendChat("new");
  for (int i = 0; i < 4; ++i) run->settle();
  std::vector<std::string> keys;
  for (const std::string& tag : tags()) keys.push_back(tag.substr(0, tag.find(kChatSeparator)));
  std::vector<std::string> expected;
  for (const std::int64_t age : GetParam().left) expected.push_back(key(age));
  EXPECT_THAT(keys, UnorderedElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Core, OwnLinesKept,
                         ::testing::Values(Held{{1, 2, 3}, {1, 2, 3, 100}}, Held{{3, 1, 2, 4}, {2, 3, 4, 100}},
                                           Held{{}, {100}}));

TEST_F(ChatTest, AFailedRemovalOfTheOldestRemovesTheFirstTwoInsteadAndLosesTheNewLine) {
  for (const std::int64_t age : {1, 2, 3, 4}) addTag(chatTag(key(age), "line"));
  GameManager& core = loggedIn();
  run->client->inject(backend::Call::RemoveTag, backend::Fault::failing());
  core.sendChat("new");
  for (int i = 0; i < 5; ++i) run->settle();
  // Four held lines less two leave 2; had the new line been stored there would be 3.
  EXPECT_THAT(tags(), SizeIs(2));
  // The clock has not moved since the start, so the new line would carry key(0).
  for (const std::string& tag : tags()) EXPECT_EQ(tag.find(key(0)), std::string::npos);
}

TEST(ChatLines, ATickKeySeenTwiceKeepsItsFirstLine) {
  // One tag comes with the prefix and one without, yet both count as key 7.
  const OwnLines lines = ownLines({std::string(kPrefix) + chatTag("7", "first"), chatTag("7", "second")}, kPrefix);
  ASSERT_THAT(lines, SizeIs(1));
  EXPECT_EQ(lines.at("7"), "first");
}

}  // namespace
}  // namespace quelbrine::testing
