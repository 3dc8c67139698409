/*
 * Picks one chat line out of a list of tags in a single pass: each tag loses its prefix, is split
 * at the separator, and replaces the line held so far if its number is greater.
 */
#include "stage/mini_chat.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "core/chat_lines.h"

namespace quelbrine {

namespace {

// The early return matters: an empty part is found at every position and erases nothing, so the
// loop would never end.
std::string withoutEvery(std::string text, std::string_view part) {
  if (part.empty()) return text;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

std::optional<std::int64_t> ticksOf(std::string_view key) {
  std::int64_t ticks = 0;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), ticks);
  // The whole key must be a number: 12a stops before its end and gives nothing.
  if (key.empty() || error != std::errc{} || end != key.data() + key.size()) return std::nullopt;
  return ticks;
}

}  // namespace

std::string newestChatLine(const std::vector<std::string>& tags, std::string_view prefix) {
  std::optional<std::int64_t> newest;
  std::string line;
  for (const std::string& tag : tags) {
    std::string rest = withoutEvery(tag, prefix);
    auto split = rest.find(kChatSeparator);
    if (split == std::string::npos) continue;
    auto ticks = ticksOf(std::string_view(rest).substr(0, split));
    if (!ticks) continue;
    // Strictly greater: of two tags with one key the first read keeps its line.
    if (newest && *ticks <= *newest) continue;
    newest = ticks;
    line = rest.substr(split + kChatSeparator.size());
  }
  return line;
}

}  // namespace quelbrine
