#pragma once

#include <cstddef>
#include <cstdint>

// Runs one request made of fuzzed bytes through the server's handler on a hosted SQLite store, and traps on an
// answer that breaks the wire's rules. The first byte picks the address, the second the session, secret and method;
// the rest is the body. libFuzzer calls it (scripts/fuzz-requests); the tests replay what it found.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
