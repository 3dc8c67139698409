#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "backend/http_backend.h"

namespace backend::testing {

// A free port on loopback, as the system hands one out.
int freePort();

// quelbrine-server run as a process of its own, its standard error kept in a file.
class ServerProcess {
 public:
  ServerProcess(std::vector<std::string> arguments, std::map<std::string, std::string> environment,
                std::filesystem::path log);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Whether it answers on its health address within `seconds`.
  bool healthyWithin(const std::string& url, double seconds);
  void signal(int number) const { ::kill(pid_, number); }
  // Its exit status (or 128 + the signal that ended it); waits for it.
  int wait();
  std::string log() const;

 private:
  pid_t pid_ = -1;
  std::filesystem::path log_;
  bool ended_ = false;
  int status_ = 0;
};

}  // namespace backend::testing
