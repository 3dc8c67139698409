/*
 * Turns saved records and maps of records into JSON text and back, driven by one compile-time
 * field list per record type. toJson hands its value to write, and fromJson parses the text and
 * hands the result to read; both choose a branch by the static type and recurse through
 * writeRecord or readRecord for whatever is no integer, string, vector or map. A failed read
 * travels back up as false, and fromJson then drops the half-filled record. Apart from the JSON,
 * settleAfterLogin repairs a loaded user and hero map.
 */
#include "core/records.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>

namespace quelbrine {

// One field of a saved record: its name in the stored JSON and where it lives.
template <typename Record, typename Value>
struct RecordField {
  // A view, not a copy: the lists below pass string literals, which live as long as the program.
  std::string_view name;
  Value Record::*member;
};

template <typename Record, typename Value>
constexpr RecordField<Record, Value> field(std::string_view name, Value Record::*member) {
  return {name, member};
}

// Each record type lists its fields once, in declaration order; the JSON form is written from this list.
template <typename Record>
inline constexpr auto recordFields = std::tuple{};

// Without a specialization the empty primary list applies, so a record would be written as {} and
// read without setting anything. Likewise a member missing from its list is neither saved nor
// loaded, and the compiler does not complain.
template <>
inline constexpr auto recordFields<TeamData> =
    std::tuple{field("member", &TeamData::member), field("wkey", &TeamData::wkey), field("skey", &TeamData::skey),
               field("hkey", &TeamData::hkey), field("akey", &TeamData::akey)};

// The strings are the keys of stored texts. Renaming one makes older saves lose that member:
// readRecord ignores the old key and leaves the default in place.
template <>
inline constexpr auto recordFields<UserData> = std::tuple{
    field("hero", &UserData::hero),
    field("house", &UserData::house),
    field("tower", &UserData::tower),
    field("wkey", &UserData::wkey),
    field("skey", &UserData::skey),
    field("hkey", &UserData::hkey),
    field("akey", &UserData::akey),
    field("purchase", &UserData::purchase),
    field("maxidlehour", &UserData::maxidlehour),
    field("stage", &UserData::stage),
    field("maxstage", &UserData::maxstage),
    field("wave", &UserData::wave),
    field("maxwave", &UserData::maxwave),
    field("meter", &UserData::meter),
    field("maxmeter", &UserData::maxmeter),
    field("stages", &UserData::stages),
    field("waves", &UserData::waves),
    field("maxboss", &UserData::maxboss),
    field("gold", &UserData::gold),
    field("treasures", &UserData::treasures),
    field("kills", &UserData::kills),
    field("chardraw", &UserData::chardraw),
    field("housedraw", &UserData::housedraw),
    field("towerdraw", &UserData::towerdraw),
    field("geardraw", &UserData::geardraw),
    field("treasuredraw", &UserData::treasuredraw),
    field("videoday", &UserData::videoday),
    field("videonum", &UserData::videonum),
    field("hidehelmet", &UserData::hidehelmet),
    field("speedbuff", &UserData::speedbuff),
    field("atkbuff", &UserData::atkbuff),
    field("goldbuff", &UserData::goldbuff),
    field("vip", &UserData::vip),
    field("enablecheckin", &UserData::enablecheckin),
    field("teamlist", &UserData::teamlist),
};

template <>
inline constexpr auto recordFields<LobbyData> = std::tuple{
    field("agree", &LobbyData::agree),
    field("lastCheckInTime", &LobbyData::lastCheckInTime),
    field("quittime", &LobbyData::quittime),
    field("quest_daysec", &LobbyData::quest_daysec),
    field("quest_weeksec", &LobbyData::quest_weeksec),
    field("luckyBagticks", &LobbyData::luckyBagticks),
    field("checkInDay", &LobbyData::checkInDay),
    field("pvpday", &LobbyData::pvpday),
    field("pvpdaynum", &LobbyData::pvpdaynum),
    field("bossday", &LobbyData::bossday),
    field("bossdaynum", &LobbyData::bossdaynum),
    field("pvpversion", &LobbyData::pvpversion),
    field("pvprewards", &LobbyData::pvprewards),
    field("usedcouponlist", &LobbyData::usedcouponlist),
};

template <>
inline constexpr auto recordFields<CharData> = std::tuple{
    field("have", &CharData::have),
    field("hp", &CharData::hp),
    field("atk", &CharData::atk),
    field("def", &CharData::def),
    field("crt", &CharData::crt),
    field("crtpwr", &CharData::crtpwr),
    field("skillpwr", &CharData::skillpwr),
    field("pierce", &CharData::pierce),
    field("avoid", &CharData::avoid),
    field("aspd", &CharData::aspd),
    field("mspd", &CharData::mspd),
    field("kill", &CharData::kill),
    field("l", &CharData::l),
};

// f is an optional string: unset it is written as null, and null is read back as unset.
template <>
inline constexpr auto recordFields<EquipmentData> =
    std::tuple{field("f", &EquipmentData::f), field("have", &EquipmentData::have), field("rank", &EquipmentData::rank),
               field("l", &EquipmentData::l)};

template <>
inline constexpr auto recordFields<TreasureData> =
    std::tuple{field("lv", &TreasureData::lv), field("h", &TreasureData::h)};
template <>
inline constexpr auto recordFields<HouseData> = std::tuple{field("have", &HouseData::have), field("l", &HouseData::l)};
template <>
inline constexpr auto recordFields<TowerData> =
    std::tuple{field("have", &TowerData::have), field("xpos", &TowerData::xpos), field("l", &TowerData::l)};
template <>
inline constexpr auto recordFields<QuestData> =
    std::tuple{field("num", &QuestData::num), field("done", &QuestData::done)};

namespace {

using Json = nlohmann::ordered_json;

// Tells a map of records from a single record. Both are class types, and a map that missed this
// test would fall into the record branch of read and write.
template <typename T>
struct IsMap : std::false_type {};
template <typename R>
struct IsMap<RecordMap<R>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

// Declared ahead because writeRecord and write call each other: a record holds values, and a value
// can be a record, as in teamlist.
template <typename T>
Json write(const T& value);

template <typename Record>
Json writeRecord(const Record& record) {
  Json object = Json::object();
  // The fold over the comma runs left to right and ordered_json keeps insertion order, so the text
  // follows the list. A default EquipmentData gives {"f":null,"have":1,"rank":0,"l":0}.
  std::apply([&](const auto&... fields) { ((object[std::string(fields.name)] = write(record.*fields.member)), ...); },
             recordFields<Record>);
  return object;
}

template <typename T>
Json write(const T& value) {
  if constexpr (std::is_integral_v<T> || std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    return value ? Json(*value) : Json(nullptr);
  } else if constexpr (IsVector<T>::value) {
    // Starting from an explicit array makes an empty vector come out as []. A default Json is
    // null, which read refuses for a vector; the explicit object for maps below has the same
    // reason.
    Json array = Json::array();
    for (const auto& element : value) array.push_back(write(element));
    return array;
  } else if constexpr (IsMap<T>::value) {
    Json object = Json::object();
    for (const auto& [key, record] : value) object[key] = write(record);
    return object;
  } else {
    return writeRecord(value);
  }
}

template <typename T>
bool read(const Json& json, T& value);

// Sets the members that the object names. An absent one counts as success and keeps its value;
// after the first member that fails, ok short-circuits the rest, so the record may be left partly
// filled.
template <typename Record>
bool readRecord(const Json& json, Record& record) {
  if (!json.is_object()) return false;
  bool ok = true;
  std::apply(
      [&](const auto&... fields) {
        ((ok = ok && (!json.contains(fields.name) || read(json[std::string(fields.name)], record.*fields.member))),
         ...);
      },
      recordFields<Record>);
  return ok;
}

// Returns false when the JSON type does not suit T. Numbers too large or too small are no failure,
// they are clamped.
template <typename T>
bool read(const Json& json, T& value) {
  if constexpr (std::is_integral_v<T>) {
    if (json.is_number_integer()) {
      // The parser stores non-negative integers as unsigned, so they are compared as 64-bit
      // unsigned before any narrowing: 3000000000 read into an int32 gives 2147483647. Negative
      // ones take the signed branch, where -3000000000 gives -2147483648.
      if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        value = number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max()
                                                                                   : static_cast<T>(number);
      } else {
        const auto number = json.get<std::int64_t>();
        value = static_cast<T>(
            std::clamp<std::int64_t>(number, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
      }
      return true;
    }
    // Numbers with a fraction or exponent, and integers too long for 64 bits, arrive as doubles.
    // The cast below cuts the fraction off: 2.9 is read as 2.
    if (!json.is_number_float()) return false;
    const double number = json.get<double>();
    // NaN alone differs from itself; it fits neither comparison below, and casting it to an
    // integer is undefined.
    if (number != number) return false;
    // The largest int64 rounds up to 2^63 as a double, one past the range, so the test must be >=
    // rather than >: a value of exactly 2^63 would otherwise reach the cast and overflow it.
    value = number >= static_cast<double>(std::numeric_limits<T>::max())   ? std::numeric_limits<T>::max()
            : number <= static_cast<double>(std::numeric_limits<T>::min()) ? std::numeric_limits<T>::min()
                                                                           : static_cast<T>(number);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return false;
    value = json.get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (json.is_null()) return value.reset(), true;
    if (!json.is_string()) return false;
    value = json.get<std::string>();
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return false;
    value.clear();
    for (const Json& element : json) {
      // Each element starts from its defaults, so a stored team member that lacks a key gets an
      // empty one instead of the previous element's.
      typename T::value_type item{};
      if (!read(element, item)) return false;
      value.push_back(std::move(item));
    }
    return true;
  } else if constexpr (IsMap<T>::value) {
    if (!json.is_object()) return false;
    value.clear();
    // items() runs in the order of the text and the record map appends in that order, so reading
    // and writing again keeps the keys where they were.
    for (const auto& [key, element] : json.items()) {
      typename T::mapped_type record{};
      if (!read(element, record)) return false;
      value.insert_or_assign(key, std::move(record));
    }
    return true;
  } else {
    return readRecord(json, value);
  }
}

}  // namespace

template <typename Record>
std::string toJson(const Record& record) {
  return write(record).dump();
}

template <typename Record>
std::optional<Record> fromJson(std::string_view text) {
  // The last argument turns exceptions off: malformed text yields a discarded value, tested on the
  // next line, instead of a throw.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  Record record{};
  if (!read(json, record)) return std::nullopt;
  return record;
}

// Instantiates both functions for one type. The header only declares the templates, so a new
// record or map type used from another source needs its own line here, or linking fails.
#define QUELBRINE_RECORD_JSON(Type)               \
  template std::string toJson<Type>(const Type&); \
  template std::optional<Type> fromJson<Type>(std::string_view);
QUELBRINE_RECORD_JSON(TeamData)
QUELBRINE_RECORD_JSON(UserData)
QUELBRINE_RECORD_JSON(LobbyData)
QUELBRINE_RECORD_JSON(CharData)
QUELBRINE_RECORD_JSON(EquipmentData)
QUELBRINE_RECORD_JSON(TreasureData)
QUELBRINE_RECORD_JSON(HouseData)
QUELBRINE_RECORD_JSON(TowerData)
QUELBRINE_RECORD_JSON(QuestData)
QUELBRINE_RECORD_JSON(CharList)
QUELBRINE_RECORD_JSON(InvenList)
QUELBRINE_RECORD_JSON(TreasureList)
QUELBRINE_RECORD_JSON(HouseList)
QUELBRINE_RECORD_JSON(TowerList)
QUELBRINE_RECORD_JSON(QuestList)
#undef QUELBRINE_RECORD_JSON

bool settleAfterLogin(UserData& user, CharList& heroes, const std::string& fighting) {
  constexpr std::size_t kPartySize = 5;
  // A party that is too short is not padded but replaced: three members become five empty ones.
  // The resize then matters only for a longer one, of which the first five stay.
  if (user.teamlist.size() < kPartySize) user.teamlist.assign(kPartySize, TeamData{});
  user.teamlist.resize(kPartySize);
  // Returning here leaves the stats of an owned hero untouched. The result speaks of the hero map
  // alone; a party changed above does not show in it.
  if (heroes.contains(fighting)) return false;
  // The default CharData has have = 1, so the added hero counts as owned.
  heroes.insert_or_assign(fighting, CharData{});
  return true;
}

}  // namespace quelbrine
