#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelbrine {

// A member of the exploration party; every key empty is a free slot.
struct TeamData {
  std::string member, wkey, skey, hkey, akey;
};

struct UserData {
  std::string hero = "1", house = "1", tower, wkey, skey, hkey, akey;
  std::int32_t purchase = 0, maxidlehour = 2;
  std::int64_t stage = 1, maxstage = 1, wave = 1, maxwave = 1, meter = 1, maxmeter = 1, stages = 0, waves = 0,
               maxboss = 1, gold = 100, treasures = 0, kills = 0, chardraw = 0, housedraw = 0, towerdraw = 0,
               geardraw = 0, treasuredraw = 0;
  std::int32_t videoday = 0, videonum = 0, hidehelmet = 0, speedbuff = 0, atkbuff = 0, goldbuff = 0, vip = 0,
               enablecheckin = 0;
  std::vector<TeamData> teamlist;
};

struct LobbyData {
  std::int32_t agree = 0;
  std::int64_t lastCheckInTime = 0, quittime = 0, quest_daysec = 0, quest_weeksec = 0, luckyBagticks = 0;
  std::int32_t checkInDay = 0, pvpday = 0, pvpdaynum = 0, bossday = 0, bossdaynum = 0, pvpversion = 0, pvprewards = 0;
  std::vector<std::string> usedcouponlist;
};

struct CharData {
  std::int32_t have = 1, hp = 0, atk = 0, def = 0, crt = 0, crtpwr = 0, skillpwr = 0, pierce = 0, avoid = 0, aspd = 0,
               mspd = 0, kill = 0, l = 0;
};

struct EquipmentData {
  std::optional<std::string> f;  // the gear key, also its skin attachment; null until the game sets it
  std::int32_t have = 1, rank = 0, l = 0;
};

struct TreasureData {
  std::int32_t lv = 0, h = 1;
};

struct HouseData {
  std::int32_t have = 1, l = 0;
};

struct TowerData {
  std::int32_t have = 1, xpos = 0, l = 0;
};

struct QuestData {
  std::int32_t num = 0, done = 0;
};

// Record maps keep the order in which keys were read or added.
template <typename Record>
using RecordMap = tsl::ordered_map<std::string, Record>;

using CharList = RecordMap<CharData>;
using InvenList = RecordMap<EquipmentData>;
using TreasureList = RecordMap<TreasureData>;
using HouseList = RecordMap<HouseData>;
using TowerList = RecordMap<TowerData>;
using QuestList = RecordMap<QuestData>;

// The backend's statistic names.
struct RankBoard {
  static constexpr std::string_view RANK_STAGE = "stage";
  static constexpr std::string_view RANK_Explore = "explore";
  static constexpr std::string_view RANK_WAVE = "wave";
  static constexpr std::string_view RANK_STAT = "stat";
  static constexpr std::string_view RANK_PVP = "pvp";
};

// The JSON text of a whole record or map, members in declaration (or map) order.
template <typename Record>
std::string toJson(const Record& record);

// Reads a stored text over a fresh record: members it names are set, the rest keep their defaults, unknown
// members are ignored. Nothing when the text is no JSON object or a member has the wrong type; numbers
// beyond a field's range saturate.
template <typename Record>
std::optional<Record> fromJson(std::string_view text);

// Every player owns it; a stored hero key that no table holds fights as it.
inline constexpr const char* kFirstHero = "1";

// The invariants that hold after login: the hero that fights (`fighting`, the stored one when a table holds it,
// else the first) is owned, the party has exactly five members. True when charList had to gain the hero (and so
// must be saved).
bool settleAfterLogin(UserData& user, CharList& heroes, const std::string& fighting);

}  // namespace quelbrine
