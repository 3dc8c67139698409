/*
 * Sends malformed, oversized, unauthorized and stalled requests to a real HTTP server in the same
 * process and checks both the refusal and that the player's data survived it. The fixture logs one
 * player in and stores a name and a private key; the tests then go through post(), or a bare
 * socket where an HTTP client would be too well behaved. Most of them end with expectUnchanged(),
 * which reads the name and the key back over the same connection settings.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "backend/hosting/served.h"
#include "backend/temp_dir.h"

namespace backend::testing {
namespace {

using Json = nlohmann::json;

const std::string kSecret = "secret-of-the-hosting-tests";

// A hosted SQLite store served on loopback, with one player who has a name and a private key, and raw HTTP to it.
class BadRequests : public ::testing::Test {
 protected:
  BadRequests() {
    settings.developerSecret = kSecret;
    // The settings must hold the secret before the store is opened with them, since the later
    // calls present that secret.
    auto service = Service::openSqlite(dir / "backend.sqlite", settings, clock, Hosting::Hosted);
    std::vector<std::unique_ptr<Service>> services;
    services.push_back(std::move(service.value()));
    served = std::make_unique<Served>(std::move(services), ServerOptions{.idleTimeout = std::chrono::seconds(1)});
    http = std::make_unique<httplib::Client>(served->url());
    // The session is still empty here, so login goes out with nothing after "Bearer "; the calls
    // below it use the session it returns.
    const Json login = post("login", R"({"customId":"device-1"})").second;
    session = login["result"]["session"];
    playerId = login["result"]["playerId"];
    EXPECT_EQ(post("setDisplayName", R"({"name":"Marin"})").first, 200);
    EXPECT_EQ(post("writeData", R"({"values":{"k":"kept"},"public":false})").first, 200);
  }

  // The status and the body of a call, made with the player's session and the secret unless told otherwise.
  std::pair<int, Json> post(const std::string& call, const std::string& body, httplib::Headers headers = {}) {
    // Empty headers stand for the usual pair, so a case that wants to leave one out has to pass
    // the other.
    if (headers.empty()) headers = {{"Authorization", "Bearer " + session}, {"X-Developer-Secret", kSecret}};
    const auto answer = http->Post(("/api/" + call).c_str(), headers, body, "application/json");
    // A status of 0 means that no HTTP answer came at all. The null JSON beside it makes code()
    // throw, so a lost connection fails the test and cannot pass for a result.
    if (!answer) return {0, Json()};
    return {answer->status, Json::parse(answer->body, nullptr, false)};
  }

  // The error code of an answer, 0 for a result.
  static int code(const std::pair<int, Json>& answer) {
    if (answer.second.contains("result")) return 0;
    return answer.second.at("error").at("code").get<int>();
  }

  // Reads with the current session, which must still be the first player's for the private key to
  // appear. The comparison is with the whole object, so an extra key in the answer fails it as
  // well as a changed value.
  void expectUnchanged() {
    const auto data = post("readData", R"({"playerId":")" + playerId + R"(","keys":[]})");
    EXPECT_EQ(data.second["result"], Json::parse(R"({"k":{"value":"kept","public":false}})"));
    EXPECT_EQ(post("account", "{}").second["result"]["displayName"], "Marin");
  }

  // The server is declared after the directory, clock and settings and before the client, so on
  // the way out the client goes first, then the server, and only then the directory that holds its
  // database.
  TempDir dir;
  ManualClock clock{fromUnixSeconds(1'767'787'200)};
  BackendSettings settings;
  std::unique_ptr<Served> served;
  std::unique_ptr<httplib::Client> http;
  std::string session, playerId;
};

TEST_F(BadRequests, UnreadableRequestsAreRefusedWithInvalidInputAndChangeNothing) {
  struct Case {
    std::string what, call, body;
  };
  // The amount 18446744073709551615 is 2^64 - 1, above the signed 64-bit maximum of
  // 9223372036854775807. In the invalid name, the byte C3 opens a two-byte UTF-8 sequence, but 28
  // cannot continue one. An unknown call under /api/ is expected to give 400 like the rest, not
  // 404.
  const Case cases[] = {
      {"not JSON", "writeData", R"({"values":)"},
      {"not an object", "writeData", R"([{"values":{"k":"x"},"public":false}])"},
      {"a missing member", "writeData", R"({"values":{"k":"x"}})"},
      {"a member of the wrong type", "writeData", R"({"values":{"k":5},"public":false})"},
      {"a number out of range", "subtractCurrency", R"({"code":"RB","amount":18446744073709551615})"},
      {"a fraction", "subtractCurrency", R"({"code":"RB","amount":1.5})"},
      {"invalid UTF-8", "setDisplayName", "{\"name\":\"Ma\xC3\x28rin\"}"},
      {"nested too deeply", "writeData", R"({"values":{"k":"x"},"public":false,"extra":[[[[[[[[[[1]]]]]]]]]]})"},
      {"an unknown call", "giveEverything", "{}"},
      {"a deep body", "login", std::string(100'000, '[') + std::string(100'000, ']')},
  };
  for (const Case& c : cases) {
    const auto answer = post(c.call, c.body);
    EXPECT_EQ(answer.first, 400) << c.what;
    // 1000 is the code these refusals share; the status alone would not show that the body still
    // follows the wire's error format.
    EXPECT_EQ(code(answer), 1000) << c.what;
  }
  expectUnchanged();
}

TEST_F(BadRequests, AnOversizedBodyIsRefusedBeforeItIsRead) {
  // The value alone is 9 MiB of otherwise valid JSON, so its size is the only thing to refuse. The
  // status differs from other bad input, 413 instead of 400, while the code stays 1000.
  const std::string huge = R"({"values":{"k":")" + std::string(9 * 1024 * 1024, 'x') + R"("},"public":false})";
  const auto answer = post("writeData", huge);
  EXPECT_EQ(answer.first, 413);
  EXPECT_EQ(code(answer), 1000);
  expectUnchanged();
}

TEST_F(BadRequests, SessionsAndTheSecretAreCheckedOverTheWire) {
  const std::string otherSession = std::string(64, 'a');
  struct Case {
    std::string what;
    httplib::Headers headers;
    std::string call, body;
    int code;
  };
  // 1074 answers a missing or unusable session and 1002 a missing or wrong secret. The third case
  // sends the real session and leaves out only the "Bearer " prefix, which shows that the prefix
  // is required. The last one tries to delete the account, so the check after the loop also proves
  // that the account is still there.
  const Case cases[] = {
      {"no session", {{"X-Developer-Secret", kSecret}}, "account", "{}", 1074},
      {"a forged session", {{"Authorization", "Bearer " + otherSession}}, "account", "{}", 1074},
      {"a session without Bearer", {{"Authorization", session}}, "account", "{}", 1074},
      {"no secret", {{"Authorization", "Bearer " + session}}, "readTags", R"({"playerId":")" + playerId + "\"}", 1002},
      {"a wrong secret",
       {{"Authorization", "Bearer " + session}, {"X-Developer-Secret", kSecret + "x"}},
       "deleteAccount",
       R"({"playerId":")" + playerId + "\"}",
       1002},
  };
  for (const Case& c : cases) EXPECT_EQ(code(post(c.call, c.body, c.headers)), c.code) << c.what;
  expectUnchanged();
}

TEST_F(BadRequests, AnotherPlayersPrivateKeysStayHidden) {
  const std::string marin = playerId;
  // Replacing the session makes the next post() speak for the second player, while playerId still
  // names the first.
  session = post("login", R"({"customId":"device-2"})").second["result"]["session"];
  const auto data = post("readData", R"({"playerId":")" + marin + R"(","keys":["k"]})");
  // The private key is left out of the result without an error, so the caller gets an empty
  // object.
  EXPECT_EQ(data.second["result"], Json::object());
}

TEST_F(BadRequests, HealthAnswersAndOtherAddressesAreNotFound) {
  const auto health = http->Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  const auto elsewhere = http->Get("/admin");
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->status, 404);
  // The address is a known call but the method is GET, so the expected refusal is 400, where an
  // address outside the API gets 404.
  const auto got = http->Get("/api/account");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 400);
}

// A connection that sends half a request and then nothing.
class StalledConnection {
 public:
  explicit StalledConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The header promises 100 bytes and only 8 of the body follow, which leaves the server waiting
    // for 92 more that never come.
    const std::string half = "POST /api/login HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"custom";
    EXPECT_EQ(::send(socket_, half.data(), half.size(), 0), static_cast<ssize_t>(half.size()));
  }
  ~StalledConnection() { ::close(socket_); }

  bool stillOpen() {
    char byte = 0;
    // MSG_DONTWAIT returns at once and MSG_PEEK leaves what it finds in the queue. EAGAIN means
    // open with nothing to read; a closed connection would give 0 and an answer a positive count.
    return ::recv(socket_, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && errno == EAGAIN;
  }

  // Whether the server has closed it, waiting up to `seconds`.
  bool closedWithin(int seconds) {
    // The timeout bounds each recv and not the whole loop. When it runs out, recv fails with
    // another error than ECONNRESET and the result is false.
    timeval wait{.tv_sec = seconds, .tv_usec = 0};
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char buffer[512];
    for (;;) {
      const ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
      // Bytes that arrive are skipped, because the server may send an answer before it closes. An
      // orderly close reads as 0; a reset counts as closed too.
      if (got == 0) return true;
      if (got < 0) return errno == ECONNRESET;
    }
  }

 private:
  int socket_;
};

TEST_F(BadRequests, StalledConnectionsHoldUpNobodyAndAreDropped) {
  std::vector<std::unique_ptr<StalledConnection>> stalled;
  for (int i = 0; i < 8; ++i) stalled.push_back(std::make_unique<StalledConnection>(served->port()));
  EXPECT_EQ(code(post("account", "{}")), 0);
  // This must directly follow the account call: only while the eight connections are still open
  // does its answer show that they held up nobody. The fixture's idle timeout is one second, so
  // the five seconds below leave room for a slow machine.
  for (auto& connection : stalled) EXPECT_TRUE(connection->stillOpen()) << "answered only once the stalls ended";
  for (auto& connection : stalled) EXPECT_TRUE(connection->closedWithin(5));
  expectUnchanged();
}

}  // namespace
}  // namespace backend::testing
