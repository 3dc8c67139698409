#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"

namespace platform {

inline constexpr std::string_view kSettingsFile = "settings.ini";
inline constexpr std::string_view kEmbeddedBackendFile = "backend.sqlite";
// Overrides the developer secret of the settings file, so that it need not be written down.
inline constexpr const char* kSecretVariable = "QUELBRINE_SECRET";

// The game service: run inside the game on a database file, or reached at a URL.
struct BackendAddress {
  std::filesystem::path file;  // set when the service runs inside the game
  std::string url;             // set when it is reached over the network
};

// Addresses the game opens outside itself. An empty one is not set: its button is not shown.
struct OutwardLinks {
  std::string storePage;
  std::string communityBoard;
  std::string chatRoom;
  std::string privacyKorean;
  std::string privacyEnglish;
  std::string translatorsMail;  // a mail address, not a link
  std::string translatorsSubject;
};

struct ProductPrice {
  std::string id;
  std::string price;
};

struct Settings {
  std::filesystem::path dataFolder;
  BackendAddress backend;
  std::string titleId;
  std::string developerSecret;  // empty: the embedded service's own
  bool plainHttp = false;       // a hosted service may be reached over plain http:// beyond this machine
  OutwardLinks links;
  std::vector<ProductPrice> prices;  // every product of the store's catalogue, in its order
};

// A setting that cannot be used. The game stops with what(): the file (and line), the key and why.
class SettingsError : public std::runtime_error {
 public:
  SettingsError(std::string where, std::string key, std::string why);
  const std::string& where() const { return where_; }
  const std::string& key() const { return key_; }
  const std::string& why() const { return why_; }

 private:
  std::string where_;
  std::string key_;
  std::string why_;
};

// Everything the game needs to start: the data folder (made when missing), the settings file in it (a commented
// one with every default is written when there is none), the command line over both, and the developer secret
// from QUELBRINE_SECRET, else the settings. Without either it stays empty, and the embedded service makes its
// own; a hosted service without one is a bad setting. Throws SettingsError.
Settings loadSettings(const LaunchOptions& options);

// The settings `text` of `file` over the defaults; relative paths in it are inside `dataFolder`. The secret is
// left as the text gives it. Throws SettingsError.
Settings parseSettings(std::string_view text, const std::filesystem::path& file,
                       const std::filesystem::path& dataFolder);

// The file that loadSettings writes when there is none: each key with its explanation and its default.
std::string settingsTemplate();

}  // namespace platform
