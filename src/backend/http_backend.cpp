/*
 * Turns Backend calls into POST requests and the JSON answers back into Outcomes. connectRemote
 * checks the address and builds an HttpBackend without sending anything; its overrides then hand
 * an operation name and arguments to call(), which sends them, and read() decodes what comes back.
 * The names and argument keys must match the operation table in request_handler.cpp, so a change
 * to one needs the same change in the other. A failed connection or an answer in an unknown form
 * becomes Unreachable, whereas a refusal by the service keeps its own code and message.
 */
#include "backend/http_backend.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <array>
#include <regex>

#include "backend/wire.h"

namespace backend {
namespace {

using wire::Json;

// The codes that read() recognises in an answer. An ErrorCode added to the enum must be added here
// too, or the service's refusal with it reaches the caller as Unreachable.
constexpr std::array kErrorCodes = {
    ErrorCode::InvalidInput,       ErrorCode::AccountNotFound,  ErrorCode::NotAllowed,
    ErrorCode::NameTakenOtherCase, ErrorCode::NameNotAvailable, ErrorCode::NotLoggedIn,
    ErrorCode::InsufficientFunds,  ErrorCode::AmountOutOfRange, ErrorCode::AlreadyFriends,
    ErrorCode::LimitReached,       ErrorCode::CouponNotFound,   ErrorCode::CouponAlreadyUsed,
    ErrorCode::StorageFailed,      ErrorCode::Unreachable,
};

// `host` keeps the brackets of an IPv6 address, which isLoopbackHost expects; `origin` is the URL
// without its trailing slash, port included.
struct Address {
  std::string scheme, host, origin;
};

Outcome<Address> parseAddress(const std::string& url) {
  // Compiled once, on the first call. The whole URL must match, so a path, a query or a user name
  // makes the address invalid.
  static const std::regex kUrl(R"(^(https?)://(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9.-]+)(:[0-9]{1,5})?/?$)");
  std::smatch parts;
  if (!std::regex_match(url, parts, kUrl)) {
    return fail(ErrorCode::InvalidInput, "the service's address is not http(s)://HOST[:PORT]: " + url);
  }
  // httplib::Client takes scheme, host and port alone, hence the cut slash. The port has no field
  // of its own, as only the origin needs it.
  return Address{
      .scheme = parts[1], .host = parts[2], .origin = url.back() == '/' ? url.substr(0, url.size() - 1) : url};
}

Error unreachable(const std::string& why) {
  return fail(ErrorCode::Unreachable, "the service cannot be reached: " + why);
}

// Keeps no session: the session and the secret come with the Caller of a call, so one object can
// serve several callers in turn.
class HttpBackend final : public Backend {
 public:
  HttpBackend(const Address& address, const RemoteOptions& options) : http_(address.origin) {
    http_.enable_server_certificate_verification(true);
    if (!options.certificateAuthorities.empty()) http_.set_ca_cert_path(options.certificateAuthorities.c_str());
    http_.set_connection_timeout(options.connectTimeout);
    http_.set_read_timeout(options.answerTimeout);
    http_.set_write_timeout(options.answerTimeout);
    // The server answers one request a connection, so a connection kept open would be of no use to
    // the next call.
    http_.set_keep_alive(false);
    // A redirect is not followed, so the session and the secret go only to the origin that
    // connectRemote checked. The 3xx answer goes to read() like any other status.
    http_.set_follow_location(false);
    // Small requests go out at once instead of waiting to be gathered into larger packets.
    http_.set_tcp_nodelay(true);
  }

  // The empty Caller makes call() send neither the session nor the secret header.
  Outcome<Login> login(const std::string& customId) override {
    return call<Login>("login", {}, {{"customId", customId}});
  }
  // Json::object() sends "{}". A default Json would be written as "null", which the request
  // handler refuses because it is not an object.
  Outcome<Account> account(const Caller& c) override { return call<Account>("account", c, Json::object()); }
  Outcome<std::string> setDisplayName(const Caller& c, const std::string& name) override {
    return call<std::string>("setDisplayName", c, {{"name", name}});
  }
  Outcome<Done> setAvatarUrl(const Caller& c, const std::string& url) override {
    return call<Done>("setAvatarUrl", c, {{"url", url}});
  }
  Outcome<Done> deleteAccount(const Caller& c, const std::string& playerId) override {
    return call<Done>("deleteAccount", c, {{"playerId", playerId}});
  }
  Outcome<DataMap> readData(const Caller& c, const std::string& playerId,
                            const std::vector<std::string>& keys) override {
    return call<DataMap>("readData", c, {{"playerId", playerId}, {"keys", keys}});
  }
  Outcome<Done> writeData(const Caller& c, const std::map<std::string, std::string>& values,
                          Visibility visibility) override {
    return call<Done>("writeData", c, {{"values", values}, {"public", visibility == Visibility::Public}});
  }
  Outcome<Done> updateStatistics(const Caller& c, const std::vector<StatisticUpdate>& updates) override {
    return call<Done>("updateStatistics", c, {{"updates", wire::toJson(updates)}});
  }
  Outcome<Board> readBoard(const Caller& c, const BoardQuery& query) override {
    // The query's fields are themselves the argument object, not nested under a key, because the
    // handler parses a BoardQuery from the whole body.
    return call<Board>("readBoard", c, wire::toJson(query));
  }
  Outcome<Board> readBoardAroundPlayer(const Caller& c, const BoardQuery& query) override {
    return call<Board>("readBoardAroundPlayer", c, wire::toJson(query));
  }
  Outcome<Inventory> readInventory(const Caller& c) override {
    return call<Inventory>("readInventory", c, Json::object());
  }
  Outcome<Balance> addCurrency(const Caller& c, const std::string& code, std::int64_t amount) override {
    return call<Balance>("addCurrency", c, {{"code", code}, {"amount", amount}});
  }
  Outcome<Balance> subtractCurrency(const Caller& c, const std::string& code, std::int64_t amount) override {
    return call<Balance>("subtractCurrency", c, {{"code", code}, {"amount", amount}});
  }
  Outcome<std::map<std::string, std::string>> readTitleData(const Caller& c,
                                                            const std::vector<std::string>& keys) override {
    return call<std::map<std::string, std::string>>("readTitleData", c, {{"keys", keys}});
  }
  Outcome<std::vector<std::string>> redeemCoupon(const Caller& c, const std::string& code) override {
    return call<std::vector<std::string>>("redeemCoupon", c, {{"code", code}});
  }
  Outcome<std::vector<std::string>> readTags(const Caller& c, const std::string& playerId) override {
    return call<std::vector<std::string>>("readTags", c, {{"playerId", playerId}});
  }
  Outcome<Done> addTag(const Caller& c, const std::string& playerId, const std::string& tag) override {
    return call<Done>("addTag", c, {{"playerId", playerId}, {"tag", tag}});
  }
  Outcome<Done> removeTag(const Caller& c, const std::string& playerId, const std::string& tag) override {
    return call<Done>("removeTag", c, {{"playerId", playerId}, {"tag", tag}});
  }
  Outcome<std::vector<Friend>> readFriends(const Caller& c) override {
    return call<std::vector<Friend>>("readFriends", c, Json::object());
  }
  Outcome<Friend> addFriend(const Caller& c, const std::string& displayName) override {
    return call<Friend>("addFriend", c, {{"displayName", displayName}});
  }
  Outcome<Done> removeFriend(const Caller& c, const std::string& friendId) override {
    return call<Done>("removeFriend", c, {{"friendId", friendId}});
  }
  Outcome<std::vector<Friend>> readFriendsOf(const Caller& c, const std::string& playerId) override {
    return call<std::vector<Friend>>("readFriendsOf", c, {{"playerId", playerId}});
  }
  Outcome<Done> addFriendTo(const Caller& c, const std::string& playerId, const std::string& friendId) override {
    return call<Done>("addFriendTo", c, {{"playerId", playerId}, {"friendId", friendId}});
  }
  Outcome<Done> removeFriendFrom(const Caller& c, const std::string& playerId, const std::string& friendId) override {
    return call<Done>("removeFriendFrom", c, {{"playerId", playerId}, {"friendId", friendId}});
  }
  Outcome<Ticks> serverTime(const Caller& c) override { return call<Ticks>("serverTime", c, Json::object()); }
  // Refused here without a request; the handler's table has no such operation.
  Outcome<Done> moveClockForward(std::int64_t) override {
    return fail(ErrorCode::NotAllowed, "a hosted service keeps the real time");
  }

 private:
  // Sends the call once and never repeats it: after a timeout the service may already have carried
  // it out, and a second addCurrency would add the amount twice.
  template <class T>
  Outcome<T> call(const std::string& operation, const Caller& caller, const Json& args) {
    std::string body;
    try {
      // dump() throws on text that is not valid UTF-8, so such a call fails before anything is
      // sent.
      body = args.dump();
    } catch (const Json::type_error&) {
      return fail(ErrorCode::InvalidInput, "a text is not valid UTF-8");
    }
    httplib::Headers headers;
    // An empty session or secret is left out altogether. The handler's sessionOf() takes the
    // kBearer prefix off again.
    if (!caller.session.empty()) headers.emplace(wire::kSessionHeader, std::string(wire::kBearer) + caller.session);
    if (!caller.secret.empty()) headers.emplace(wire::kSecretHeader, caller.secret);
    const auto answer = http_.Post((std::string(wire::kApiPrefix) + operation).c_str(), headers, body, wire::kJsonType);
    // No HTTP answer came at all, as with a refused connection, a timeout or a certificate that
    // fails verification.
    if (!answer) return unreachable(httplib::to_string(answer.error()));
    return read<T>(answer->status, answer->body);
  }

  // A value needs both status 200 and a "result"; everything else is read as an error. An "error"
  // with code 1110 becomes InsufficientFunds whatever the HTTP status, since the code in the body
  // decides. T must be default-constructible and have a wire::fromJson.
  template <class T>
  static Outcome<T> read(int status, const std::string& body) {
    // With `false` a parse failure gives a discarded value instead of an exception, so a web page
    // sent by a proxy ends as Unreachable.
    const Json json = Json::parse(body, nullptr, false);
    const std::string unexpected = "it answered HTTP " + std::to_string(status) + " in an unknown form";
    if (json.is_discarded() || !json.is_object()) return unreachable(unexpected);
    try {
      if (status == 200 && json.contains("result")) {
        T value;
        wire::fromJson(json["result"], value);
        return value;
      }
      const Json& error = wire::member(json, "error");
      const std::int64_t code = wire::integer(error, "code");
      for (const ErrorCode known : kErrorCodes) {
        if (number(known) == code) return fail(known, wire::text(error, "message"));
      }
    } catch (const wire::BadArguments&) {
      return unreachable(unexpected);
    }
    // The error is well formed but its number is not in kErrorCodes, such as 1500.
    return unreachable(unexpected);
  }

  httplib::Client http_;
};

}  // namespace

// Compares text and looks up no names: a name other than "localhost" counts as another machine,
// even if it resolves to this one.
bool isLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  in_addr address{};
  // Takes only the full four-part form: "127.1" is not a match.
  if (inet_pton(AF_INET, host.c_str(), &address) != 1) return false;
  return (ntohl(address.s_addr) >> 24) == 127;
}

// Success means that the address is acceptable, not that the service is running; the first call
// finds that out.
Outcome<std::unique_ptr<Backend>> connectRemote(const RemoteOptions& options) {
  const auto address = parseAddress(options.url);
  if (!address) return address.error();
  if (address->scheme == "http" && !isLoopbackHost(address->host) && !options.allowPlainHttp) {
    return fail(ErrorCode::NotAllowed,
                "plain HTTP to another machine carries the session unencrypted: use https:// "
                "or allow plain HTTP in the settings");
  }
  return std::unique_ptr<Backend>(std::make_unique<HttpBackend>(address.value(), options));
}

std::unique_ptr<Client> startRemote(RemoteOptions options, std::string developerSecret, Client::TimeSource time) {
  // The closure owns the options and does not use them up, so it can be called later and more than
  // once.
  auto open = [options = std::move(options)] { return connectRemote(options); };
  return std::make_unique<Client>(std::move(open), std::move(developerSecret), std::move(time));
}

}  // namespace backend
