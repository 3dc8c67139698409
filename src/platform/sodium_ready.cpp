#include "platform/sodium_ready.h"

#include <sodium.h>

#include <stdexcept>

namespace platform {

void requireSodium() {
  // sodium_init is safe to call again and from several threads; a negative answer is the only failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace platform
