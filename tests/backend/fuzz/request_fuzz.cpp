/*
 * Turns a string of bytes into one request to an in-process RequestHandler and traps when the
 * reply breaks the wire's format. The harness is built on the first input and kept until the
 * process ends, so what one input stores is still there for the next. The two leading bytes are
 * decoded into a path, session, secret and method, which pass with the remaining bytes through
 * Harness::call, and its reply goes to check.
 */
#include "backend/fuzz/request_fuzz.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "backend/request_handler.h"
#include "backend/temp_dir.h"
#include "backend/wire.h"

namespace {

using namespace backend;
using Json = nlohmann::json;

const std::string kSecret = "secret-of-the-fuzzed-handler";

// One store for the whole run, with two named players whose sessions the inputs may use.
struct Harness {
  Harness() {
    spdlog::set_level(spdlog::level::off);
    BackendSettings settings;
    settings.developerSecret = kSecret;
    settings.couponProducts = {{"SEA", "quelbrine_ruby399"}};
    std::vector<std::unique_ptr<Service>> services;
    services.push_back(std::move(Service::openSqlite(dir / "fuzz.sqlite", settings, clock, Hosting::Hosted).value()));
    pool = std::make_unique<ServicePool>(std::move(services));
    handler = std::make_unique<RequestHandler>(*pool);
    names = RequestHandler::callNames();
    for (const char* id : {"fuzz-1", "fuzz-2"}) {
      const HttpReply login = call("POST", "/api/login", "", Json{{"customId", id}}.dump());
      sessions.push_back(Json::parse(login.body)["result"]["session"]);
      call("POST", "/api/setDisplayName", sessions.back(), Json{{"name", std::string("Player-") + id}}.dump());
    }
  }

  HttpReply call(std::string_view method, std::string_view path, const std::string& session, std::string_view body,
                 std::string_view secret = kSecret) {
    // With no session the header stays empty, so the handler sees a request without authorization
    // and not a bare "Bearer ".
    const std::string authorization = session.empty() ? "" : "Bearer " + session;
    return handler->handle(
        {.method = method, .path = path, .authorization = authorization, .secret = secret, .body = body});
  }

  backend::testing::TempDir dir;
  ManualClock clock{fromUnixSeconds(1'767'787'200)};
  std::unique_ptr<ServicePool> pool;
  std::unique_ptr<RequestHandler> handler;
  std::vector<std::string> names;
  std::vector<std::string> sessions;
};

// Every answer is a JSON object holding a result, or an error whose code goes with the status.
void check(const HttpReply& reply) {
  static const std::set<int> kStatuses = {200, 400, 401, 403, 404, 409, 503};
  if (!kStatuses.contains(reply.status)) __builtin_trap();
  const Json body = Json::parse(reply.body, nullptr, false);
  // The size test also refuses an object that holds both a result and an error.
  if (body.is_discarded() || !body.is_object() || body.size() != 1) __builtin_trap();
  if (reply.status == 200) {
    if (!body.contains("result")) __builtin_trap();
    return;
  }
  const auto error = body.find("error");
  if (error == body.end() || !error->contains("code") || !(*error)["code"].is_number_integer()) __builtin_trap();
  const auto code = static_cast<ErrorCode>((*error)["code"].get<int>());
  // A 404 may carry any integer code; for each other failure the status must be the one
  // wire::httpStatus derives from the code.
  if (reply.status != 404 && wire::httpStatus(code) != reply.status) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  if (size < 2) return 0;
  // With N call names, a remainder of N picks /health and N + 1 builds the path from the body's
  // first 16 bytes, which are still sent as part of the body too.
  const std::size_t pick = data[0] % (harness.names.size() + 2);
  const std::uint8_t flags = data[1];
  const std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string path;
  if (pick < harness.names.size()) {
    path = "/api/" + harness.names[pick];
  } else if (pick == harness.names.size()) {
    path = "/health";
  } else {
    path = "/api/" + std::string(body.substr(0, 16));
  }
  // Bit 0 takes a real session and bit 1 says whose, so flags of 3 give sessions[1]. Without bit
  // 0, bit 2 chooses between the session "x" and none.
  const std::string& session = (flags & 1) ? harness.sessions[(flags >> 1) & 1] : std::string((flags & 4) ? "x" : "");
  const std::string_view secret = (flags & 8) ? std::string_view(kSecret) : std::string_view("wrong-secret");
  check(harness.call((flags & 16) ? "GET" : "POST", path, session, body, secret));
  return 0;
}
