#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace baker {

// The numbers of an attribute such as "-32 -32 64 64" (spaces or commas between); nothing when any is no number.
std::optional<std::vector<double>> parseNumbers(std::string_view text);

}  // namespace baker
