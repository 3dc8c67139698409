/*
 * Answers requests by finding the named operation in one table, running it on a service borrowed
 * from the pool and writing its Outcome as JSON. handle() sorts requests by path and method;
 * call() checks the body, builds the Caller and runs the table's entry; reply() and refusal()
 * shape the answer. The entry's Access decides which kind of service is borrowed and whether the
 * answer waits for the disk. Arguments that cannot be read throw inside the entry, and call()
 * turns that into a refusal.
 */
#include "backend/request_handler.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <map>

#include "backend/wire.h"

namespace backend {
namespace {

using wire::Json;
// `access` must be Write for an operation that changes the store: a change marked Read would be
// answered without waiting until it is durable.
struct Operation {
  Access access;
  std::function<HttpReply(Backend&, const Caller&, const Json&)> run;
};
constexpr Access R = Access::Read, W = Access::Write;

// A plain dump() throws on invalid UTF-8. Replacing the bad bytes lets an answer be written even
// when its message quotes such text.
std::string dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The HTTP status is derived from the code, but the body carries the code itself, and that is what
// HttpBackend::read() goes by.
HttpReply refusal(const Error& error) { return {wire::httpStatus(error.code), dumped(wire::errorBody(error))}; }

template <class T>
HttpReply reply(const Outcome<T>& outcome) {
  if (!outcome) return refusal(outcome.error());
  return {200, dumped(Json{{"result", wire::toJson(outcome.value())}})};
}

// An exception from fromJson passes through to call(), which refuses the request.
template <class T>
T parsed(const Json& json) {
  T value;
  wire::fromJson(json, value);
  return value;
}

Visibility visibility(const Json& args) {
  return wire::flag(args, "public") ? Visibility::Public : Visibility::Private;
}

// Built on the first call, once even if several threads arrive together, and constant from then
// on, so it is read without a lock. std::less<> lets find() take a string_view without building a
// string.
const std::map<std::string, Operation, std::less<>>& operations() {
  using namespace wire;
  // A key is the part of the path after kApiPrefix. A new call needs an entry here and an
  // HttpBackend override with the same name and argument keys. The argument readers may throw, as
  // the lambdas run inside the try block of call().
  static const std::map<std::string, Operation, std::less<>> kOperations = {
      {"login", {W, [](Backend& b, const Caller&, const Json& a) { return reply(b.login(text(a, "customId"))); }}},
      {"account", {R, [](Backend& b, const Caller& c, const Json&) { return reply(b.account(c)); }}},
      {"setDisplayName",
       {W, [](Backend& b, const Caller& c, const Json& a) { return reply(b.setDisplayName(c, text(a, "name"))); }}},
      {"setAvatarUrl",
       {W, [](Backend& b, const Caller& c, const Json& a) { return reply(b.setAvatarUrl(c, text(a, "url"))); }}},
      {"deleteAccount",
       {W, [](Backend& b, const Caller& c, const Json& a) { return reply(b.deleteAccount(c, text(a, "playerId"))); }}},
      {"readData",
       {R, [](Backend& b, const Caller& c,
              const Json& a) { return reply(b.readData(c, text(a, "playerId"), texts(a, "keys"))); }}},
      {"writeData",
       {W, [](Backend& b, const Caller& c,
              const Json& a) { return reply(b.writeData(c, textMap(a, "values"), visibility(a))); }}},
      {"updateStatistics",
       {W,
        [](Backend& b, const Caller& c, const Json& a) {
          // The updates are an array under their own key, unlike a board query, which is the whole
          // argument object.
          return reply(b.updateStatistics(c, parsed<std::vector<StatisticUpdate>>(member(a, "updates"))));
        }}},
      {"readBoard",
       {R, [](Backend& b, const Caller& c, const Json& a) { return reply(b.readBoard(c, parsed<BoardQuery>(a))); }}},
      {"readBoardAroundPlayer",
       {R, [](Backend& b, const Caller& c,
              const Json& a) { return reply(b.readBoardAroundPlayer(c, parsed<BoardQuery>(a))); }}},
      {"readInventory", {R, [](Backend& b, const Caller& c, const Json&) { return reply(b.readInventory(c)); }}},
      {"addCurrency",
       {W, [](Backend& b, const Caller& c,
              const Json& a) { return reply(b.addCurrency(c, text(a, "code"), integer(a, "amount"))); }}},
      {"subtractCurrency",
       {W, [](Backend& b, const Caller& c,
              const Json& a) { return reply(b.subtractCurrency(c, text(a, "code"), integer(a, "amount"))); }}},
      {"readTitleData",
       {R, [](Backend& b, const Caller& c, const Json& a) { return reply(b.readTitleData(c, texts(a, "keys"))); }}},
      {"redeemCoupon",
       {W, [](Backend& b, const Caller& c, const Json& a) { return reply(b.redeemCoupon(c, text(a, "code"))); }}},
      {"readTags",
       {R, [](Backend& b, const Caller& c, const Json& a) { return reply(b.readTags(c, text(a, "playerId"))); }}},
      {"addTag",
       {W, [](Backend& b, const Caller& c,
              const Json& a) { return reply(b.addTag(c, text(a, "playerId"), text(a, "tag"))); }}},
      {"removeTag",
       {W, [](Backend& b, const Caller& c,
              const Json& a) { return reply(b.removeTag(c, text(a, "playerId"), text(a, "tag"))); }}},
      {"readFriends", {R, [](Backend& b, const Caller& c, const Json&) { return reply(b.readFriends(c)); }}},
      {"addFriend",
       {W, [](Backend& b, const Caller& c, const Json& a) { return reply(b.addFriend(c, text(a, "displayName"))); }}},
      {"removeFriend",
       {W, [](Backend& b, const Caller& c, const Json& a) { return reply(b.removeFriend(c, text(a, "friendId"))); }}},
      {"readFriendsOf",
       {R, [](Backend& b, const Caller& c, const Json& a) { return reply(b.readFriendsOf(c, text(a, "playerId"))); }}},
      {"addFriendTo",
       {W, [](Backend& b, const Caller& c,
              const Json& a) { return reply(b.addFriendTo(c, text(a, "playerId"), text(a, "friendId"))); }}},
      {"removeFriendFrom",
       {W, [](Backend& b, const Caller& c,
              const Json& a) { return reply(b.removeFriendFrom(c, text(a, "playerId"), text(a, "friendId"))); }}},
      {"serverTime", {R, [](Backend& b, const Caller& c, const Json&) { return reply(b.serverTime(c)); }}},
  };
  return kOperations;
}

// Without the prefix the session is empty, and the request goes on as one without a session; what
// that allows is for the service to decide.
std::string sessionOf(std::string_view authorization) {
  if (!authorization.starts_with(wire::kBearer)) return {};
  return std::string(authorization.substr(wire::kBearer.size()));
}

// A request refused before any service sees it.
HttpReply badRequest(std::string_view what, const std::string& why) {
  // Where `what` is text from the request, the callers cut it to 64 characters, so a long path
  // cannot flood the log.
  spdlog::warn("server: {}: refused: {}", what, why);
  return refusal(fail(ErrorCode::InvalidInput, why));
}

}  // namespace

// The names come in the map's sorted order.
std::vector<std::string> RequestHandler::callNames() {
  std::vector<std::string> names;
  for (const auto& entry : operations()) names.push_back(entry.first);
  return names;
}

HttpReply RequestHandler::handle(const HttpRequest& request) {
  // Checked before the method, so a GET works here, and no session is needed.
  if (request.path == wire::kHealthPath) return health();
  if (!request.path.starts_with(wire::kApiPrefix)) {
    spdlog::warn("server: {} {}: no such address", request.method, request.path.substr(0, 64));
    return {404, dumped(wire::errorBody(fail(ErrorCode::InvalidInput, "no such address")))};
  }
  // A view into the request's path, valid only as long as the caller's text is.
  const std::string_view operation = request.path.substr(wire::kApiPrefix.size());
  if (request.method != "POST") return badRequest(operation.substr(0, 64), "calls are POST requests");
  return call(operation, request);
}

// The checks run from the lookup to the parsed body before a service is borrowed, so a malformed
// request takes none from the pool.
HttpReply RequestHandler::call(std::string_view operation, const HttpRequest& request) {
  const auto found = operations().find(operation);
  if (found == operations().end()) return badRequest(operation.substr(0, 64), "no such call");
  // From here on the log gets the table's own name, not text from the request.
  const std::string& name = found->first;
  if (request.body.size() > wire::kMaxBodyBytes) return badRequest(name, "the request is too large");
  // Works on the raw text, so a deeply nested body is refused before a Json tree is built from it.
  if (wire::nestsDeeperThan(request.body, wire::kMaxDepth)) return badRequest(name, "the request nests too deeply");
  const Json args = Json::parse(request.body, nullptr, false);
  if (args.is_discarded() || !args.is_object()) return badRequest(name, "the request is not a JSON object");
  const Caller caller{.session = sessionOf(request.authorization), .secret = std::string(request.secret)};
  HttpReply answer;
  // Stays 0 for a read, which then skips the wait for the disk.
  std::uint64_t written = 0;
  try {
    // `service` lives only to the end of this block, so it is given up before the wait for the
    // disk and other requests can use it meanwhile.
    auto service = pool_.borrow(found->second.access);
    answer = found->second.run(*service, caller, args);
    // Taken while the service is still held, and also when the operation itself answered with an
    // error.
    if (found->second.access == Access::Write) written = pool_.wrote();
  } catch (const wire::BadArguments& bad) {
    return badRequest(name, bad.what());
  } catch (const Json::exception& bad) {
    // The JSON library's own errors, such as a value of the wrong type, count as unreadable
    // arguments too.
    return badRequest(name, bad.what());
  }
  // A write is answered once it is on the disk.
  if (written && !pool_.durable(written)) {
    spdlog::error("server: {}: the store's log cannot be flushed to the disk", name);
    // Replaces the answer already made, so that a write that may be lost is not reported as done.
    answer = refusal(fail(ErrorCode::StorageFailed, "the store failed"));
  }
  // Only failures are logged with their body; the results of successful calls stay out of the log.
  if (answer.status != 200) spdlog::warn("server: {}: HTTP {}: {}", name, answer.status, answer.body);
  return answer;
}

// Asks the store through a borrowed service, so a 200 tells more than that the process is running.
HttpReply RequestHandler::health() {
  auto service = pool_.borrow(Access::Read);
  const auto answered = service->ping();
  if (!answered) {
    spdlog::warn("server: health: the store does not answer");
    return refusal(answered.error());
  }
  // Written by hand in the form that reply() gives a success.
  return {200, R"({"result":"ok"})"};
}

}  // namespace backend
