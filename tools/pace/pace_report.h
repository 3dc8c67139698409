#pragma once

#include <cstdint>
#include <string>

#include "pace/pace_bot.h"

namespace pace {

// The curve as a table: one row a seed and point in time.
std::string headerText();
std::string rowText(std::uint64_t seed, const Progress& progress);

}  // namespace pace
