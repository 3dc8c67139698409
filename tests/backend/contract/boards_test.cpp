/*
 * Checks the order, windows, weekly versions and limits of the statistics boards on each store.
 * Most tests post values, query a board and compare the text form made by placings(). Higher
 * values come first and equal ones in the order they were reached, so the order of the posts
 * decides every tie. expectOwnPlaces() works out that order on its own from the values and posting
 * times, and holds the backend's answers for single players against it.
 */
#include <algorithm>
#include <limits>

#include "backend/contract/contract.h"

namespace backend::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The board as "name:position:value" of each entry, for short expectations.
std::vector<std::string> placings(const Outcome<Board>& board) {
  std::vector<std::string> shown;
  // A failed answer becomes an entry of its own, so a mismatch shows the error code in place of an
  // empty board.
  if (!board) return {"error " + std::to_string(number(board.code()))};
  for (const BoardEntry& e : board->entries) {
    shown.push_back(e.displayName + ":" + std::to_string(e.position) + ":" + std::to_string(e.value));
  }
  return shown;
}

class Boards : public Contract {
 protected:
  // Players named Pl0, Pl1, ... posting the given values to "stat" in that order.
  std::vector<Player> post(const std::vector<std::int64_t>& values) {
    // The index i is in the custom id, the name and the place in the returned list, so players[3]
    // is Pl3, and of equal values the lower index posted first. A gtest ASSERT cannot be used in a
    // function that returns a value, hence the EXPECT.
    std::vector<Player> players;
    for (std::size_t i = 0; i < values.size(); ++i) {
      players.push_back(join("device-" + std::to_string(i), "Pl" + std::to_string(i)));
      EXPECT_TRUE(backend().updateStatistics(players.back().caller, {{"stat", values[i]}}));
    }
    return players;
  }
};

TEST_P(Boards, TheTopCountsFromZeroAndKeepsTiesInTheOrderReached) {
  const auto players = post({50, 70, 50, 90, 50});
  EXPECT_THAT(placings(backend().readBoard(players[0].caller, {.statistic = "stat", .count = 10})),
              ElementsAre("Pl3:0:90", "Pl1:1:70", "Pl0:2:50", "Pl2:3:50", "Pl4:4:50"));
  // Positions count from the top of the board, not of the window: with start 2 the first entry is
  // at 2.
  EXPECT_THAT(placings(backend().readBoard(players[0].caller, {.statistic = "stat", .start = 2, .count = 2})),
              ElementsAre("Pl0:2:50", "Pl2:3:50"));
  // Posting the same value again keeps the place; a new value is the last one posted, even when lower.
  ASSERT_TRUE(backend().updateStatistics(players[0].caller, {{"stat", 50}}));
  // Pl3 falls from 90 to 50 and joins the tie last, behind Pl4; Pl0, who posted 50 again, stays
  // ahead of Pl2.
  ASSERT_TRUE(backend().updateStatistics(players[3].caller, {{"stat", 50}}));
  EXPECT_THAT(placings(backend().readBoard(players[0].caller, {.statistic = "stat", .count = 10})),
              ElementsAre("Pl1:0:70", "Pl0:1:50", "Pl2:2:50", "Pl4:3:50", "Pl3:4:50"));
}

TEST_P(Boards, EntriesCarryAvatarAndTags) {
  const auto players = post({5});
  ASSERT_TRUE(backend().setAvatarUrl(players[0].caller, "12"));
  // Adding 20 before 10 lets the answer show the order of adding and not a sorted one.
  ASSERT_TRUE(backend().addTag(players[0].caller, players[0].id, "20" + kDiamond + "first"));
  ASSERT_TRUE(backend().addTag(players[0].caller, players[0].id, "10" + kDiamond + "second"));
  const auto board = backend().readBoard(players[0].caller, {.statistic = "stat", .count = 1});
  ASSERT_EQ(board->entries.size(), 1u);
  EXPECT_EQ(board->entries[0].playerId, players[0].id);
  EXPECT_EQ(board->entries[0].avatarUrl, "12");
  EXPECT_THAT(board->entries[0].tags,
              ElementsAre("title.quelbrine.20" + kDiamond + "first", "title.quelbrine.10" + kDiamond + "second"));
}

TEST_P(Boards, AroundThePlayerCentresTheWindowWithinTheBoard) {
  const auto players = post({100, 90, 80, 70, 60, 50, 40});
  struct Case {
    std::size_t player;
    std::int64_t count;
    std::vector<std::string> expected;
  };
  // A window of 3 around place 3 starts at 3 - 1 = 2. For place 0 it would start at -1 and is
  // moved to 0; for place 6 it would end past the board and is moved back to 4. A count above the
  // seven entries gives them all.
  const Case cases[] = {
      {3, 3, {"Pl2:2:80", "Pl3:3:70", "Pl4:4:60"}},
      {3, 1, {"Pl3:3:70"}},
      {0, 3, {"Pl0:0:100", "Pl1:1:90", "Pl2:2:80"}},
      {6, 3, {"Pl4:4:60", "Pl5:5:50", "Pl6:6:40"}},
      {3, 30, {"Pl0:0:100", "Pl1:1:90", "Pl2:2:80", "Pl3:3:70", "Pl4:4:60", "Pl5:5:50", "Pl6:6:40"}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(
        placings(backend().readBoardAroundPlayer(players[c.player].caller, {.statistic = "stat", .count = c.count})),
        ElementsAreArray(c.expected))
        << "Pl" << c.player << " asking " << c.count;
  }
}

// Each player's own place, read alone, against the board's order worked out here: higher values first, of equal
// values the one posted first.
void expectOwnPlaces(Backend& backend, const std::vector<Player>& players, const std::vector<std::int64_t>& values,
                     const std::vector<int>& postedAt) {
  // A negative postedAt marks a player who has left; the others keep their index, which is also
  // the number in their name.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < players.size(); ++i)
    if (postedAt[i] >= 0) order.push_back(i);
  std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
    return values[a] != values[b] ? values[a] > values[b] : postedAt[a] < postedAt[b];
  });
  for (std::size_t place = 0; place < order.size(); ++place) {
    const std::size_t i = order[place];
    const auto own = backend.readBoardAroundPlayer(players[i].caller, {.statistic = "stat", .count = 1});
    ASSERT_TRUE(own);
    ASSERT_EQ(own->entries.size(), 1u);
    EXPECT_EQ(own->entries[0].position, static_cast<std::int64_t>(place)) << "value " << values[i];
    EXPECT_EQ(own->entries[0].value, values[i]);
    // The window of five centred on the place, moved in where the board ends.
    constexpr std::size_t kWindow = 5;
    // The numbers are unsigned, so what is subtracted is capped first and cannot wrap below zero.
    // With 16 players, place 7 gives min(5, 11) = 5, place 1 gives min(0, 11) = 0 and place 15
    // gives min(13, 11) = 11, so the last window is 11 to 15.
    const std::size_t first =
        std::min(place - std::min<std::size_t>(place, kWindow / 2), order.size() - std::min(order.size(), kWindow));
    std::vector<std::string> expected;
    for (std::size_t at = first; at < std::min(first + kWindow, order.size()); ++at)
      expected.push_back("Pl" + std::to_string(order[at]) + ":" + std::to_string(at) + ":" +
                         std::to_string(values[order[at]]));
    EXPECT_THAT(placings(backend.readBoardAroundPlayer(players[i].caller, {.statistic = "stat", .count = kWindow})),
                ElementsAreArray(expected));
  }
}

TEST_P(Boards, OwnPlacesStayExactAcrossTheWholeRangeOfValuesAsPlayersMoveAndLeave) {
  // The least value has no positive counterpart in 64 bits, so an order built by negating values
  // would break on it.
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min(),
                         kMost = std::numeric_limits<std::int64_t>::max();
  // Values on both sides of each power of 256, below zero too, and ties.
  std::vector<std::int64_t> values = {0,         -1,      255,       256,    -256,  -257, 65'535,
                                      65'536,    -50'000, 1LL << 40, kLeast, kMost, 256,  (1LL << 56) - 1,
                                      1LL << 56, 0};
  std::vector<Player> players = post(values);
  std::vector<int> postedAt(values.size());
  // post() sent the values in index order, so the index serves as posting time, and later moves
  // count on from values.size().
  for (std::size_t i = 0; i < values.size(); ++i) postedAt[i] = static_cast<int>(i);
  expectOwnPlaces(backend(), players, values, postedAt);

  // Moves up and down across the buckets, and within one.
  int next = static_cast<int>(values.size());
  for (const auto& [who, to] : std::vector<std::pair<std::size_t, std::int64_t>>{
           {0, 257}, {2, -300}, {11, 5}, {10, kMost}, {4, -255}, {3, 256}}) {
    ASSERT_TRUE(backend().updateStatistics(players[who].caller, {{"stat", to}}));
    // Only a changed value takes a new time. Player 3 posts 256 again and keeps time 3, ahead of
    // player 12 with the same value. The comparison needs the old value, so values[who] is set
    // afterwards.
    if (values[who] != to) postedAt[who] = next++;
    values[who] = to;
  }
  expectOwnPlaces(backend(), players, values, postedAt);

  // A deleted account leaves the board's counts as well as the board.
  ASSERT_TRUE(backend().deleteAccount(players[7].caller, players[7].id));
  // Whoever stood below the 65,536 of player 7 must move up by one place.
  postedAt[7] = -1;
  expectOwnPlaces(backend(), players, values, postedAt);
}

TEST_P(Boards, APlayerWhoPostedNothingIsAnsweredWithTheirOwnZero) {
  const auto players = post({30, 0, -5});
  const Player newcomer = join("device-new", "New");
  // The answered zero ranks behind the zero that was really posted, so New is at 2, and Pl2 with
  // -5 is shown at 3 although the board itself has it at 2.
  EXPECT_THAT(placings(backend().readBoardAroundPlayer(newcomer.caller, {.statistic = "stat", .count = 1})),
              ElementsAre("New:2:0"));
  EXPECT_THAT(placings(backend().readBoardAroundPlayer(newcomer.caller, {.statistic = "stat", .count = 5})),
              ElementsAre("Pl0:0:30", "Pl1:1:0", "New:2:0", "Pl2:3:-5"));
  const Player alone = join("device-alone", "Alone");
  EXPECT_THAT(placings(backend().readBoardAroundPlayer(alone.caller, {.statistic = "empty", .count = 1})),
              ElementsAre("Alone:0:0"));
  // Only an answer: the board itself holds no entry for them.
  EXPECT_EQ(backend().readBoard(newcomer.caller, {.statistic = "stat", .count = 10})->entries.size(), 3u);
}

TEST_P(Boards, PvpStartsAfreshEachWeekAndThePreviousWeekStaysReadable) {
  const Player player = join("device-1", "Duelist");
  ASSERT_TRUE(backend().updateStatistics(player.caller, {{"pvp", 15}, {"stage", 3}}));
  const auto thisWeek = backend().readBoardAroundPlayer(player.caller, {.statistic = "pvp", .count = 1});
  ASSERT_TRUE(thisWeek);
  // Weeks counted from Monday 1 January 2024: 7 January 2026 lies in the 106th.
  EXPECT_EQ(thisWeek->version, 106);
  // The stage board does not go by weeks: it stays at version 0 and keeps its value when the week
  // changes.
  EXPECT_EQ(backend().readBoard(player.caller, {.statistic = "stage", .count = 1})->version, 0);

  clock.advanceSeconds(kSecondsPerWeek);
  const auto nextWeek = backend().readBoardAroundPlayer(player.caller, {.statistic = "pvp", .count = 1});
  EXPECT_EQ(nextWeek->version, 107);
  EXPECT_THAT(placings(nextWeek), ElementsAre("Duelist:0:0"));
  EXPECT_THAT(
      placings(backend().readBoardAroundPlayer(player.caller, {.statistic = "pvp", .count = 1, .version = 106})),
      ElementsAre("Duelist:0:15"));
  EXPECT_THAT(placings(backend().readBoard(player.caller, {.statistic = "stage", .count = 1})),
              ElementsAre("Duelist:0:3"));

  ASSERT_TRUE(backend().updateStatistics(player.caller, {{"pvp", 5}}));
  // This makes the current week 108. Version 107 can still be read, but 106 is two weeks back and
  // 109 has not begun, so both give 1000.
  clock.advanceSeconds(kSecondsPerWeek);
  EXPECT_EQ(codeOf(backend().readBoard(player.caller, {.statistic = "pvp", .count = 1, .version = 106})), 1000);
  EXPECT_THAT(placings(backend().readBoard(player.caller, {.statistic = "pvp", .count = 1, .version = 107})),
              ElementsAre("Duelist:0:5"));
  EXPECT_EQ(codeOf(backend().readBoard(player.caller, {.statistic = "pvp", .count = 1, .version = 109})), 1000);
  EXPECT_EQ(codeOf(backend().readBoard(player.caller, {.statistic = "stage", .count = 1, .version = 1})), 1000);
}

TEST_P(Contract, APlayerKeepsALimitedNumberOfStatistics) {
  const Player player = join("device-1");
  for (int batch = 0; batch < 5; ++batch) {
    std::vector<StatisticUpdate> updates;
    for (int i = 0; i < 10; ++i) updates.push_back({"s" + std::to_string(batch * 10 + i), 1});
    ASSERT_TRUE(backend().updateStatistics(player.caller, updates));
  }
  // Five batches of ten fill the player's 50 places. A statistic already held can still change,
  // but a new one would be the 51st and turns down the whole call.
  EXPECT_EQ(codeOf(backend().updateStatistics(player.caller, {{"s0", 2}})), 0);
  EXPECT_EQ(codeOf(backend().updateStatistics(player.caller, {{"s1", 2}, {"one-too-many", 1}})), 1185);
  // The refused update left nothing behind, not even its statistic within the limit.
  EXPECT_EQ(backend().readBoard(player.caller, {.statistic = "s1"})->entries.at(0).value, 1);
  EXPECT_TRUE(backend().readBoard(player.caller, {.statistic = "one-too-many"})->entries.empty());
}

TEST_P(Boards, BadQueriesAndUpdatesAreRefused) {
  const auto players = post({1});
  const Caller& caller = players[0].caller;
  const BoardQuery queries[] = {
      {.statistic = "", .count = 1},
      {.statistic = "stat; DROP TABLE statistics", .count = 1},
      {.statistic = "stat", .count = 0},
      {.statistic = "stat", .count = 101},
      {.statistic = "stat", .start = -1, .count = 1},
  };
  for (const BoardQuery& query : queries) {
    EXPECT_EQ(codeOf(backend().readBoard(caller, query)), 1000) << query.statistic << " " << query.count;
  }
  // Eleven updates are one more than the batches of ten that pass in the test above. The refused
  // calls would set 2, so the 1 at the end shows that nothing was written, not even the valid half
  // of the mixed call.
  std::vector<StatisticUpdate> eleven(11, {"stat", 2});
  EXPECT_EQ(codeOf(backend().updateStatistics(caller, eleven)), 1000);
  EXPECT_EQ(codeOf(backend().updateStatistics(caller, {{"stat", 2}, {"bad name", 2}})), 1000);
  EXPECT_EQ(codeOf(backend().updateStatistics(caller, {})), 1000);
  EXPECT_THAT(placings(backend().readBoard(caller, {.statistic = "stat", .count = 5})), ElementsAre("Pl0:0:1"));
}

INSTANTIATE_TEST_SUITE_P(Stores, Boards, ::testing::ValuesIn(stores()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace backend::testing
