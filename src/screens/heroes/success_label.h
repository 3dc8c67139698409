#pragma once

#include <string>

namespace engine {
class Object;
}

namespace quelbrine {

inline constexpr double kResultSeconds = 0.6;

// The row's "result" label shows "[00ff00][text]" (or red for a failure) and hides 0.6 s after the last call.
void flashResult(engine::Object& row, const std::string& text, bool success);

}  // namespace quelbrine
