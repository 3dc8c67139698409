/*
 * Opens the plain and the tamper-evident store and settles the key that the second one needs,
 * taking it from the first.
 */
#include "platform/device_preferences.h"

namespace platform {

DevicePreferences openPreferences(const std::filesystem::path& dataFolder, std::string_view deviceId) {
  DevicePreferences preferences{
      .plain = PreferenceStore::plain(dataFolder / kPlainPreferencesFile),
      .tamperEvident = PreferenceStore::tamperEvident(dataFolder / kSealedPreferencesFile),
      .firstRun = false,
  };
  std::string privateKey = preferences.plain.getString(kPrivateKeyPreference);
  // A stored key wins over deviceId, which is used only while none is stored.
  if (privateKey.empty()) {
    preferences.firstRun = true;
    privateKey = deviceId;
    preferences.plain.setString(kPrivateKeyPreference, privateKey);
  }
  preferences.tamperEvident.setPrivateKey(privateKey);
  return preferences;
}

}  // namespace platform
