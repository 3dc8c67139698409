/*
 * Converts chat lines to and from tag text, finds the oldest one by its tick key, and formats
 * system messages. chatTag writes the form that ownLines splits again once the prefix is off.
 */
#include "core/chat_lines.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace quelbrine {

namespace {

std::int64_t ticksOf(std::string_view key) {
  std::int64_t ticks = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), ticks);
  // The smallest value makes a malformed key sort before real ticks, so oldestKey picks it first.
  if (error != std::errc{} || end != key.data() + key.size()) return std::numeric_limits<std::int64_t>::min();
  return ticks;
}

}  // namespace

std::string_view withoutPrefix(std::string_view tag, std::string_view prefix) {
  if (tag.starts_with(prefix)) tag.remove_prefix(prefix.size());
  return tag;
}

OwnLines ownLines(const std::vector<std::string>& tags, std::string_view prefix) {
  OwnLines lines;
  for (const std::string& tag : tags) {
    const std::string_view name = withoutPrefix(tag, prefix);
    const auto split = name.find(kChatSeparator);
    if (split == std::string_view::npos) continue;  // not a chat line
    // Splits at the first separator, so the line itself may contain more. The separator takes
    // several bytes in UTF-8, hence its size and not 1.
    lines.emplace(std::string(name.substr(0, split)), std::string(name.substr(split + kChatSeparator.size())));
  }
  return lines;
}

std::string chatTag(std::string_view key, std::string_view line) {
  return fmt::format("{}{}{}", key, kChatSeparator, line);
}

std::string oldestKey(const OwnLines& lines) {
  std::string oldest;
  std::int64_t oldestTicks = std::numeric_limits<std::int64_t>::max();
  bool first = true;
  // On equal ticks the key read first wins. `first` lets even a key with the largest possible
  // ticks be taken; without lines the result is empty.
  for (const auto& [key, line] : lines)
    if (const std::int64_t ticks = ticksOf(key); first || ticks < oldestTicks) {
      oldest = key;
      oldestTicks = ticks;
      first = false;
    }
  return oldest;
}

std::string systemLine(std::string_view label, std::string_view name, std::string_view message) {
  return fmt::format("[FF0000][{}] [00FFF5]{} [FFFFFF]{}", label, name, message);
}

}  // namespace quelbrine
