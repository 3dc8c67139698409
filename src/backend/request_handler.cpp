#include "backend/request_handler.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <map>

#include "backend/wire.h"

namespace backend {
namespace {

using wire::Json;
using Operation = std::function<HttpReply(Backend&, const Caller&, const Json&)>;

std::string dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

HttpReply refusal(const Error& error) { return {wire::httpStatus(error.code), dumped(wire::errorBody(error))}; }

template <class T>
HttpReply reply(const Outcome<T>& outcome) {
  if (!outcome) return refusal(outcome.error());
  return {200, dumped(Json{{"result", wire::toJson(outcome.value())}})};
}

template <class T>
T parsed(const Json& json) {
  T value;
  wire::fromJson(json, value);
  return value;
}

Visibility visibility(const Json& args) {
  return wire::flag(args, "public") ? Visibility::Public : Visibility::Private;
}

const std::map<std::string, Operation, std::less<>>& operations() {
  using namespace wire;
  static const std::map<std::string, Operation, std::less<>> kOperations = {
      {"login", [](Backend& b, const Caller&, const Json& a) { return reply(b.login(text(a, "customId"))); }},
      {"account", [](Backend& b, const Caller& c, const Json&) { return reply(b.account(c)); }},
      {"setDisplayName",
       [](Backend& b, const Caller& c, const Json& a) { return reply(b.setDisplayName(c, text(a, "name"))); }},
      {"setAvatarUrl",
       [](Backend& b, const Caller& c, const Json& a) { return reply(b.setAvatarUrl(c, text(a, "url"))); }},
      {"deleteAccount",
       [](Backend& b, const Caller& c, const Json& a) { return reply(b.deleteAccount(c, text(a, "playerId"))); }},
      {"readData", [](Backend& b, const Caller& c,
                      const Json& a) { return reply(b.readData(c, text(a, "playerId"), texts(a, "keys"))); }},
      {"writeData", [](Backend& b, const Caller& c,
                       const Json& a) { return reply(b.writeData(c, textMap(a, "values"), visibility(a))); }},
      {"updateStatistics",
       [](Backend& b, const Caller& c, const Json& a) {
         return reply(b.updateStatistics(c, parsed<std::vector<StatisticUpdate>>(member(a, "updates"))));
       }},
      {"readBoard",
       [](Backend& b, const Caller& c, const Json& a) { return reply(b.readBoard(c, parsed<BoardQuery>(a))); }},
      {"readBoardAroundPlayer", [](Backend& b, const Caller& c,
                                   const Json& a) { return reply(b.readBoardAroundPlayer(c, parsed<BoardQuery>(a))); }},
      {"readInventory", [](Backend& b, const Caller& c, const Json&) { return reply(b.readInventory(c)); }},
      {"addCurrency", [](Backend& b, const Caller& c,
                         const Json& a) { return reply(b.addCurrency(c, text(a, "code"), integer(a, "amount"))); }},
      {"subtractCurrency",
       [](Backend& b, const Caller& c, const Json& a) {
         return reply(b.subtractCurrency(c, text(a, "code"), integer(a, "amount")));
       }},
      {"readTitleData",
       [](Backend& b, const Caller& c, const Json& a) { return reply(b.readTitleData(c, texts(a, "keys"))); }},
      {"redeemCoupon",
       [](Backend& b, const Caller& c, const Json& a) { return reply(b.redeemCoupon(c, text(a, "code"))); }},
      {"readTags",
       [](Backend& b, const Caller& c, const Json& a) { return reply(b.readTags(c, text(a, "playerId"))); }},
      {"addTag", [](Backend& b, const Caller& c,
                    const Json& a) { return reply(b.addTag(c, text(a, "playerId"), text(a, "tag"))); }},
      {"removeTag", [](Backend& b, const Caller& c,
                       const Json& a) { return reply(b.removeTag(c, text(a, "playerId"), text(a, "tag"))); }},
      {"readFriends", [](Backend& b, const Caller& c, const Json&) { return reply(b.readFriends(c)); }},
      {"addFriend",
       [](Backend& b, const Caller& c, const Json& a) { return reply(b.addFriend(c, text(a, "displayName"))); }},
      {"removeFriend",
       [](Backend& b, const Caller& c, const Json& a) { return reply(b.removeFriend(c, text(a, "friendId"))); }},
      {"readFriendsOf",
       [](Backend& b, const Caller& c, const Json& a) { return reply(b.readFriendsOf(c, text(a, "playerId"))); }},
      {"addFriendTo", [](Backend& b, const Caller& c,
                         const Json& a) { return reply(b.addFriendTo(c, text(a, "playerId"), text(a, "friendId"))); }},
      {"removeFriendFrom",
       [](Backend& b, const Caller& c, const Json& a) {
         return reply(b.removeFriendFrom(c, text(a, "playerId"), text(a, "friendId")));
       }},
      {"serverTime", [](Backend& b, const Caller& c, const Json&) { return reply(b.serverTime(c)); }},
  };
  return kOperations;
}

std::string sessionOf(std::string_view authorization) {
  if (!authorization.starts_with(wire::kBearer)) return {};
  return std::string(authorization.substr(wire::kBearer.size()));
}

// A request refused before any service sees it.
HttpReply badRequest(std::string_view what, const std::string& why) {
  spdlog::warn("server: {}: refused: {}", what, why);
  return refusal(fail(ErrorCode::InvalidInput, why));
}

}  // namespace

std::vector<std::string> RequestHandler::callNames() {
  std::vector<std::string> names;
  for (const auto& [name, operation] : operations()) names.push_back(name);
  return names;
}

HttpReply RequestHandler::handle(const HttpRequest& request) {
  if (request.path == wire::kHealthPath) return health();
  if (!request.path.starts_with(wire::kApiPrefix)) {
    spdlog::warn("server: {} {}: no such address", request.method, request.path.substr(0, 64));
    return {404, dumped(wire::errorBody(fail(ErrorCode::InvalidInput, "no such address")))};
  }
  const std::string_view operation = request.path.substr(wire::kApiPrefix.size());
  if (request.method != "POST") return badRequest(operation.substr(0, 64), "calls are POST requests");
  return call(operation, request);
}

HttpReply RequestHandler::call(std::string_view operation, const HttpRequest& request) {
  const auto found = operations().find(operation);
  if (found == operations().end()) return badRequest(operation.substr(0, 64), "no such call");
  const std::string& name = found->first;
  if (request.body.size() > wire::kMaxBodyBytes) return badRequest(name, "the request is too large");
  if (wire::nestsDeeperThan(request.body, wire::kMaxDepth)) return badRequest(name, "the request nests too deeply");
  const Json args = Json::parse(request.body, nullptr, false);
  if (args.is_discarded() || !args.is_object()) return badRequest(name, "the request is not a JSON object");
  const Caller caller{.session = sessionOf(request.authorization), .secret = std::string(request.secret)};
  HttpReply answer;
  try {
    auto service = pool_.borrow();
    answer = found->second(*service, caller, args);
  } catch (const wire::BadArguments& bad) {
    return badRequest(name, bad.what());
  } catch (const Json::exception& bad) {
    return badRequest(name, bad.what());
  }
  if (answer.status != 200) spdlog::warn("server: {}: HTTP {}: {}", name, answer.status, answer.body);
  return answer;
}

HttpReply RequestHandler::health() {
  auto service = pool_.borrow();
  const auto answered = service->ping();
  if (!answered) {
    spdlog::warn("server: health: the store does not answer");
    return refusal(answered.error());
  }
  return {200, R"({"result":"ok"})"};
}

}  // namespace backend
