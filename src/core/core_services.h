#pragma once

#include <functional>
#include <string>

#include "platform/language.h"

namespace engine {
class World;
}
namespace backend {
class Client;
}
namespace platform {
class PreferenceStore;
class SignIn;
class Store;
class RewardedVideo;
class LinkOpener;
class ProfanityFilter;
}  // namespace platform

namespace quelbrine {

class PopupKit;

// What the core object stands on, handed over once by the program before anything asks for the core.
// Everything here outlives the core object.
struct CoreServices {
  engine::World* world = nullptr;
  backend::Client* backend = nullptr;
  platform::PreferenceStore* plainPreferences = nullptr;
  platform::PreferenceStore* sealedPreferences = nullptr;
  platform::SignIn* signIn = nullptr;
  platform::Store* store = nullptr;
  platform::RewardedVideo* video = nullptr;
  platform::LinkOpener* links = nullptr;
  PopupKit* popups = nullptr;
  // The profanity filter of names and chat lines.
  const platform::ProfanityFilter* profanity = nullptr;
  // Outward links of the settings screen; an empty address hides its button.
  std::string chatRoom;
  std::string communityBoard;
  std::string volunteersMail;
  std::string volunteersSubject;
  std::string deviceId;
  platform::Language systemLanguage = platform::Language::English;
  std::string storePage;
  // The privacy pages in Korean and in every other language; an empty address opens the page the game ships.
  std::string privacyKorean;
  std::string privacyEnglish;
  std::string titleId = "quelbrine";  // the backend title, whose prefix the chat tags carry
  // Ends the application after the frame; the quit path has run by then or runs from it.
  std::function<void()> quitApplication;
  // Lets `seconds` of real time pass while the orderly quit waits for the backend's answers.
  std::function<void(double seconds)> wait;
};

}  // namespace quelbrine
