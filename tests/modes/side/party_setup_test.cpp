/*
 * Checks the rules behind the party screen: which heroes and gear a slot may be offered, what
 * choosing or clearing does to the slot, and when the party may set out. The functions work on a
 * plain vector of slots in which an empty string means nothing chosen, and they change it in
 * place. Gear is addressed by a tab number from 0 to 3 for weapon, shield, helmet and armor.
 */
#include "modes/side/party_setup.h"

#include <gtest/gtest.h>

namespace quelbrine {
namespace {

CharList owned(std::initializer_list<const char*> keys) {
  CharList heroes;
  for (const char* key : keys) heroes.emplace(key, CharData{});
  return heroes;
}

// Pads the team with empty slots up to kPartySize, so a case lists just the members it cares
// about.
std::vector<TeamData> party(std::initializer_list<const char*> members) {
  std::vector<TeamData> team;
  for (const char* m : members) team.push_back(TeamData{.member = m});
  team.resize(kPartySize);
  return team;
}

TEST(PartySetup, MemberListRunsFromTheHighestHeroAndSkipsEveryMember) {
  CharList heroes = owned({"2", "10", "1", "7", "3"});
  const auto team = party({"7", "", "1"});
  // The keys are compared as numbers: as text, \"10\" would sort between \"2\" and \"1\" instead
  // of leading. memberCandidates then keeps this order and leaves out 7 and 1, who are already in
  // the party.
  orderHeroesDescending(heroes);
  std::vector<std::string> order;
  for (const auto& [key, data] : heroes) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"10", "7", "3", "2", "1"}));
  EXPECT_EQ(memberCandidates(heroes, team), (std::vector<std::string>{"10", "3", "2"}));
}

TEST(PartySetup, ChoosingAMemberEmptiesItsGear) {
  auto team = party({"4"});
  team[0].wkey = "weapon_1_1";
  team[0].akey = "armor_2_3";
  // The old member's gear must not pass to the new one, so both keys set above have to be gone.
  chooseMember(team, 0, "9");
  EXPECT_EQ(team[0].member, "9");
  EXPECT_TRUE(team[0].wkey.empty());
  EXPECT_TRUE(team[0].akey.empty());
}

TEST(PartySetup, GearRowsBuildTheKeyOfTheirTab) {
  struct Case {
    int tab;
    std::int32_t rank;
    std::string key;
    // A pointer to member lets each row name the key that its tab has to fill.
    std::string TeamData::*field;
  };
  // Three ranks share one first number. Rank 5 gives (5 - 1) / 3 + 1 = 2 and (5 - 1) % 3 + 1 = 2,
  // hence helmet_2_2; rank 18 gives 6 and 3.
  for (const Case& c : {Case{0, 1, "weapon_1_1", &TeamData::wkey}, Case{0, 3, "weapon_1_3", &TeamData::wkey},
                        Case{0, 4, "weapon_2_1", &TeamData::wkey}, Case{0, 18, "weapon_6_3", &TeamData::wkey},
                        Case{1, 2, "shield_1_2", &TeamData::skey}, Case{2, 5, "helmet_2_2", &TeamData::hkey},
                        Case{3, 16, "armor_6_1", &TeamData::akey}}) {
    auto team = party({"1"});
    chooseGear(team, 0, c.tab, c.rank);
    EXPECT_EQ(team[0].*c.field, c.key) << "tab " << c.tab << " rank " << c.rank;
  }
  auto team = party({"1"});
  chooseGear(team, 0, 4, 3);
  EXPECT_EQ(team[0].wkey + team[0].skey + team[0].hkey + team[0].akey, "") << "no fifth tab";
}

TEST(PartySetup, GearWornByAMemberIsOfferedToNoSlotWhileTheHerosOwnIs) {
  InvenList inventory;
  inventory.emplace("weapon_1_1", EquipmentData{.f = "weapon_1_1", .rank = 1});
  inventory.emplace("weapon_2_1", EquipmentData{.f = "weapon_2_1", .rank = 4});
  inventory.emplace("weapon_1_3", EquipmentData{.f = "weapon_1_3", .rank = 3});
  inventory.emplace("armor_3_1", EquipmentData{.f = "armor_3_1", .rank = 7});
  inventory.emplace("weapon_1_2", EquipmentData{.f = "weapon_1_2", .rank = 3});
  auto team = party({"1", "2"});
  // Slot 1 wears this weapon, which takes it off the list for the whole party, not just for the
  // other slots.
  team[1].wkey = "weapon_1_3";
  EXPECT_EQ(gearCandidates(inventory, team, 0), (std::vector<std::string>{"weapon_2_1", "weapon_1_2", "weapon_1_1"}))
      << "highest rank first, equal ranks in map order, the worn one left out";
  EXPECT_EQ(gearCandidates(inventory, team, 3), (std::vector<std::string>{"armor_3_1"}));
  // The inventory holds no shield, so that tab offers nothing.
  EXPECT_TRUE(gearCandidates(inventory, team, 1).empty());
}

TEST(PartySetup, ClearingGearEmptiesAllFourKeys) {
  auto team = party({"1"});
  for (int tab = 0; tab < 4; ++tab) chooseGear(team, 0, tab, 1);
  clearGear(team, 0);
  EXPECT_EQ(team[0].wkey + team[0].skey + team[0].hkey + team[0].akey, "");
  EXPECT_EQ(team[0].member, "1");
}

TEST(PartySetup, SettingOutNeedsFiveOwnedHeroes) {
  const CharList heroes = owned({"1", "2", "3", "4", "5"});
  EXPECT_EQ(firstEmptySlot(party({"1", "2", "3", "4", "5"}), heroes), std::nullopt);
  EXPECT_EQ(firstEmptySlot(party({"1", "2", "3", "4"}), heroes), 4U);
  // A slot counts as empty when its hero is missing from the owned list, even though its key is
  // set; the index returned is the first such slot.
  EXPECT_EQ(firstEmptySlot(party({"1", "2", "9", "4", "5"}), heroes), 2U) << "a hero no longer owned";
  // A team without any slots reports slot 0, so it can't be mistaken for a complete party.
  EXPECT_EQ(firstEmptySlot({}, heroes), 0U);
}

TEST(PartySetup, AMemberWearsItsSlotsGearNotTheHeros) {
  UserData user{.hero = "3", .wkey = "weapon_6_3", .hkey = "helmet_1_1"};
  TeamData slot{.member = "5", .wkey = "weapon_1_1", .akey = "armor_1_2"};
  const UserData worn = wearingSlotGear(user, slot);
  EXPECT_EQ(worn.wkey, "weapon_1_1");
  EXPECT_EQ(worn.akey, "armor_1_2");
  // The slot's gear replaces the hero's as a whole: the empty helmet key overwrites helmet_1_1
  // instead of letting it through.
  EXPECT_EQ(worn.hkey, "");
  // Just the gear is copied; the hero key stays 3 although the slot's member is 5.
  EXPECT_EQ(worn.hero, "3");
}

TEST(PartySetup, JobWords) {
  EXPECT_EQ(jobWord(0), "탱커");
  EXPECT_EQ(jobWord(4), "궁수");
  EXPECT_EQ(jobLine(2), "직업 : 마법사");
  // Jobs run from 0 to 4. Outside that range the line is empty as well, without a bare prefix.
  EXPECT_EQ(jobWord(5), "");
  EXPECT_EQ(jobLine(-1), "");
}

}  // namespace
}  // namespace quelbrine
