/*
 * Takes a typed name to the form that is sent and back to the form that is shown. readNickname
 * trims, counts characters and marks a short name; shownNickname undoes the mark. The trimming
 * also serves label texts, so it knows nothing of the name rules.
 */
#include "core/title/nickname.h"

#include <array>

#include "engine/resources/paths.h"
#include "platform/profanity_filter.h"

namespace quelbrine {
namespace {

// White space as the players' keyboards type it: the ASCII blanks, the no-break and typographic spaces, and the
// ideographic space of the Chinese and Japanese input methods.
constexpr std::array<std::string_view, 25> kBlanks{" ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085",
                                                   "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
                                                   "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u2028",
                                                   "\u2029", "\u202F", "\u205F", "\u3000"};
constexpr std::string_view kShortNameMark = ".";
// Two characters and the mark, so three.
constexpr std::size_t kMarkedShortName = kShortestNickname + 1;

}  // namespace

// Blanks are compared as whole UTF-8 sequences, because the ideographic space, for one, takes
// three bytes and removing single bytes would cut characters apart. The result is a view into the
// caller's text and must not outlive it; a text of blanks alone ends up empty.
std::string_view trimmedText(std::string_view text) {
  const auto blankWhere = [&text](bool atStart) -> std::size_t {
    for (const std::string_view blank : kBlanks)
      if (atStart ? text.starts_with(blank) : text.ends_with(blank)) return blank.size();
    return 0;
  };
  while (const std::size_t blank = blankWhere(true)) text.remove_prefix(blank);
  while (const std::size_t blank = blankWhere(false)) text.remove_suffix(blank);
  return text;
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted: "한a" has four bytes and
  // counts 2.
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

NicknameEntry readNickname(std::string_view typed) {
  // Only an untouched field is Empty; one with nothing but blanks trims to length 0 and is
  // TooShort.
  if (typed.empty()) return {NicknameFault::Empty, {}};
  const std::string_view name = trimmedText(typed);
  const std::size_t length = characterCount(name);
  if (length == kShortestNickname) return {NicknameFault::None, std::string(name) + std::string(kShortNameMark)};
  if (length < kShortestNickname) return {NicknameFault::TooShort, {}};
  if (length > kLongestNickname) return {NicknameFault::TooLong, {}};
  return {NicknameFault::None, std::string(name)};
}

std::string shownNickname(std::string sent) {
  // "AB." becomes "AB", while "ABC." has four characters and keeps its dot.
  if (characterCount(sent) == kMarkedShortName && sent.ends_with(kShortNameMark)) sent.pop_back();
  return sent;
}

const platform::ProfanityFilter& nicknameProfanity() {
  // A local static is loaded by the first call only, and later calls share that one filter.
  static const platform::ProfanityFilter filter =
      platform::ProfanityFilter::load(engine::resources::root() / "Text" / "profanity.txt");
  return filter;
}

}  // namespace quelbrine
