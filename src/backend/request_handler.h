#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/service_pool.h"

namespace backend {

// An HTTP request as the handler sees it: the transport has read it whole and within its limits.
struct HttpRequest {
  std::string_view method;
  std::string_view path;
  std::string_view authorization;  // the header's value, "Bearer TOKEN"
  std::string_view secret;
  std::string_view body;
};

struct HttpReply {
  int status = 200;
  std::string body;  // JSON
};

// Turns requests into calls of the service and its answers into JSON, and nothing more: every rule is the
// service's. A request that cannot be read is answered with 1000 and reaches no service; every failure is logged
// in one line, without the session or the secret.
class RequestHandler {
 public:
  explicit RequestHandler(ServicePool& pool) : pool_(pool) {}

  HttpReply handle(const HttpRequest& request);

  // The names of the calls, each served at "/api/" + name.
  static std::vector<std::string> callNames();

 private:
  HttpReply call(std::string_view operation, const HttpRequest& request);
  HttpReply health();

  ServicePool& pool_;
};

}  // namespace backend
