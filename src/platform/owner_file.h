#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Files in the data folder hold the device's account and secrets: only their owner may read them.
inline constexpr std::filesystem::perms kOwnerOnly =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Replaces `file` with `bytes` so that a reader or a crash sees either the old or the new content, never a mix:
// a temporary beside it is written, flushed to disk and renamed over it. The file is readable by its owner only.
// Throws std::system_error naming the file when any step fails; the old content then stays.
void replaceFile(const std::filesystem::path& file, std::string_view bytes);

// The whole file, or nullopt when it does not exist. Throws std::system_error when it exists but cannot be read,
// and std::length_error when it is larger than `maxBytes`.
std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes);

// Creates the folder (and its parents) when missing, private to its owner; an existing folder is left as it is.
void makePrivateFolder(const std::filesystem::path& folder);

}  // namespace platform
