#pragma once

#include <cstdint>
#include <string>

namespace quelbrine::meta {

// "DD:HH:MM:SS" of a time left in whole seconds (0 and below read 00:00:00:00).
std::string daysClock(std::int64_t seconds);
// "HH:MM:SS" with the days counted into the hours.
std::string hoursClock(std::int64_t seconds);

}  // namespace quelbrine::meta
