#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backend/request_handler.h"

namespace backend {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  // Both given: HTTPS with this certificate chain and key (PEM); neither: plain HTTP.
  std::filesystem::path certificate;
  std::filesystem::path privateKey;
  int threads = 64;
  // A connection that sends nothing for so long is closed, so that a stalled client holds a thread no longer.
  std::chrono::seconds idleTimeout{5};
};

// Serves a handler over HTTP(S): one request a connection, each on a thread of a pool.
class HttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  // Binds at once; throws std::runtime_error naming the address when it cannot.
  HttpServer(RequestHandler& handler, const ServerOptions& options);
  HttpServer(Handler handler, const ServerOptions& options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int port() const { return port_; }
  // Serves until stop(); the requests under way are answered first.
  void run();
  // From any thread, also before run().
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace backend
