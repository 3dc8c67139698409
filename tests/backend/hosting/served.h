/*
 * Runs the real HTTP server on a thread of the test process and hands out transports that talk to
 * it over loopback. Served owns the chain from service pool to handler to server and stops it when
 * destroyed. servedBackend wraps a server and one transport so that a test can use the pair as a
 * plain Backend.
 */
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/http_backend.h"
#include "backend/http_server.h"
#include "backend/request_handler.h"
#include "backend/service_pool.h"

namespace backend::testing {

// Services served over HTTP in this process, on a free loopback port, until it goes.
class Served {
 public:
  explicit Served(std::vector<std::unique_ptr<Service>> services, ServerOptions options = {})
      : Served(std::make_unique<ServicePool>(std::move(services)), options) {}
  // Members are initialized in the order they are declared, so the handler finds its pool, the
  // server its handler, and the thread, declared last, a finished server to run.
  explicit Served(std::unique_ptr<ServicePool> pool, ServerOptions options = {})
      : pool_(std::move(pool)), handler_(*pool_), server_(handler_, options), thread_([this] { server_.run(); }) {
    scheme_ = options.certificate.empty() ? "http" : "https";
  }
  ~Served() {
    // run() has to return before the join can finish, and the join has to finish before the server
    // the thread uses is destroyed.
    server_.stop();
    thread_.join();
  }
  Served(const Served&) = delete;
  Served& operator=(const Served&) = delete;

  std::string url() const { return scheme_ + "://127.0.0.1:" + std::to_string(server_.port()); }
  int port() const { return server_.port(); }
  void stop() { server_.stop(); }

  // A transport to this server.
  std::unique_ptr<Backend> connect(RemoteOptions options = {}) const {
    // A url set by the caller is replaced; the other options are kept.
    options.url = url();
    auto backend = connectRemote(options);
    if (!backend) throw std::runtime_error(backend.error().message);
    return std::move(backend.value());
  }

 private:
  std::unique_ptr<ServicePool> pool_;
  RequestHandler handler_;
  HttpServer server_;
  std::string scheme_;
  std::thread thread_;
};

// The transport and the server behind it, as one backend.
inline std::shared_ptr<Backend> servedBackend(std::unique_ptr<ServicePool> pool) {
  // The transport is declared second and so destroyed first, while its server still runs.
  struct Both {
    std::unique_ptr<Served> served;
    std::unique_ptr<Backend> transport;
  };
  auto both = std::make_shared<Both>();
  both->served = std::make_unique<Served>(std::move(pool));
  both->transport = both->served->connect();
  // The pointer leads to the transport but shares ownership of the pair, so the server lives as
  // long as someone holds the backend.
  return std::shared_ptr<Backend>(both, both->transport.get());
}

}  // namespace backend::testing
