#pragma once

namespace platform {

// Initialises libsodium once; throws std::runtime_error when it cannot be (no source of randomness).
void requireSodium();

}  // namespace platform
