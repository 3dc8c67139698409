/*
 * Tests the client's side of the wire: which addresses it accepts, how it reports a server that is
 * silent, gone or restarted, and how it verifies HTTPS. The servers are real ones in this process
 * on loopback, or a bare socket that never answers. Connecting only judges the address, so a
 * server that cannot be reached shows up as Unreachable on the first call and not from
 * connectRemote.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "backend/hosting/served.h"
#include "backend/temp_dir.h"

namespace backend::testing {
namespace {

const std::string kSecret = "secret-of-the-hosting-tests";

std::vector<std::unique_ptr<Service>> hostedSqlite(const std::filesystem::path& file, const Clock& clock) {
  BackendSettings settings;
  settings.developerSecret = kSecret;
  std::vector<std::unique_ptr<Service>> services;
  services.push_back(std::move(Service::openSqlite(file, settings, clock, Hosting::Hosted).value()));
  return services;
}

TEST(Transport, OnlyLoopbackAddressesCountAsThisMachine) {
  // The whole 127 block counts, not just its first address. The names refused below include some
  // that merely begin like a loopback host, which a comparison of prefixes would let through.
  for (const char* host : {"localhost", "127.0.0.1", "127.8.0.3", "[::1]"}) EXPECT_TRUE(isLoopbackHost(host)) << host;
  for (const char* host :
       {"128.0.0.1", "10.0.0.1", "example.org", "localhost.example.org", "127.0.0.1.example.org", "[::2]", ""}) {
    EXPECT_FALSE(isLoopbackHost(host)) << host;
  }
}

TEST(Transport, PlainHttpBeyondThisMachineNeedsLeave) {
  // Nothing is sent: the address is judged before any connection.
  EXPECT_EQ(connectRemote({.url = "http://192.0.2.7:8080"}).code(), ErrorCode::NotAllowed);
  // Either leave for plain HTTP or an https address gets past the check. A lone trailing slash is
  // accepted, while a path such as /api makes the address invalid input, a different code from the
  // refusal above.
  EXPECT_TRUE(connectRemote({.url = "http://192.0.2.7:8080", .allowPlainHttp = true}).ok());
  EXPECT_TRUE(connectRemote({.url = "https://192.0.2.7"}).ok());
  EXPECT_TRUE(connectRemote({.url = "http://127.0.0.1:8080/"}).ok());
  for (const char* url : {"ftp://127.0.0.1", "http://", "http://127.0.0.1:8080/api", "http://a b", "127.0.0.1:80"}) {
    EXPECT_EQ(connectRemote({.url = url}).code(), ErrorCode::InvalidInput) << url;
  }
}

// Accepts connections, counts the requests that arrive and never answers.
class SilentServer {
 public:
  SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    ::listen(socket_, 16);
    // Started last, when the socket already listens and the port is known, so the thread and the
    // test find both ready.
    thread_ = std::thread([this] { accept(); });
  }
  ~SilentServer() {
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
    // The shutdown wakes the blocked accept, which fails and ends the loop. The join must come
    // before the connections are closed, because the thread adds to that list without a lock.
    thread_.join();
    for (const int connection : connections_) ::close(connection);
  }
  int port() const { return port_; }
  int requests() const { return requests_; }

 private:
  void accept() {
    for (;;) {
      const int connection = ::accept(socket_, nullptr, nullptr);
      if (connection < 0) return;
      // Kept open until the destructor, so that the client waits for its answer and does not see a
      // closed connection.
      connections_.push_back(connection);
      char buffer[4096];
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      // One read is made for each connection, so a request sent again over a new connection would
      // count as a second one.
      if (got > 0 && std::string_view(buffer, static_cast<std::size_t>(got)).starts_with("POST ")) ++requests_;
    }
  }

  int socket_;
  int port_ = 0;
  // Atomic because the test reads it while the accepting thread may still add to it.
  std::atomic<int> requests_{0};
  std::vector<int> connections_;
  std::thread thread_;
};

TEST(Transport, ACallWithoutAnAnswerTimesOutAndIsNeverSentAgain) {
  SilentServer silent;
  auto backend = connectRemote(
      {.url = "http://127.0.0.1:" + std::to_string(silent.port()), .answerTimeout = std::chrono::milliseconds(300)});
  ASSERT_TRUE(backend);
  const auto spent = backend.value()->subtractCurrency({std::string(64, 'a'), kSecret}, "RB", 100);
  EXPECT_EQ(spent.code(), ErrorCode::Unreachable);
  // Leaves time for a late second attempt to arrive before the count is read. A spend must not be
  // repeated, since the first one may have been carried out even though its answer never came.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(silent.requests(), 1);
}

TEST(Transport, AServiceThatIsDownAnswersUnreachable) {
  // Taken from a server that is gone by the end of the block, so it is a port where nothing is
  // expected to listen.
  int port = 0;
  {
    TempDir dir;
    ManualClock clock(fromUnixSeconds(1'767'787'200));
    Served served(hostedSqlite(dir / "backend.sqlite", clock));
    port = served.port();
  }
  auto backend = connectRemote({.url = "http://127.0.0.1:" + std::to_string(port)});
  EXPECT_EQ(backend.value()->login("device-1").code(), ErrorCode::Unreachable);
}

TEST(Transport, PlayersStayLoggedInAcrossARestartOfTheServer) {
  TempDir dir;
  ManualClock clock(fromUnixSeconds(1'767'787'200));
  auto served = std::make_unique<Served>(hostedSqlite(dir / "backend.sqlite", clock));
  const int port = served->port();
  Client client([url = served->url()] { return connectRemote({.url = url}); }, kSecret);
  std::vector<std::string> seen;
  const auto note = [&](const auto& outcome) {
    seen.push_back(outcome ? "ok" : std::to_string(number(outcome.code())));
  };
  client.login("device-1", note);
  // Waits for the login to finish and poll() to take in its outcome before the server goes,
  // because the later calls rely on that session and player id.
  client.waitForWorker();
  client.poll();
  served.reset();
  client.writeData({{"k", "while down"}}, Visibility::Private, note);
  // The write has to fail against the dead port before the server returns; otherwise it might
  // reach the new one and the 1400 expected below would be missing.
  client.waitForWorker();
  // The same file brings back the stored sessions, and the same port keeps the client's address
  // valid.
  served = std::make_unique<Served>(hostedSqlite(dir / "backend.sqlite", clock), ServerOptions{.port = port});
  client.writeData({{"k", "after the restart"}}, Visibility::Private, note);
  client.readData(client.playerId(), {"k"}, [&](const Outcome<DataMap>& data) {
    seen.push_back(data ? data->at("k").value : std::to_string(number(data.code())));
  });
  client.waitForWorker();
  client.poll();
  // One entry for each call in the order made: login, the write while the server was down, the
  // write after the restart and the value read back. No second login was needed.
  EXPECT_THAT(seen, ::testing::ElementsAre("ok", "1400", "ok", "after the restart"));
}

// A certificate for 127.0.0.1 that no authority signed, made with the openssl tool.
struct SelfSigned {
  explicit SelfSigned(const std::filesystem::path& dir) : certificate(dir / "cert.pem"), key(dir / "key.pem") {
    // -nodes leaves the key without a passphrase, so the server can load it unattended. The
    // alternative name is needed because clients match an IP address against that entry.
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        key.string() + " -out " + certificate.string() + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  std::filesystem::path certificate, key;
};

TEST(Transport, HttpsIsVerifiedAgainstTheAuthoritiesGiven) {
  TempDir dir;
  const SelfSigned tls(dir.path());
  ManualClock clock(fromUnixSeconds(1'767'787'200));
  // Giving a certificate also turns the scheme of url() to https, so connect() needs only to be
  // told which authority to accept.
  Served served(hostedSqlite(dir / "backend.sqlite", clock),
                ServerOptions{.certificate = tls.certificate, .privateKey = tls.key});
  ASSERT_EQ(served.url().substr(0, 8), "https://");
  EXPECT_TRUE(served.connect({.certificateAuthorities = tls.certificate})->login("device-1").ok());
  // The system's authorities know nothing of it.
  EXPECT_EQ(served.connect()->login("device-1").code(), ErrorCode::Unreachable);
  // Plain HTTP to an HTTPS port gets no answer that could be taken for one.
  auto plain = connectRemote({.url = "http://127.0.0.1:" + std::to_string(served.port())});
  EXPECT_EQ(plain.value()->login("device-1").code(), ErrorCode::Unreachable);
}

}  // namespace
}  // namespace backend::testing
