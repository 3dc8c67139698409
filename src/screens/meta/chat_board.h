#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/chat_lines.h"

namespace quelbrine::meta {

// The chat lines among a player's tags, key to text in the order read: the title's prefix taken out wherever it
// stands, the key before the first U+25C7 and the text up to the next one. A tag that is no chat line (no
// separator, or a key that is no decimal number) is skipped, so that no player's tag can stop the chat; a key
// seen again keeps its first line.
OwnLines chatLinesOf(const std::vector<std::string>& tags, std::string_view prefix);

// The lines ordered by their keys' ticks, oldest first.
OwnLines inTimeOrder(const OwnLines& lines);

// "[ffff00][{rank}{suffix}] [00FFF5]<{name}> [ffffff]{text}".
std::string playerLine(std::int32_t rank, std::string_view rankSuffix, std::string_view name, std::string_view text);

}  // namespace quelbrine::meta
