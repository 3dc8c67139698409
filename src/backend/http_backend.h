#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/client.h"

namespace backend {

struct RemoteOptions {
  std::string url;  // http:// or https://, host, optional port
  // Plain HTTP goes beyond this machine only when allowed: it carries the session and the secret unencrypted.
  bool allowPlainHttp = false;
  // The authorities that a certificate must come from, in a PEM file; empty: the system's.
  std::filesystem::path certificateAuthorities;
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds answerTimeout{15000};
};

// Whether `host` (a name, an IPv4 address or a bracketed IPv6 one) is this machine.
bool isLoopbackHost(const std::string& host);

// The service at a URL, over HTTP(S). Certificates are always verified; a call whose answer does not come in time
// fails with 1400 and is never sent again by the transport. Calls from one thread at a time.
Outcome<std::unique_ptr<Backend>> connectRemote(const RemoteOptions& options);

// The game's client of a hosted service.
std::unique_ptr<Client> startRemote(RemoteOptions options, std::string developerSecret, Client::TimeSource time = {});

}  // namespace backend
