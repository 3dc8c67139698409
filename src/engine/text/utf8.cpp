#include "engine/text/utf8.h"

#include <cstdint>

namespace engine::text {
namespace {

struct Lead {
  int trailing;       // continuation bytes that follow
  std::uint8_t low;   // allowed range of the first continuation byte; it excludes overlong forms,
  std::uint8_t high;  // surrogates and values past U+10FFFF
};

constexpr Lead kInvalidLead{-1, 0, 0};

constexpr Lead leadOf(std::uint8_t byte) {
  if (byte < 0x80) return {0, 0, 0};
  if (byte < 0xc2) return kInvalidLead;
  if (byte < 0xe0) return {1, 0x80, 0xbf};
  if (byte == 0xe0) return {2, 0xa0, 0xbf};
  if (byte == 0xed) return {2, 0x80, 0x9f};
  if (byte < 0xf0) return {2, 0x80, 0xbf};
  if (byte == 0xf0) return {3, 0x90, 0xbf};
  if (byte < 0xf4) return {3, 0x80, 0xbf};
  if (byte == 0xf4) return {3, 0x80, 0x8f};
  return kInvalidLead;
}

constexpr std::uint8_t kLeadBits[] = {0x7f, 0x1f, 0x0f, 0x07};

}  // namespace

std::u32string decodeUtf8(std::string_view bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<std::uint8_t>(bytes[i++]);
    const Lead lead = leadOf(byte);
    if (lead.trailing < 0) {
      text.push_back(kReplacementMark);
      continue;
    }
    char32_t code = byte & kLeadBits[lead.trailing];
    bool complete = true;
    for (int k = 0; k < lead.trailing; ++k) {
      const std::uint8_t low = k == 0 ? lead.low : 0x80, high = k == 0 ? lead.high : 0xbf;
      const auto next = i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0;
      if (i >= bytes.size() || next < low || next > high) {
        complete = false;  // the bytes taken so far are one maximal subpart; `next` starts afresh
        break;
      }
      code = code << 6 | (next & 0x3f);
      ++i;
    }
    text.push_back(complete ? code : kReplacementMark);
  }
  return text;
}

}  // namespace engine::text
