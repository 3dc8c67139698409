#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace platform {

// Initialises libsodium once; throws std::runtime_error when it cannot be (no source of randomness).
void requireSodium();

// Lowercase hex digits of the bytes.
std::string hexOf(std::span<const unsigned char> bytes);

}  // namespace platform
