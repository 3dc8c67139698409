#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelbrine {

// A player's chat lines are backend tags "{ticks}◇{line}": the server time of the post, then the text.
inline constexpr std::string_view kChatSeparator = "\u25C7";
// More lines than this, the new one included, and the oldest goes.
inline constexpr std::size_t kMaxOwnLines = 4;
inline constexpr std::int64_t kEmptyBoardValue = -50'000;

// Tick key to line, in the order read; a key seen again keeps its first line. `prefix` is taken off each tag.
using OwnLines = tsl::ordered_map<std::string, std::string>;
OwnLines ownLines(const std::vector<std::string>& tags, std::string_view prefix);
std::string_view withoutPrefix(std::string_view tag, std::string_view prefix);
std::string chatTag(std::string_view key, std::string_view line);
// The key whose ticks are the oldest; a key that is no number counts as the oldest of all.
std::string oldestKey(const OwnLines& lines);
// "[FF0000][system] [00FFF5]name [FFFFFF]message", the label and name already translated.
std::string systemLine(std::string_view label, std::string_view name, std::string_view message);

}  // namespace quelbrine
