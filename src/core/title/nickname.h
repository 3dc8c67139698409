#pragma once

#include <string>
#include <string_view>

namespace platform {
class ProfanityFilter;
}

namespace quelbrine {

// The nickname rules of the title's dialog. A name is 2 to 15 characters once trimmed; a two-character name is
// sent with a trailing "." (the backend wants three) and shown without it.
inline constexpr std::size_t kShortestNickname = 2;
inline constexpr std::size_t kLongestNickname = 15;

enum class NicknameFault { None, Empty, TooShort, TooLong };

struct NicknameEntry {
  NicknameFault fault = NicknameFault::None;
  std::string sent;  // what goes to the backend, when there is no fault
};

NicknameEntry readNickname(std::string_view typed);

// The name as the game shows it: a three-character name ending in "." loses the dot.
std::string shownNickname(std::string sent);

// The text with leading and trailing white space removed.
std::string_view trimmedText(std::string_view text);

// Characters, not bytes, of a UTF-8 text.
std::size_t characterCount(std::string_view text);

// The forbidden words of names, read from Text/profanity.txt at first use.
const platform::ProfanityFilter& nicknameProfanity();

}  // namespace quelbrine
