#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelbrine {

// The newest line of the board's tags "{prefix}{ticks}◇{line}": the line under the greatest ticks, the first line
// read for a key seen twice. A tag without the separator or whose key is no number is skipped, so one bad tag
// never hides the others. Empty when no tag is a chat line.
std::string newestChatLine(const std::vector<std::string>& tags, std::string_view prefix);

}  // namespace quelbrine
