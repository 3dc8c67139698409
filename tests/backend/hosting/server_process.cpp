/*
 * Starts the server binary as a child process, watches it through its health address and collects
 * its exit status. The constructor forks and returns at once in the parent, so a caller uses
 * healthyWithin() before sending requests. The child is reaped once, by healthyWithin() or wait(),
 * and ended_ records that for the other methods.
 */
#include "backend/hosting/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <stdexcept>

namespace backend::testing {

int freePort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // Port 0 in the bind lets the system choose, and getsockname reads the choice back into the same
  // address.
  socklen_t size = sizeof address;
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(socket);
  return ntohs(address.sin_port);
}

ServerProcess::ServerProcess(std::vector<std::string> arguments, std::map<std::string, std::string> environment,
                             std::filesystem::path log)
    : log_(std::move(log)) {
  arguments.insert(arguments.begin(), QUELBRINE_SERVER);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot start the server");
  if (pid_ > 0) return;
  // Appending lets several processes started with one path share a log. Both output streams go to
  // it.
  const int out = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  ::dup2(out, STDERR_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::unsetenv("QUELBRINE_SECRET");
  // These come after the removal of QUELBRINE_SECRET, so the server has that secret only if the
  // map names it and not from the tests' own environment.
  for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
  // execv needs a null-terminated array of pointers, which point into the strings of arguments. It
  // returns only on failure, and the child then leaves with 127.
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

ServerProcess::~ServerProcess() {
  // A reaped process must not be signalled, since the system may have given its number to another
  // one.
  if (ended_) return;
  ::kill(pid_, SIGKILL);
  wait();
}

bool ServerProcess::healthyWithin(const std::string& url, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  httplib::Client http(url);
  http.set_connection_timeout(std::chrono::milliseconds(200));
  while (std::chrono::steady_clock::now() < until) {
    if (const auto answer = http.Get("/health"); answer && answer->status == 200) return true;
    // A server that exited on its own ends the wait early. Its status is kept, so wait() can still
    // report it.
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
      ended_ = true;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int ServerProcess::wait() {
  if (!ended_) ::waitpid(pid_, &status_, 0);
  ended_ = true;
  // A process ended by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

std::string ServerProcess::log() const {
  std::ifstream in(log_);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace backend::testing
