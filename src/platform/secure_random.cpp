#include "platform/secure_random.h"

#include <sodium.h>

#include <stdexcept>

namespace platform {

void requireSodium() {
  // sodium_init is safe to call again and from several threads; a negative answer is the only failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

std::string hexOf(std::span<const unsigned char> bytes) {
  std::string hex(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
  hex.pop_back();
  return hex;
}

}  // namespace platform
