#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

// The device's unique identifier: 128 random bits as 32 lowercase hex digits, made on the first run and kept in
// a file of its own, so that damaged preferences never lose the account that it logs in to.
inline constexpr std::string_view kDeviceIdFile = "device-id";

class DeviceIdError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the id from the data folder, or makes and stores a new one when there is none. A file that exists but
// holds no valid id throws DeviceIdError naming it: replacing it silently would start a new account.
std::string loadOrCreateDeviceId(const std::filesystem::path& dataFolder);

}  // namespace platform
