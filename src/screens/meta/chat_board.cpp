/*
 * Turns player tags into chat lines and puts those lines in time order. A tag loses the prefix, is
 * split at the separators and is kept if its key is all digits; inTimeOrder then sorts by the
 * number those digits spell.
 */
#include "screens/meta/chat_board.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace quelbrine::meta {

namespace {

std::string withoutEvery(std::string text, std::string_view part) {
  // An empty part is found at any position and erases nothing, so the loop below would not end.
  if (part.empty()) return text;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

bool isTicks(std::string_view key) {
  return !key.empty() && std::ranges::all_of(key, [](char c) { return c >= '0' && c <= '9'; });
}

std::int64_t ticksOf(const std::string& key) {
  std::int64_t ticks = 0;
  // A key too large for 64 bits leaves ticks at 0 and so sorts as the oldest.
  std::from_chars(key.data(), key.data() + key.size(), ticks);
  return ticks;
}

}  // namespace

OwnLines chatLinesOf(const std::vector<std::string>& tags, std::string_view prefix) {
  OwnLines lines;
  for (const std::string& tag : tags) {
    const std::string rest = withoutEvery(tag, prefix);
    const std::size_t split = rest.find(kChatSeparator);
    if (split == std::string::npos) continue;
    const std::string key = rest.substr(0, split);
    if (!isTicks(key)) continue;
    const std::size_t from = split + kChatSeparator.size();
    const std::size_t next = rest.find(kChatSeparator, from);
    lines.emplace(key, rest.substr(from, next == std::string::npos ? std::string::npos : next - from));
  }
  return lines;
}

OwnLines inTimeOrder(const OwnLines& lines) {
  std::vector<std::pair<std::int64_t, std::string>> keys;
  for (const auto& [key, line] : lines) keys.emplace_back(ticksOf(key), key);
  // Sorting numbers puts "9" before "10", which text order would reverse; equal ticks such as "7"
  // and "07" keep the order they were read in.
  std::ranges::stable_sort(keys, {}, &std::pair<std::int64_t, std::string>::first);
  OwnLines ordered;
  for (const auto& [ticks, key] : keys) ordered.emplace(key, lines.at(key));
  return ordered;
}

std::string playerLine(std::int32_t rank, std::string_view rankSuffix, std::string_view name, std::string_view text) {
  return fmt::format("[ffff00][{0}{1}] [00FFF5]<{2}> [ffffff]{3}", rank, rankSuffix, name, text);
}

}  // namespace quelbrine::meta
