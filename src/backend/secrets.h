#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "backend/outcome.h"

namespace backend {

// Lower-case hexadecimal of `bytes` random bytes.
std::string randomHex(std::size_t bytes);

// What the store keeps in place of a custom id or a session token: a hash in hexadecimal, keyed with the kind of
// text so that the hashes of two kinds never match.
std::string hashSecret(std::string_view kind, std::string_view secret);

// Compares in time that does not depend on where the two differ.
bool sameSecret(std::string_view a, std::string_view b);

// The developer secret of an embedded backend: read from `file`, or made and kept there (readable by its owner
// only) on the first run.
Outcome<std::string> developerSecretIn(const std::filesystem::path& file);

}  // namespace backend
