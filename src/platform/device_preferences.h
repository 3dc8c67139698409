#pragma once

#include <filesystem>
#include <string_view>

#include "platform/preference_store.h"

namespace platform {

inline constexpr std::string_view kPlainPreferencesFile = "preferences.json";
inline constexpr std::string_view kSealedPreferencesFile = "preferences-sealed.json";
// The plain preference that holds the tamper-evident store's private key.
inline constexpr std::string_view kPrivateKeyPreference = "privateKey";

struct DevicePreferences {
  PreferenceStore plain;
  PreferenceStore tamperEvident;
  // No private key was stored: the device id has just become it. The game then sets its first-run choices.
  bool firstRun;
};

// Opens both stores of the data folder and gives the tamper-evident one its key. As the key is the device id,
// a lost or damaged plain store leaves the sealed values readable once the next run has stored it again.
DevicePreferences openPreferences(const std::filesystem::path& dataFolder, std::string_view deviceId);

}  // namespace platform
