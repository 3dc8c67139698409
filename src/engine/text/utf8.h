#pragma once

#include <string>
#include <string_view>

namespace engine::text {

constexpr char32_t kReplacementMark = U'\uFFFD';

// Decodes UTF-8. Each maximal ill-formed subsequence (a stray byte, a cut-off sequence, an overlong form, a
// surrogate or a value past U+10FFFF) becomes one replacement mark, as Unicode recommends, and decoding
// goes on with the next byte.
std::u32string decodeUtf8(std::string_view bytes);

}  // namespace engine::text
