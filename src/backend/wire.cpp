/*
 * Translates between the service's types and the JSON that carries them. Each toJson has a
 * fromJson that expects the same member names, so the two must change together. The readers go
 * through member and the small checks above it, which throw BadArguments naming the member at
 * fault; unknown members are ignored. Errors travel as a body from errorBody and a status from
 * httpStatus.
 */
#include "backend/wire.h"

namespace backend::wire {
namespace {

const Json& objectOf(const Json& json) {
  if (!json.is_object()) throw BadArguments("expected an object");
  return json;
}

const Json& arrayOf(const Json& json, const char* name) {
  if (!json.is_array()) throw BadArguments(std::string(name) + ": expected a list");
  return json;
}

std::string textOf(const Json& json, const char* name) {
  if (!json.is_string()) throw BadArguments(std::string(name) + ": expected a text");
  return json.get<std::string>();
}

// Fractional numbers are refused, even 1.0. 9223372036854775808, one above the signed maximum, is
// held as unsigned and is refused as well.
std::int64_t integerOf(const Json& json, const char* name) {
  // An unsigned number beyond the signed range would wrap.
  if (!json.is_number_integer() || (json.is_number_unsigned() && json.get<std::uint64_t>() > INT64_MAX)) {
    throw BadArguments(std::string(name) + ": expected a whole number");
  }
  return json.get<std::int64_t>();
}

// An absent text is written as null, so the member is still there; the reader of Account insists
// on finding it.
Json optionalText(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

}  // namespace

// Scans the raw text without parsing it, so the depth can be judged before a parser sees it. With
// `most` 1, [[1]] is refused at its second bracket, while ["[["] passes because brackets inside a
// text do not count. It does not check that brackets match or that the text is valid JSON.
bool nestsDeeperThan(std::string_view json, int most) {
  int depth = 0;
  bool inText = false, escaped = false;
  for (const char c : json) {
    if (inText) {
      // The character after a backslash is skipped whatever it is. So \" does not end the text,
      // while in \\" the second backslash is the skipped one and the quote does end it.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > most) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a new ErrorCode. Until it gets a case, such a code is answered with 500.
int httpStatus(ErrorCode code) {
  switch (code) {
    case ErrorCode::InvalidInput:
    case ErrorCode::InsufficientFunds:
    case ErrorCode::AmountOutOfRange:
      return 400;
    case ErrorCode::NotLoggedIn:
      return 401;
    case ErrorCode::NotAllowed:
      return 403;
    case ErrorCode::AccountNotFound:
    case ErrorCode::CouponNotFound:
      return 404;
    case ErrorCode::NameTakenOtherCase:
    case ErrorCode::NameNotAvailable:
    case ErrorCode::AlreadyFriends:
    case ErrorCode::LimitReached:
    case ErrorCode::CouponAlreadyUsed:
      return 409;
    case ErrorCode::StorageFailed:
      return 503;
    case ErrorCode::Unreachable:
      return 502;
  }
  return 500;
}

// The nested braces become objects: {"error": {"code": 3, "message": "..."}}, with the code as a
// number.
Json errorBody(const Error& error) { return {{"error", {{"code", number(error.code)}, {"message", error.message}}}}; }

// The result refers into `object` and must not outlive it. A member that is null counts as
// present, and is left for the caller's type check to refuse or accept.
const Json& member(const Json& object, const char* name) {
  const auto found = objectOf(object).find(name);
  if (found == object.end()) throw BadArguments(std::string(name) + ": missing");
  return *found;
}

std::string text(const Json& object, const char* name) { return textOf(member(object, name), name); }

std::int64_t integer(const Json& object, const char* name) { return integerOf(member(object, name), name); }

bool flag(const Json& object, const char* name) {
  const Json& value = member(object, name);
  if (!value.is_boolean()) throw BadArguments(std::string(name) + ": expected true or false");
  return value.get<bool>();
}

// An empty list is fine. An item of the wrong type is reported under the list's name, without its
// index.
std::vector<std::string> texts(const Json& object, const char* name) {
  std::vector<std::string> result;
  for (const Json& item : arrayOf(member(object, name), name)) result.push_back(textOf(item, name));
  return result;
}

std::map<std::string, std::string> textMap(const Json& object, const char* name) {
  const Json& values = member(object, name);
  if (!values.is_object()) throw BadArguments(std::string(name) + ": expected an object");
  std::map<std::string, std::string> result;
  for (const auto& [key, value] : values.items()) result[key] = textOf(value, name);
  return result;
}

Json toJson(const Login& login) {
  return {{"playerId", login.playerId}, {"session", login.session}, {"created", login.created}};
}

Json toJson(const Account& account) {
  return {{"playerId", account.playerId},
          {"displayName", optionalText(account.displayName)},
          {"avatarUrl", account.avatarUrl},
          {"created", account.created}};
}

// Starts as an object, because a default Json is null: an empty map must be sent as {}, which
// objectOf accepts on the other side.
Json toJson(const DataMap& data) {
  Json result = Json::object();
  for (const auto& [key, value] : data) {
    // The visibility travels as a boolean, so anything other than Public is read back as Private.
    result[key] = {{"value", value.value}, {"public", value.visibility == Visibility::Public}};
  }
  return result;
}

Json toJson(const Board& board) {
  // An explicit array for the same reason: a board without entries is sent as [], since arrayOf
  // would refuse null.
  Json entries = Json::array();
  for (const BoardEntry& entry : board.entries) {
    entries.push_back({{"position", entry.position},
                       {"playerId", entry.playerId},
                       {"displayName", entry.displayName},
                       {"avatarUrl", entry.avatarUrl},
                       {"value", entry.value},
                       {"tags", entry.tags}});
  }
  return {{"statistic", board.statistic}, {"version", board.version}, {"entries", std::move(entries)}};
}

// A query without a version leaves the member out instead of sending null, and its reader tests
// for presence in the same way.
Json toJson(const BoardQuery& query) {
  Json result = {{"statistic", query.statistic}, {"start", query.start}, {"count", query.count}};
  if (query.version) result["version"] = *query.version;
  return result;
}

Json toJson(const Balance& balance) {
  Json result = {{"amount", balance.amount}, {"rechargeMax", balance.rechargeMax}};
  if (balance.secondsToNext) result["secondsToNext"] = *balance.secondsToNext;
  return result;
}

Json toJson(const Inventory& inventory) {
  Json result = Json::object();
  for (const auto& [code, balance] : inventory) result[code] = toJson(balance);
  return result;
}

Json toJson(const Friend& player) {
  return {{"playerId", player.playerId}, {"displayName", player.displayName}, {"avatarUrl", player.avatarUrl}};
}

Json toJson(const std::vector<Friend>& friends) {
  Json result = Json::array();
  for (const Friend& player : friends) result.push_back(toJson(player));
  return result;
}

Json toJson(const std::vector<StatisticUpdate>& updates) {
  Json result = Json::array();
  for (const StatisticUpdate& update : updates) result.push_back({{"name", update.name}, {"value", update.value}});
  return result;
}

Json toJson(const Done&) { return Json::object(); }

void fromJson(const Json& json, Login& login) {
  // The new value is complete before it is assigned, so a throw leaves `login` as it was.
  login = {.playerId = text(json, "playerId"), .session = text(json, "session"), .created = flag(json, "created")};
}

void fromJson(const Json& json, Account& account) {
  // Assigning a whole new value also clears an earlier displayName, which is then set only when
  // the member is not null. Leaving the member out is still an error.
  account = {
      .playerId = text(json, "playerId"), .avatarUrl = text(json, "avatarUrl"), .created = integer(json, "created")};
  if (const Json& name = member(json, "displayName"); !name.is_null())
    account.displayName = textOf(name, "displayName");
}

void fromJson(const Json& json, DataMap& data) {
  // Old entries go first and new ones are added one by one, so a throw half-way leaves those read
  // so far.
  data.clear();
  for (const auto& [key, value] : objectOf(json).items()) {
    data[key] = {text(value, "value"), flag(value, "public") ? Visibility::Public : Visibility::Private};
  }
}

void fromJson(const Json& json, Board& board) {
  // This assignment also empties the old entries, so that the loop appends to a fresh list.
  board = {.statistic = text(json, "statistic"), .version = integer(json, "version")};
  for (const Json& entry : arrayOf(member(json, "entries"), "entries")) {
    board.entries.push_back({.position = integer(entry, "position"),
                             .playerId = text(entry, "playerId"),
                             .displayName = text(entry, "displayName"),
                             .avatarUrl = text(entry, "avatarUrl"),
                             .value = integer(entry, "value"),
                             .tags = texts(entry, "tags")});
  }
}

void fromJson(const Json& json, BoardQuery& query) {
  query = {.statistic = text(json, "statistic"), .start = integer(json, "start"), .count = integer(json, "count")};
  // Only absence means no version; a null is present and integer refuses it. The reads above have
  // already established that `json` is an object.
  if (json.contains("version")) query.version = integer(json, "version");
}

void fromJson(const Json& json, Balance& balance) {
  balance = {.amount = integer(json, "amount"), .rechargeMax = integer(json, "rechargeMax")};
  if (json.contains("secondsToNext")) balance.secondsToNext = integer(json, "secondsToNext");
}

void fromJson(const Json& json, Inventory& inventory) {
  inventory.clear();
  // Indexing creates the balance under its code, and the reader for Balance fills it in place.
  for (const auto& [code, balance] : objectOf(json).items()) fromJson(balance, inventory[code]);
}

void fromJson(const Json& json, Friend& player) {
  player = {.playerId = text(json, "playerId"),
            .displayName = text(json, "displayName"),
            .avatarUrl = text(json, "avatarUrl")};
}

void fromJson(const Json& json, std::vector<Friend>& friends) {
  friends.clear();
  // The list is the whole JSON value here; "friends" serves only to name it in an error. Each new
  // element is added first and then filled through the reference that emplace_back returns.
  for (const Json& item : arrayOf(json, "friends")) fromJson(item, friends.emplace_back());
}

void fromJson(const Json& json, std::vector<StatisticUpdate>& updates) {
  updates.clear();
  for (const Json& item : arrayOf(json, "updates")) {
    updates.push_back({.name = text(item, "name"), .value = integer(item, "value")});
  }
}

// Accepts an object with any members and reads none of them; other kinds of JSON are refused.
void fromJson(const Json& json, Done&) { objectOf(json); }

// A bare value has no member name, so errors in this and the following readers call it "result".
void fromJson(const Json& json, std::string& value) { value = textOf(json, "result"); }

void fromJson(const Json& json, std::int64_t& value) { value = integerOf(json, "result"); }

void fromJson(const Json& json, std::vector<std::string>& values) {
  values.clear();
  for (const Json& item : arrayOf(json, "result")) values.push_back(textOf(item, "result"));
}

// Replaces the map's content; like the list reader above, it keeps what was read so far if a later
// value is not a text.
void fromJson(const Json& json, std::map<std::string, std::string>& values) {
  values.clear();
  for (const auto& [key, value] : objectOf(json).items()) values[key] = textOf(value, "result");
}

}  // namespace backend::wire
