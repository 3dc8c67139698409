#include "backend/http_server.h"

#include <httplib.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "backend/wire.h"

namespace backend {
namespace {

// The library listens with a backlog of 5, which refuses connections under load; the socket is listened on
// again with this one.
constexpr int kListenBacklog = 4096;

std::unique_ptr<httplib::Server> makeServer(const ServerOptions& options) {
  if (options.certificate.empty() != options.privateKey.empty()) {
    throw std::runtime_error("HTTPS needs both a certificate and its private key");
  }
  if (options.certificate.empty()) return std::make_unique<httplib::Server>();
  auto server = std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.privateKey.c_str());
  if (!server->is_valid()) {
    throw std::runtime_error("the certificate " + options.certificate.string() + " or its key cannot be used");
  }
  return server;
}

}  // namespace

struct HttpServer::Impl {
  std::unique_ptr<httplib::Server> server;
  std::atomic<int> listening{-1};
  std::atomic<bool> stopped{false};
  std::atomic<bool> entered{false};
  std::atomic<bool> left{false};
};

HttpServer::HttpServer(RequestHandler& handler, const ServerOptions& options)
    : HttpServer([&handler](const HttpRequest& request) { return handler.handle(request); }, options) {}

HttpServer::HttpServer(Handler handler, const ServerOptions& options) : impl_(std::make_unique<Impl>()) {
  impl_->server = makeServer(options);
  httplib::Server& server = *impl_->server;
  const int threads = options.threads;
  // The library's interface takes a pool it will own and delete.
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  // An idle keep-alive connection would hold its thread: every connection carries one request.
  server.set_keep_alive_max_count(1);
  server.set_tcp_nodelay(true);
  server.set_read_timeout(options.idleTimeout);
  server.set_write_timeout(options.idleTimeout);
  server.set_payload_max_length(wire::kMaxBodyBytes);
  server.set_socket_options([this](int socket) {
    httplib::default_socket_options(socket);
    int expected = -1;
    impl_->listening.compare_exchange_strong(expected, socket);
  });
  const auto serve = [handler = std::move(handler)](const httplib::Request& in, httplib::Response& out) {
    const HttpReply reply = handler({.method = in.method,
                                     .path = in.path,
                                     .authorization = in.get_header_value(wire::kSessionHeader),
                                     .secret = in.get_header_value(wire::kSecretHeader),
                                     .body = in.body});
    out.status = reply.status;
    out.set_content(reply.body, wire::kJsonType);
  };
  server.Post(".*", serve);
  server.Get(".*", serve);
  server.set_error_handler([](const httplib::Request& in, httplib::Response& out) {
    // The library's own refusals (oversized body, unknown method) get a body in the service's form.
    if (!out.body.empty()) return;
    spdlog::warn("server: {} {}: HTTP {}", in.method, in.path.substr(0, 64), out.status);
    const std::string why = "the request cannot be read (HTTP " + std::to_string(out.status) + ")";
    out.set_content(wire::errorBody(fail(ErrorCode::InvalidInput, why)).dump(), wire::kJsonType);
  });
  port_ = options.port == 0 ? server.bind_to_any_port(options.host) : options.port;
  if (options.port != 0 && !server.bind_to_port(options.host, options.port)) port_ = -1;
  if (port_ <= 0) {
    throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));
  }
  if (const int socket = impl_->listening.load(); socket >= 0) ::listen(socket, kListenBacklog);
}

HttpServer::~HttpServer() { stop(); }

void HttpServer::run() {
  impl_->entered = true;
  if (!impl_->stopped) impl_->server->listen_after_bind();
  impl_->left = true;
}

void HttpServer::stop() {
  impl_->stopped = true;
  if (!impl_->entered) return;
  // run() may not have begun listening yet: the library ignores a stop until then.
  while (!impl_->left && !impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  impl_->server->stop();
}

}  // namespace backend
