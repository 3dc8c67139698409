#include "core/title/nickname.h"

#include "engine/resources/paths.h"
#include "platform/profanity_filter.h"

namespace quelbrine {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr std::string_view kShortNameMark = ".";
constexpr std::size_t kMarkedShortName = kShortestNickname + 1;

}  // namespace

std::string_view trimmedText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

NicknameEntry readNickname(std::string_view typed) {
  if (typed.empty()) return {NicknameFault::Empty, {}};
  const std::string_view name = trimmedText(typed);
  const std::size_t length = characterCount(name);
  if (length == kShortestNickname) return {NicknameFault::None, std::string(name) + std::string(kShortNameMark)};
  if (length < kShortestNickname) return {NicknameFault::TooShort, {}};
  if (length > kLongestNickname) return {NicknameFault::TooLong, {}};
  return {NicknameFault::None, std::string(name)};
}

std::string shownNickname(std::string sent) {
  if (characterCount(sent) == kMarkedShortName && sent.ends_with(kShortNameMark)) sent.pop_back();
  return sent;
}

const platform::ProfanityFilter& nicknameProfanity() {
  static const platform::ProfanityFilter filter =
      platform::ProfanityFilter::load(engine::resources::root() / "Text" / "profanity.txt");
  return filter;
}

}  // namespace quelbrine
