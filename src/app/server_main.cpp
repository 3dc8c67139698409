// quelbrine-server: the game's backend for players on other machines, over HTTP(S) on a SQLite file or a
// PostgreSQL database.

#include <signal.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "backend/hosting.h"
#include "backend/http_server.h"
#include "backend/settings_file.h"

namespace {

constexpr int kDefaultConnections = 16;
constexpr int kDefaultThreads = 64;

// The two counts keep their defaults unless the command line sets them; serve takes an empty
// settingsFile as none given.
struct Options {
  std::string listen;
  std::string database;
  std::string settingsFile;
  std::string certificate;
  std::string privateKey;
  int connections = kDefaultConnections;
  int threads = kDefaultThreads;
};

// HOST:PORT, with the host in brackets for IPv6.
bool splitAddress(const std::string& listen, std::string& host, int& port) {
  // The last colon parts host from port, so the colons of an IPv6 host stay with it: "[::1]:8080"
  // gives "::1" and 8080.
  const auto colon = listen.rfind(':');
  // A colon at position 0 means an empty host, as in ":8080", which is refused.
  if (colon == std::string::npos || colon == 0) return false;
  host = listen.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  try {
    std::size_t used = 0;
    port = std::stoi(listen.substr(colon + 1), &used);
    // stoi stops at the first character that is no digit, so the whole remainder must have been
    // used: "80x" uses 2 of 3 characters and is refused. Ports 1 to 65535 pass.
    return used == listen.size() - colon - 1 && port > 0 && port < 65536;
  } catch (const std::logic_error&) {
    // stoi throws invalid_argument without digits and out_of_range for a number too large for an
    // int; both are logic_errors.
    return false;
  }
}

// Returns 2 when the address, settings or secret is refused, 1 when the store or the server fails,
// and 0 after an orderly stop.
int serve(const Options& options) {
  backend::ServerOptions server{
      .certificate = options.certificate, .privateKey = options.privateKey, .threads = options.threads};
  if (!splitAddress(options.listen, server.host, server.port)) {
    std::cerr << "quelbrine-server: --listen takes HOST:PORT, such as 127.0.0.1:8080\n";
    return 2;
  }
  // Naming no file is allowed, but a named file that does not exist ends the run here, before
  // loading.
  if (!options.settingsFile.empty() && !std::filesystem::exists(options.settingsFile)) {
    std::cerr << "quelbrine-server: there is no settings file " << options.settingsFile << "\n";
    return 2;
  }
  auto settings = backend::loadBackendSettings(options.settingsFile);
  if (!settings) {
    std::cerr << "quelbrine-server: " << settings.error().message << "\n";
    return 2;
  }
  auto secret = backend::hostedSecret(settings.value(), std::getenv("QUELBRINE_SECRET"));
  if (!secret) {
    std::cerr << "quelbrine-server: " << secret.error().message << "\n";
    return 2;
  }
  // Must be set before openHostedStore below is given the settings.
  settings->developerSecret = secret.value();

  // SIGTERM and SIGINT are taken by a thread of their own, which stops the server in order.
  sigset_t quit;
  sigemptyset(&quit);
  sigaddset(&quit, SIGTERM);
  sigaddset(&quit, SIGINT);
  // A new thread inherits its creator's signal mask, so the block has to precede the first thread.
  // A thread with these signals unblocked could take one by its default action, ending the process
  // before sigwait sees it.
  pthread_sigmask(SIG_BLOCK, &quit, nullptr);

  // Locals are destroyed in reverse order, so the clock outlasts the pool, and the pool outlasts
  // the handler built on it.
  backend::SystemClock clock;
  auto pool = backend::openHostedStore(options.database, settings.value(), clock, options.connections);
  if (!pool) {
    std::cerr << "quelbrine-server: the database cannot be used: " << pool.error().message << "\n";
    return 1;
  }
  backend::RequestHandler handler(*pool.value());
  try {
    backend::HttpServer http(handler, server);
    std::thread stopper([&] {
      int signal = 0;
      // Takes a blocked signal as an ordinary return value, so the code after it runs on a normal
      // thread and may log and lock, which a signal handler may not.
      sigwait(&quit, &signal);
      spdlog::info("server: stopping on signal {}", signal);
      http.stop();
    });
    spdlog::info("server: serving {} on {}:{} with {} connection(s) to the store",
                 options.certificate.empty() ? "HTTP" : "HTTPS", server.host, http.port(), pool.value()->size());
    http.run();
    // The stopper waits for a signal: one that stops the server from elsewhere would leave it waiting.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // Ends the thread before http and quit, which it uses by reference, go out of scope.
    stopper.join();
  } catch (const std::runtime_error& e) {
    std::cerr << "quelbrine-server: " << e.what() << "\n";
    return 1;
  }
  spdlog::info("server: stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The log goes to standard error, a line a failure.
  spdlog::set_default_logger(spdlog::stderr_color_mt("quelbrine-server"));
  Options options;
  CLI::App cli("Serves the game's backend to players on other machines.", "quelbrine-server");
  cli.add_option("--listen", options.listen, "Address to serve on")->type_name("HOST:PORT")->required();
  cli.add_option("--db", options.database, "A SQLite file, or a postgresql:// URI")
      ->type_name("FILE|postgresql://...")
      ->required();
  cli.add_option("--settings", options.settingsFile, "The backend's settings (JSON)")->type_name("FILE");
  cli.add_option("--certificate", options.certificate, "Serve HTTPS with this certificate chain")->type_name("PEM");
  cli.add_option("--key", options.privateKey, "The certificate's private key")->type_name("PEM");
  cli.add_option("--connections", options.connections, "Connections to the database")->check(CLI::Range(1, 256));
  cli.add_option("--threads", options.threads, "Requests served at once")->check(CLI::Range(1, 1024));
  // Returns from main by itself on a parse error or --help, so serve only sees options that passed
  // the checks above.
  CLI11_PARSE(cli, argc, argv);
  return serve(options);
}
