#pragma once

// The JSON of the calls and answers over HTTP, shared by the server's handler and the client's transport only:
// json.hpp stays out of the headers that the game includes.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "backend/api.h"

namespace backend::wire {

using Json = nlohmann::json;

// Every call is a POST to kApiPrefix + its name, with its arguments as a JSON object. The session goes in
// kSessionHeader as "Bearer TOKEN", the developer secret in kSecretHeader.
inline constexpr std::string_view kApiPrefix = "/api/";
inline constexpr std::string_view kHealthPath = "/health";
inline constexpr const char* kSessionHeader = "Authorization";
inline constexpr const char* kSecretHeader = "X-Developer-Secret";
inline constexpr std::string_view kBearer = "Bearer ";
inline constexpr const char* kJsonType = "application/json";

// The largest body a call may carry: a write of ten keys of 256 KiB each, with room for its escapes.
inline constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;
// Deeper arguments are refused before they are parsed: no call needs more than four levels.
inline constexpr int kMaxDepth = 8;

// A request whose arguments cannot be read: missing, of the wrong type or out of range.
struct BadArguments : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether the JSON text nests arrays and objects deeper than `most`, counted without parsing it.
bool nestsDeeperThan(std::string_view json, int most);

// The HTTP status that goes with an error code; the code itself is in the body.
int httpStatus(ErrorCode code);

// An answer's body: {"result": ...} or {"error": {"code": N, "message": "..."}}.
Json errorBody(const Error& error);

// Members of an argument object, checked.
const Json& member(const Json& object, const char* name);
std::string text(const Json& object, const char* name);
std::int64_t integer(const Json& object, const char* name);
bool flag(const Json& object, const char* name);
std::vector<std::string> texts(const Json& object, const char* name);
std::map<std::string, std::string> textMap(const Json& object, const char* name);

Json toJson(const Login& login);
Json toJson(const Account& account);
Json toJson(const DataMap& data);
Json toJson(const Board& board);
Json toJson(const BoardQuery& query);
Json toJson(const Balance& balance);
Json toJson(const Inventory& inventory);
Json toJson(const Friend& player);
Json toJson(const std::vector<Friend>& friends);
Json toJson(const std::vector<StatisticUpdate>& updates);
Json toJson(const Done&);

// Each throws BadArguments on JSON of another shape.
void fromJson(const Json& json, Login& login);
void fromJson(const Json& json, Account& account);
void fromJson(const Json& json, DataMap& data);
void fromJson(const Json& json, Board& board);
void fromJson(const Json& json, BoardQuery& query);
void fromJson(const Json& json, Balance& balance);
void fromJson(const Json& json, Inventory& inventory);
void fromJson(const Json& json, Friend& player);
void fromJson(const Json& json, std::vector<Friend>& friends);
void fromJson(const Json& json, std::vector<StatisticUpdate>& updates);
void fromJson(const Json& json, Done&);
void fromJson(const Json& json, std::string& value);
void fromJson(const Json& json, std::int64_t& value);
void fromJson(const Json& json, std::vector<std::string>& values);
void fromJson(const Json& json, std::map<std::string, std::string>& values);

inline Json toJson(const std::string& value) { return value; }
inline Json toJson(std::int64_t value) { return value; }
inline Json toJson(const std::vector<std::string>& values) { return values; }
inline Json toJson(const std::map<std::string, std::string>& values) { return values; }

}  // namespace backend::wire
