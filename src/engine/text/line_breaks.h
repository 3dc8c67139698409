#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/script.h"

namespace engine::text {

// What may happen after each character.
enum class Break : std::uint8_t { Must, Allowed, None };

// The break after each character of `text` (the last is always Must). Korean is broken at spaces only, not
// between syllables, and no line starts with a small kana or the prolonged sound mark.
std::vector<Break> lineBreaks(std::u32string_view text, Script script);

}  // namespace engine::text
