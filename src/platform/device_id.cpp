/*
 * Keeps one identifier per data folder: the first call makes and stores it, later calls read it
 * back and check its form. A missing file leads to a new id, while an unreadable form is an error.
 */
#include "platform/device_id.h"

#include <algorithm>

#include "backend/secrets.h"
#include "platform/owner_file.h"

namespace platform {
namespace {

constexpr std::size_t kIdBytes = 16;
constexpr std::size_t kIdDigits = kIdBytes * 2;
constexpr std::size_t kMaxFileBytes = 256;

bool isId(std::string_view text) {
  return text.size() == kIdDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string loadOrCreateDeviceId(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / kDeviceIdFile;
  std::optional<std::string> stored;
  try {
    stored = readFile(file, kMaxFileBytes);
  } catch (const std::length_error&) {
    // An oversized file counts as present but invalid: the empty text fails isId below, whereas
    // nullopt would have led to a new id.
    stored = "";
  }
  if (!stored) {
    std::string id = backend::randomHex(kIdBytes);
    replaceFile(file, id + "\n");
    return id;
  }
  std::string_view text = *stored;
  // Drops the one newline written after the id; other surrounding blanks make the id invalid.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!isId(text)) {
    throw DeviceIdError(file.string() +
                        " is damaged. It names this device's account, so it is not replaced: restore it from a "
                        "backup, or delete it to start again with a new account.");
  }
  return std::string(text);
}

}  // namespace platform
