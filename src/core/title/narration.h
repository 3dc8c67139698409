#pragma once

#include <optional>
#include <string_view>

#include "platform/language.h"

namespace quelbrine {

// One narration event of the story animations: the Korean text it shows and when its second typing sound plays
// (none: 0); "text_4" has a third one.
struct NarrationLine {
  std::string_view event;
  std::string_view korean;
  double secondTyping = 0;
  double thirdTyping = 0;
};

// The line of a narration event by its exact name.
const NarrationLine* narrationLine(std::string_view event);
// The clip of a sound event by its exact name, or none.
std::optional<std::string_view> storySound(std::string_view event);
// How fast the narration is typed, in characters per second.
double narrationSpeed(platform::Language language);

}  // namespace quelbrine
