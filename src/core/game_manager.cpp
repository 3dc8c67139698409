/*
 * Keeps the game's one core object and sets up what it holds. provide has to hand over the
 * services before Instance can find or create the object; onWake then loads the preferences,
 * language, sound switches, translations and data tables in that order. The remaining methods pass
 * requests on to the services, and several of them do nothing when their service is absent. The
 * services and the instance handle are static, so they do not depend on a particular object being
 * alive.
 */
#include "core/game_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/preference_keys.h"
#include "engine/resources/paths.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "platform/links.h"
#include "platform/preference_store.h"
#include "platform/profanity_filter.h"

namespace quelbrine {

ENGINE_COMPONENT(GameManager);

CoreServices GameManager::services_;
engine::Handle<GameManager> GameManager::instance_;
bool GameManager::shuttingDown_ = false;

namespace {

// The system languages taken over on the first run as they are.
constexpr std::array kSupportedLanguages{platform::Language::Korean, platform::Language::Japanese,
                                         platform::Language::ChineseSimplified, platform::Language::ChineseTraditional};

// Chinese without a stated script becomes Simplified, and a language outside the list becomes
// English.
platform::Language firstRunLanguage(platform::Language system) {
  if (std::ranges::find(kSupportedLanguages, system) != kSupportedLanguages.end()) return system;
  if (system == platform::Language::Chinese) return platform::Language::ChineseSimplified;
  return platform::Language::English;
}

}  // namespace

// Registers these methods under their names, so the strings have to match the names used to call
// them.
void GameManager::describe(engine::ComponentClass<GameManager> c) {
  c.message("checkLogin", &GameManager::checkLogin)
      .message("GetServerTime", &GameManager::GetServerTime)
      .message("writeToken", &GameManager::writeToken)
      .message("readName", &GameManager::readName)
      .message("readRecords", &GameManager::readRecords)
      .message("readRubies", &GameManager::readRubies);
}

// Drops the old instance and the shutdown mark, so that Instance can find or create an object in
// the new world.
void GameManager::provide(CoreServices services) {
  services_ = std::move(services);
  instance_.reset();
  shuttingDown_ = false;
}

GameManager* GameManager::Instance() {
  if (instance_) return instance_.get();
  // Callers have to expect null before provide has set a world and during shutdown.
  if (shuttingDown_ || !services_.world) return nullptr;
  engine::World& world = *services_.world;
  // An object already placed in the world is preferred to creating a second one.
  for (engine::Object* root : world.roots())
    if (auto* found = root->getInChildren<GameManager>()) {
      instance_ = *found;
      return found;
    }
  engine::Object& object = world.scene().createRoot("GameManager");
  // Kept across scenes, as the core has to outlast the scene in which it was first asked for.
  world.keepAcrossScenes(object);
  return &object.add<GameManager>();
}

void GameManager::onWake() {
  instance_ = *this;
  // The game's timers and fades run linearly and on through a paused game.
  engine::tween::tweensOf(world()).defaults = {.ease = engine::Ease::Linear, .independent = true};
  // Has to come before the player id is read: it gives the sealed store its private key.
  getInitValue(1);
  playerId = services_.sealedPreferences->getString(kPlayerIdPreference);
}

void GameManager::onDestroy() {
  // Only the registered object clears the handle; the end of another GameManager leaves it alone.
  if (instance_ == this) instance_.reset();
}

// With 1 the sound channels are made as well; other values go through the settings and tables
// again without making them.
void GameManager::getInitValue(int realInit) {
  platform::PreferenceStore& plain = *services_.plainPreferences;
  platform::PreferenceStore& sealed = *services_.sealedPreferences;
  const std::string privateKey = plain.getString(kPrivateKeyPreference);
  // The key is set before hasKey is asked, so the check already runs under it.
  sealed.setPrivateKey(privateKey);
  // The device's own start-up may have stored the key already: the first run is also the one without a language.
  if (privateKey.empty() || !sealed.hasKey(kLanguagePreference)) {
    // Only an empty key is replaced by the device id. With a stored key but no language, the key
    // stays and just the defaults below are written.
    if (privateKey.empty()) plain.setString(kPrivateKeyPreference, services_.deviceId);
    // Set again because the line above may have changed the stored key; the defaults that follow
    // are then written under the current one.
    sealed.setPrivateKey(plain.getString(kPrivateKeyPreference));
    sealed.setInt(kLanguagePreference, static_cast<int>(firstRunLanguage(services_.systemLanguage)));
    sealed.setInt(kMusicPreference, 1);
    sealed.setInt(kEffectPreference, 1);
  }
  // A stored number that names no language counts as the default of the settings screen: Korean.
  Launguage = platform::languageNumbered(sealed.getInt(kLanguagePreference)).value_or(platform::Language::Korean);
  // The channels have to exist before the mute switches below are applied to them.
  if (realInit == 1) makeChannels();
  music = sealed.getInt(kMusicPreference) >= 1;
  effect = sealed.getInt(kEffectPreference) > 0;
  if (BgAudio) BgAudio->setMute(!music);
  for (const auto& channel : EffectAudios)
    if (channel) channel->setMute(!effect);
  // A faulty translation table ends the set-up before the data tables.
  if (lanuageInit()) readExels();
}

bool GameManager::lanuageInit() {
  const auto table = engine::resources::readText("XmlData/localization", ".xml");
  const std::string_view name = Launguage == platform::Language::Korean ? "Korean" : platform::languageName(Launguage);
  // An unreadable file is passed on as empty text, so load decides in that case too. A false
  // result makes getInitValue skip the data tables.
  if (localization_.load(name, table.value_or(""))) return true;
  spdlog::debug("throw");
  return false;
}

bool GameManager::readExels() {
  // The qualified name reaches the free function, which this method's own name would hide.
  const auto failure = quelbrine::readExels(tables);
  // Only a bad row is shown to the player; any other failure is told just by the false result.
  if (failure && failure->badRow) AlertDialog("Error : " + failure->file);
  return !failure;
}

void GameManager::gotoReview() {
  if (services_.links && !services_.storePage.empty()) services_.links->open(services_.storePage);
}

void GameManager::openPrivacyPage() {
  if (!services_.links) return;
  const bool korean = Launguage == platform::Language::Korean;
  const std::string& address = korean ? services_.privacyKorean : services_.privacyEnglish;
  // An address that is set wins over the page shipped with the game.
  if (!address.empty()) {
    services_.links->open(address);
    return;
  }
  const std::filesystem::path page =
      engine::resources::root() / "Text" / (korean ? "privacy_ko.html" : "privacy_en.html");
  // Made absolute, so the opened path does not depend on the working directory.
  services_.links->openFile(std::filesystem::absolute(page));
}

// Gives null without a popup kit or when the template yields no object, so callers have to check.
engine::Object* GameManager::openScreen(std::string_view templatePath, engine::Object& parent) const {
  if (!services_.popups) return nullptr;
  engine::Object* screen = services_.popups->instantiate(templatePath, parent);
  if (screen) screen->setPosition({0, 0});
  return screen;
}

bool GameManager::isForbidden(std::string_view text) const {
  // Without a filter every text counts as forbidden, so nothing passes unchecked.
  return !services_.profanity || services_.profanity->containsForbidden(text);
}

void GameManager::quitApplication() const {
  if (services_.quitApplication) services_.quitApplication();
}

void GameManager::OnApiCallError(const backend::Error& err) {
  spdlog::debug("backend call failed: {} {}", backend::number(err.code), err.message);
  // The quit is handed to the dialog as its callback, so it does not run in this call itself.
  AlertDialog(getString(kServerErrorText), [this] { quitApplication(); });
}

}  // namespace quelbrine
