#pragma once

#include <functional>
#include <string_view>

namespace app {

// Runs a program's body and turns what stops it into one clear line on standard error and exit status 1: no
// display, a bad setting, a content error with its file and line, or any other failure with its reason.
int reportingStops(std::string_view program, const std::function<int()>& body);

}  // namespace app
