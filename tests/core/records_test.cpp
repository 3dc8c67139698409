/*
 * Checks how the saved records turn into JSON text and back. Writing has a fixed member order and
 * defaults; reading fills gaps with those defaults, clamps numbers that are too large and returns
 * no value for text of the wrong shape. The last test takes parsed records through the settling
 * step that follows a login.
 */
#include "core/records.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace quelbrine {
namespace {

using Json = nlohmann::ordered_json;

TEST(Records, DefaultsAsANewAccountHasThem) {
  const Json user = Json::parse(toJson(UserData{}));
  // The count and the two end keys catch a member that is added, lost or moved at the ends of the
  // stored record.
  EXPECT_EQ(user.size(), 35u);
  EXPECT_EQ(user.begin().key(), "hero");
  EXPECT_EQ((--user.end()).key(), "teamlist");
  EXPECT_EQ(user["teamlist"], Json::array());
  EXPECT_EQ(user["gold"], 100);
  EXPECT_EQ(user["maxidlehour"], 2);
  EXPECT_EQ(toJson(CharData{}), R"({"have":1,"hp":0,"atk":0,"def":0,"crt":0,"crtpwr":0,"skillpwr":0,"pierce":0,)"
                                R"("avoid":0,"aspd":0,"mspd":0,"kill":0,"l":0})");
  EXPECT_EQ(toJson(TeamData{}), R"({"member":"","wkey":"","skey":"","hkey":"","akey":""})");
  // An unset gear key is written as null, while the unset keys of a team slot above are empty
  // texts.
  EXPECT_EQ(toJson(EquipmentData{}), R"({"f":null,"have":1,"rank":0,"l":0})");
}

TEST(Records, ParsingKeepsDefaultsForMissingMembersAndIgnoresUnknownOnes) {
  const auto user = fromJson<UserData>(R"({"gold": 5, "stage": 40, "somethingNew": true})");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->gold, 5);
  EXPECT_EQ(user->stage, 40);
  EXPECT_EQ(user->enablecheckin, 0);
  EXPECT_EQ(user->hero, "1");
  const auto lobby = fromJson<LobbyData>(R"({"agree": 1})");
  ASSERT_TRUE(lobby);
  EXPECT_TRUE(lobby->usedcouponlist.empty());
}

TEST(Records, MapsKeepTheirOrderBothWays) {
  const std::string text = R"({"7":{"have":2},"2":{"have":1},"30":{"have":5}})";
  const auto heroes = fromJson<CharList>(text);
  ASSERT_TRUE(heroes);
  // The keys are neither in number nor in text order, so a sorting map would fail here.
  EXPECT_EQ((heroes->end() - 1)->first, "30");
  EXPECT_EQ(Json::parse(toJson(*heroes)).begin().key(), "7");
  EXPECT_EQ(heroes->at("30").have, 5);
  EXPECT_EQ(heroes->at("30").hp, 0);
}

TEST(Records, OutsideTextsNeverParseIntoNonsense) {
  for (const char* text : {"not json", "[1,2]", R"({"gold":"many"})", R"({"teamlist":[1]})", R"({"hero":7})", ""})
    EXPECT_EQ(fromJson<UserData>(text), std::nullopt) << text;
  // A number beyond the field's range is clamped to its nearest end and the record stays valid; a
  // value of the wrong type, as above, rejects the whole record.
  const auto huge = fromJson<CharData>(R"({"have": 99999999999999, "l": -1e300})");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->have, 2147483647);
  EXPECT_EQ(huge->l, -2147483648);
  EXPECT_EQ(fromJson<UserData>(R"({"gold": 18446744073709551615})")->gold, 9223372036854775807);
}

TEST(Records, LoginMakesTheHeroOwnedAndThePartyFive) {
  // The party must have exactly five slots. A list of another length is replaced by five empty
  // ones, not filled up, so member "1" is gone.
  auto user = *fromJson<UserData>(R"({"hero":"3","teamlist":[{"member":"1"},{},{},{}]})");
  CharList heroes = *fromJson<CharList>(R"({"1":{}})");
  EXPECT_TRUE(settleAfterLogin(user, heroes, "3"));
  EXPECT_EQ(user.teamlist.size(), 5u);
  EXPECT_EQ(user.teamlist[0].member, "");  // four stored members are dropped
  EXPECT_EQ(heroes.back().first, "3");
  // The result tells whether something was changed. A second call finds hero 3 owned and five
  // slots, and so returns false.
  EXPECT_FALSE(settleAfterLogin(user, heroes, "3"));
}

}  // namespace
}  // namespace quelbrine
