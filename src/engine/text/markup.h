#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"

namespace engine::text {

// One character to show, with the colour and weight that the codes before it chose.
struct StyledChar {
  char32_t code = 0;
  std::optional<Color> color;  // none: the label's own, which can change without laying the text out again
  bool bold = false;
  bool operator==(const StyledChar&) const = default;
};

// Reads the codes of a label's text: [rrggbb] and [rrggbbaa] (hex digits of either case) colour what
// follows, [-] goes back to the colour before the last code, [b] and [/b] turn bold on and back to the
// label's own weight. A bracket that is none of these is shown as it stands ("[Lv 3]", "[7/5]").
std::vector<StyledChar> parseMarkup(std::u32string_view text, bool bold);

// The text with every code made inert, so that it shows as written: for text that players typed. A word
// joiner (invisible, and no place to break) follows each '['.
std::string escapeMarkup(std::string_view text);

}  // namespace engine::text
