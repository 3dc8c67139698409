#pragma once

#include <filesystem>
#include <string>

#include "platform/device_preferences.h"
#include "platform/links.h"
#include "platform/profanity_filter.h"
#include "platform/rewarded_video.h"
#include "platform/settings.h"
#include "platform/sign_in.h"
#include "platform/store.h"

namespace platform {

inline constexpr std::string_view kProfanityList = "Text/profanity.txt";

// Every service of the device, opened from the settings; the game holds them for its whole run.
class DeviceServices {
 public:
  // Throws DeviceIdError, ProfanityListError or std::system_error, each naming its file.
  DeviceServices(const Settings& settings, const std::filesystem::path& resources, SecondsClock realClock);

  std::string deviceId;
  DevicePreferences preferences;
  LocalSignIn signIn;
  LocalStore store;
  CardVideo video;
  SystemLinkOpener links;
  ProfanityFilter profanityFilter;
};

}  // namespace platform
