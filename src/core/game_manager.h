#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/api.h"
#include "backend/client.h"
#include "core/core_services.h"
#include "core/localization.h"
#include "core/popup_kit.h"
#include "core/records.h"
#include "core/ruby_ledger.h"
#include "core/save_batch.h"
#include "core/tables.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component_class.h"
#include "platform/listeners.h"

namespace quelbrine {

// The one persistent core object: start-up settings, the backend session and its save batch, server time,
// rubies and product grants, system chat lines, alerts, dialogs and toasts. It lives on the object "GameManager",
// which survives every scene change.
class GameManager final : public engine::Component {
 public:
  static constexpr float kVersion = 1.6f;
  static constexpr int kFrameRate = 40;
  static constexpr int serverpollingsec = 16;
  static constexpr double kLoginRetrySeconds = 5;
  static constexpr double kSignInTimeoutSeconds = 30;
  // A failed token write or read of the name, the records or the ruby balance is asked again after this long.
  static constexpr double kRetrySeconds = 5;
  // How long an orderly quit waits at most for the last writes.
  static constexpr double kQuitWaitSeconds = 3;
  static constexpr std::size_t kMaxFriends = 5;  // FriendsAdd.maxFriendsNum

  static constexpr std::string_view kTwoPhonesText = "동시에 두개의 폰에서 게임 사용 금지입니다.";
  static constexpr std::string_view kServerErrorText = "서버에 접속할 수 없습니다. 다시 시도해 주세요";

  static void describe(engine::ComponentClass<GameManager> c);

  // The services must be provided before the first request; clear them with an empty set when the world goes.
  static void provide(CoreServices services);
  // The core object, made on first use; none once the quit path has run and no core object is left.
  static GameManager* Instance();
  static bool isShuttingDown() { return shuttingDown_; }

  // Start-up settings; 1 during creation also makes the channels.
  void getInitValue(int realInit);
  std::string getString(std::string_view ko) const { return localization_.getString(ko); }
  bool lanuageInit();  // false when the translation table is faulty
  bool readExels();

  // Sound: one looping music channel and ten effect channels, made once at start-up.
  static constexpr std::size_t kEffectChannels = 10;
  void Effect_sound(const std::string& clip, float delay = 0);
  void Bg_sound(const std::string& clip);
  void Btn_sound() { Effect_sound("Sounds/button"); }

  // Popups.
  void AlertDialog(std::string_view text, Func func = {});
  void Dialog(std::string_view top_txt, std::string_view text, Func func = {});
  void Toast(std::string_view text);
  void gotoReview();
  void openPrivacyPage();
  void quitApplication() const;

  // What the title and the intro read and write of the session and the device.
  backend::Client& backendClient() const { return client(); }
  platform::PreferenceStore& sealedPreferences() const { return *services_.sealedPreferences; }
  platform::PreferenceStore& plainPreferences() const { return *services_.plainPreferences; }

  // The platform's store and rewarded video, for every screen that sells or shows one; their sheets ask the
  // player. Either is null in a run that was given none.
  platform::Store* store() const { return services_.store; }
  platform::RewardedVideo* rewardedVideo() const { return services_.video; }
  // What the screens of the hub stand on.
  // A new object from a template ("Prefabs/..."), under `parent` with scale 1 and position 0; none without a kit.
  engine::Object* openScreen(std::string_view templatePath, engine::Object& parent) const;
  platform::SignIn* signIn() const { return services_.signIn; }
  platform::LinkOpener* links() const { return services_.links; }
  // True when the text holds a forbidden word, or when no filter could be loaded to check it.
  bool isForbidden(std::string_view text) const;
  // The namespace the backend puts in front of every tag name it reads back.
  std::string tagPrefix() const { return "title." + services_.titleId + "."; }
  const CoreServices& services() const { return services_; }

  // The backend session.
  void LogIn();
  void checkLogin();
  void OnUserLoginSucceeded();
  void OnUserLoginFailed();
  void GetServerTime();
  void saveUserDataToServer(const SaveBatch::Entries& updateData);
  void saveAllUserDataToServer();
  void resetServerData();
  void OnApiCallError(const backend::Error& err);
  // An orderly quit, called by the program outside a frame: open screens commit, the quit time is stamped and the
  // batch written; returns once the batch and every pending ruby change are stored, or after kQuitWaitSeconds.
  void quitInOrder();

  // Rubies and products.
  void addRuby(std::int64_t n);
  void ProductConsumed(std::string_view pid, int purchase);
  void OnProductConsumed(const std::string& productId);
  void OnPurchaseFailed(const std::string& productId);
  void getPriceList();

  // The world chat.
  std::string getChatBoard() const;
  // What the backend puts in front of every chat tag it reads back.
  std::string chatPrefix() const { return "title." + services_.titleId + "."; }
  void sendChat(const std::string& msg);

  std::int64_t serverSeconds() const { return backend::wholeSeconds(serverTime); }
  bool sessionStopped() const { return tokenLost_ || recordsBroken_; }
  const SaveBatch& AllSaveData() const { return batch_; }

  // Fields, as the other subsystems read and change them.
  std::int32_t RB = 0;
  std::string playerId;
  std::string playerName;
  std::string BackendId;
  platform::Language Launguage = platform::Language::Korean;
  bool lobbyReady = false;
  bool nameReady = false;
  std::string phonekey;
  std::int64_t boss = 0;
  std::vector<backend::Friend> Friends;
  LobbyData lobbyData;
  UserData userData;
  CharData heroData;
  QuestList questList;
  TreasureList treasureList;
  InvenList invenList;
  CharList charList;
  TowerList towerList;
  HouseList houseList;
  std::string weapontext = "weapon_0_0", helmettext = "helmet_0_0", armortext = "armor_0_0", shieldtext = "shield_0_0";
  Tables tables;
  std::map<std::string, std::string> priceList;
  backend::Ticks serverTime = 0;
  float atkbuff_ct = 0, speedbuf_ct = 0, goldbuf_ct = 0, boss_ct = 0;
  bool notSave = false;
  int repeatBattle = 0;
  bool music = true, effect = true;
  engine::Handle<engine::audio::AudioSource> BgAudio;
  std::vector<engine::Handle<engine::audio::AudioSource>> EffectAudios;

 protected:
  void onWake() override;
  void onStart() override;
  void onDestroy() override;

 private:
  backend::Client& client() const { return *services_.backend; }

  void onLoginAnswer(const backend::Outcome<backend::Login>& login);
  void makeChannels();
  void writeToken();
  void readName();
  void readRecords();
  void onRecords(const backend::DataMap& data);
  void readRubies();
  void readFriends();
  void writeBatch();
  void quitPath();
  bool mayWrite() const;

  static CoreServices services_;
  static engine::Handle<GameManager> instance_;
  static bool shuttingDown_;

  backend::AnswerOwner answers_;
  Localization localization_;
  SaveBatch batch_;
  std::vector<platform::Subscription> subscriptions_;
  bool tokenStored_ = false;
  bool tokenLost_ = false;      // another device's token was seen: this run writes nothing more
  bool recordsBroken_ = false;  // a stored record could not be read: this run writes nothing
  int batchWrites_ = 0;         // batch writes under way
  RubyLedger rubyChanges_;
};

}  // namespace quelbrine
