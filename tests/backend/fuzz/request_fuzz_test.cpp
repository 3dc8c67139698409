/*
 * Replays hand-kept requests through the fuzzer's entry point, so that an ordinary test run covers
 * them without libFuzzer. Each case names a call, flags and a body, which replay packs into the
 * byte layout the entry point unpacks. Nothing asserts on the answers: one that breaks the rules
 * ends the process with a trap.
 */
#include "backend/fuzz/request_fuzz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backend/request_handler.h"

namespace backend::testing {
namespace {

// Ten minutes of libFuzzer over the handler (scripts/fuzz-requests) found no input that breaks it; these replay the
// kinds of input it explored through the same harness, which traps on an answer outside the wire's rules.
void replay(const std::string& call, std::uint8_t flags, const std::string& body) {
  const auto names = RequestHandler::callNames();
  const auto found = std::ranges::find(names, call);
  ASSERT_NE(found, names.end()) << call;
  // The position in callNames() is below the number of names, so the entry point's remainder gives
  // it back unchanged, as long as it fits in one byte.
  std::string input(1, static_cast<char>(found - names.begin()));
  input += static_cast<char>(flags);
  input += body;
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// kSecondPlayer is 11: a real session, the second one, and the right secret. kNoSecret sends the
// first player's session with a wrong secret, and kForged sends the session "x" with the right
// one. Bit 16 is unset in each, so these cases go out as POST.
constexpr std::uint8_t kFirstPlayer = 1 | 8, kSecondPlayer = 1 | 2 | 8, kNoSecret = 1, kForged = 4 | 8;

TEST(RequestFuzz, KeptInputsAreAnsweredWithinTheWiresRules) {
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  // The cases share one store and run in order, so the second player redeems the coupon before the
  // first tries it. The explicit length of 15 keeps the zero byte and the seven characters behind
  // it in the last body.
  const struct {
    const char* call;
    std::uint8_t flags;
    std::string body;
  } cases[] = {
      {"login", 0, R"({"customId":"seed"})"},
      {"login", 0, "{\"customId\":\"\\u0000\"}"},
      {"writeData", kFirstPlayer, R"({"values":{"k":"v"},"public":true})"},
      {"writeData", kFirstPlayer, R"({"values":{"k":"\ud800"},"public":true})"},
      {"writeData", kFirstPlayer, "{\"values\":{\"k\":\"\xff\"},\"public\":true}"},
      {"readData", kSecondPlayer, R"({"playerId":"","keys":["k","k"]})"},
      {"readBoard", kFirstPlayer, R"({"statistic":"stage","start":-1,"count":1e3})"},
      {"readBoardAroundPlayer", kFirstPlayer, R"({"statistic":"stage","start":0,"count":100,"version":-9})"},
      {"updateStatistics", kFirstPlayer, R"({"updates":[{"name":"stage","value":-9223372036854775808}]})"},
      {"subtractCurrency", kFirstPlayer, R"({"code":"RB","amount":9223372036854775807})"},
      {"addCurrency", kFirstPlayer, R"({"code":"RB","amount":-1})"},
      {"redeemCoupon", kSecondPlayer, R"({"code":"SEA"})"},
      {"redeemCoupon", kFirstPlayer, R"({"code":"SEA"})"},
      {"addTag", kNoSecret, R"({"playerId":"x","tag":"t"})"},
      {"addFriend", kForged, R"({"displayName":"Player-fuzz-2"})"},
      {"addFriend", kFirstPlayer, R"({"displayName":"PLAYER-FUZZ-2"})"},
      {"addFriendTo", kSecondPlayer, R"({"playerId":"","friendId":""})"},
      {"deleteAccount", kFirstPlayer, R"({"playerId":7})"},
      {"setDisplayName", kFirstPlayer, deep},
      {"serverTime", kFirstPlayer, std::string("{\"a\":1}\0garbage", 15)},
  };
  for (const auto& c : cases) replay(c.call, c.flags, c.body);
}

}  // namespace
}  // namespace backend::testing
