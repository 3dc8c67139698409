/*
 * Carries a run from sign-in to an orderly quit. Sign-in or its time limit settles playerId, LogIn
 * repeats until the backend accepts it, and that answer writes this run's token, starts the time
 * poll and reads the name and the records. Changes gather in batch_; each successful time poll
 * compares the stored token with phonekey before the batch goes out. The polled write needs
 * tokenStored_, and every batch write needs lobbyReady and a session that has not stopped.
 */
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/preference_keys.h"
#include "core/tolvic_utils.h"
#include "engine/scene/world.h"
#include "engine/text/utf8.h"
#include "engine/tween/tweening.h"
#include "platform/preference_store.h"
#include "platform/sign_in.h"
#include "platform/store.h"

namespace quelbrine {

namespace {

const std::string kTokenKey = "phonekey";
constexpr std::size_t kTokenLetters = 2;
constexpr double kFirstPollSeconds = 1;
constexpr double kQuitPollSeconds = 0.05;

// These keys must match the names in parseRecords. A key left out here is not asked for, so its
// record would look absent and the default would stay.
const std::vector<std::string> kRecordKeys{"lobbyData", "userData",  "charList",  "towerList",
                                           "houseList", "invenList", "questList", "treasureList"};

// Counts decoded characters, not bytes: one Hangul syllable takes three bytes in UTF-8, so size()
// on the raw text would break the name length checks.
std::size_t characters(std::string_view text) { return engine::text::decodeUtf8(text).size(); }

// The stored token, a JSON string; nothing when it is not one.
std::optional<std::string> storedToken(const std::string& json) {
  // With exceptions turned off, malformed text gives a discarded value, which is not a string and
  // so ends as nullopt.
  const auto parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_string()) return std::nullopt;
  return parsed.get<std::string>();
}

// Every stored record parsed, or the key of the first that cannot be.
struct ParsedRecords {
  std::optional<LobbyData> lobby;
  std::optional<UserData> user;
  std::optional<QuestList> quests;
  std::optional<TreasureList> treasures;
  std::optional<CharList> heroes;
  std::optional<TowerList> towers;
  std::optional<HouseList> houses;
  std::optional<InvenList> gear;
  std::optional<std::string> unreadable;
};

template <typename Record>
void parseInto(const backend::DataMap& data, const std::string& key, std::optional<Record>& into,
               std::optional<std::string>& unreadable) {
  const auto found = data.find(key);
  // An absent key is no error and leaves the optional empty, as for a new player. After the first
  // unreadable record the rest are skipped, so the key reported is the first one.
  if (found == data.end() || unreadable) return;
  into = fromJson<Record>(found->second.value);
  if (!into) unreadable = key;
}

ParsedRecords parseRecords(const backend::DataMap& data) {
  ParsedRecords r;
  parseInto(data, "lobbyData", r.lobby, r.unreadable);
  parseInto(data, "userData", r.user, r.unreadable);
  parseInto(data, "questList", r.quests, r.unreadable);
  parseInto(data, "treasureList", r.treasures, r.unreadable);
  parseInto(data, "charList", r.heroes, r.unreadable);
  parseInto(data, "towerList", r.towers, r.unreadable);
  parseInto(data, "houseList", r.houses, r.unreadable);
  parseInto(data, "invenList", r.gear, r.unreadable);
  return r;
}

}  // namespace

void GameManager::onStart() {
  // Drawn anew at each start, so that a different stored token later shows that another run has
  // written its own.
  phonekey = TolvicUtils::RandomString(kTokenLetters);
  subscriptions_.push_back(services_.signIn->onAnswer([this](bool signedIn) {
    if (signedIn)
      OnUserLoginSucceeded();
    else
      OnUserLoginFailed();
  }));
  if (services_.store)
    subscriptions_.push_back(services_.store->connect({
        .ready = [this] { getPriceList(); },
        .purchased = [this](const std::string& id) { OnProductConsumed(id); },
        .failed = [this](const std::string& id, platform::PurchaseFailure) { OnPurchaseFailed(id); },
    }));
  // Without an id, login waits for the sign-in answer, and after 30 seconds without one the run
  // goes on as if sign-in had failed. With an id, login starts at once.
  if (playerId.empty())
    engine::tween::wait(object(), kSignInTimeoutSeconds).independent(true).onComplete([this] { OnUserLoginFailed(); });
  else
    LogIn();
  if (services_.sealedPreferences->getInt(kUsePlayGamePreference, 1) > 0) services_.signIn->signIn();
}

void GameManager::OnUserLoginSucceeded() {
  engine::tween::kill(object());  // the sign-in's time limit
  // Only a run without an id takes one from the sign-in. An id already in use stays, so a late
  // answer cannot switch the player in mid-session.
  if (playerId.empty()) {
    playerId = services_.signIn->playerId();
    services_.sealedPreferences->setString(kPlayerIdPreference, playerId);
    LogIn();
  }
  services_.sealedPreferences->setInt(kUsePlayGamePreference, 1);
}

void GameManager::OnUserLoginFailed() {
  engine::tween::kill(object());
  if (playerId.empty()) {
    playerId = services_.plainPreferences->getString(kPrivateKeyPreference);
    services_.sealedPreferences->setString(kPlayerIdPreference, playerId);
    LogIn();
  }
  services_.sealedPreferences->setInt(kUsePlayGamePreference, 0);
}

void GameManager::LogIn() {
  if (!BackendId.empty()) return;
  client().login(playerId,
                 answers_.own([this](const backend::Outcome<backend::Login>& login) { onLoginAnswer(login); }));
  // Cancelling first leaves one pending check however often LogIn is called. The check calls LogIn
  // again every 5 seconds until BackendId is set.
  cancelInvoke("checkLogin");
  invoke("checkLogin", kLoginRetrySeconds);
}

void GameManager::checkLogin() {
  if (BackendId.empty()) LogIn();
}

void GameManager::onLoginAnswer(const backend::Outcome<backend::Login>& login) {
  // An earlier attempt that answers late finds the session already set up.
  if (!login || !BackendId.empty()) return;
  writeToken();
  cancelInvoke("GetServerTime");
  invokeRepeating("GetServerTime", kFirstPollSeconds, serverpollingsec);
  // Must be set before readRecords, which passes it as the player whose data is read. From here
  // on, late login answers and pending checks do nothing.
  BackendId = login->playerId;
  readName();
  readRecords();
}

void GameManager::writeToken() {
  client().writeData({{kTokenKey, nlohmann::json(phonekey).dump()}}, backend::Visibility::Private,
                     answers_.own([this](const backend::Outcome<backend::Done>& done) {
                       if (done)
                         tokenStored_ = true;
                       else
                         invoke("writeToken", kRetrySeconds);
                     }));
}

void GameManager::readName() {
  client().account(answers_.own([this](const backend::Outcome<backend::Account>& account) {
    if (!account) {
      invoke("readName", kRetrySeconds);
      return;
    }
    // A name of one character or none is ignored. A stored "Al." counts three characters and ends
    // in a full stop, so it becomes "Al" below.
    if (account->displayName && characters(*account->displayName) > 1) playerName = *account->displayName;
    // A two-letter nickname is stored with a trailing ".".
    if (characters(playerName) == 3 && playerName.ends_with('.')) playerName.pop_back();
    // Set even when the account has no name, so that an empty playerName now means none was found
    // rather than not yet read.
    nameReady = true;
  }));
}

void GameManager::readRecords() {
  client().readData(BackendId, kRecordKeys, answers_.own([this](const backend::Outcome<backend::DataMap>& data) {
    if (data)
      onRecords(data.value());
    else
      invoke("readRecords", kRetrySeconds);
  }));
}

void GameManager::onRecords(const backend::DataMap& data) {
  // Everything is parsed before anything is assigned, so one unreadable record leaves all the
  // fields as they were.
  ParsedRecords parsed = parseRecords(data);
  if (parsed.unreadable) {
    // Defaults written over a record that exists would lose it: this run stores nothing.
    spdlog::error("stored record \"{}\" cannot be read", *parsed.unreadable);
    recordsBroken_ = true;
    OnApiCallError(backend::fail(backend::ErrorCode::InvalidInput, "unreadable record " + *parsed.unreadable));
    return;
  }
  // From here mayWrite lets batches through; records that were absent keep their defaults.
  lobbyReady = true;
  if (parsed.lobby) lobbyData = std::move(*parsed.lobby);
  if (parsed.user)
    userData = std::move(*parsed.user);
  else
    client().setAvatarUrl(userData.hero, [](const auto&) {});
  if (parsed.quests) questList = std::move(*parsed.quests);
  if (parsed.treasures) treasureList = std::move(*parsed.treasures);
  if (parsed.heroes) charList = std::move(*parsed.heroes);
  // A hero missing from the character table is replaced by kFirstHero for this step. userData and
  // charList must both be in place before settleAfterLogin works on them.
  const std::string fighting = tables.CharExcels.contains(userData.hero) ? userData.hero : kFirstHero;
  if (settleAfterLogin(userData, charList, fighting)) saveUserDataToServer({{"charList", toJson(charList)}});
  if (parsed.towers) towerList = std::move(*parsed.towers);
  if (parsed.houses) houseList = std::move(*parsed.houses);
  if (parsed.gear) invenList = std::move(*parsed.gear);
  readRubies();
  readFriends();
}

void GameManager::readFriends() {
  client().readFriends(answers_.own([this](const backend::Outcome<std::vector<backend::Friend>>& friends) {
    if (!friends) return;
    for (std::size_t i = 0; i < friends->size(); ++i) {
      const backend::Friend& friendEntry = friends.value()[i];
      // With seven friends stored, the entries at index 5 and 6 are removed on the backend as
      // well, not just left out of the list.
      if (i < kMaxFriends)
        Friends.push_back(friendEntry);
      else
        client().removeFriend(friendEntry.playerId, [](const auto&) {});
    }
  }));
}

void GameManager::GetServerTime() {
  client().serverTime(answers_.own([this](const backend::Outcome<backend::Ticks>& time) {
    if (!time) return;
    serverTime = time.value();
    saveAllUserDataToServer();
  }));
}

// Sends nothing by itself: the entries wait in the batch until writeBatch runs.
void GameManager::saveUserDataToServer(const SaveBatch::Entries& updateData) { batch_.merge(updateData); }

void GameManager::saveAllUserDataToServer() {
  // Until this run's token is stored, the stored one is an older run's and says nothing.
  if (!tokenStored_ || sessionStopped()) return;
  client().readData(BackendId, {kTokenKey}, answers_.own([this](const backend::Outcome<backend::DataMap>& data) {
    if (!data) {
      OnApiCallError(data.error());
      return;
    }
    const auto found = data->find(kTokenKey);
    // The session may have stopped while this read was under way, so it is checked again before
    // anything is written.
    if (found == data->end() || sessionStopped()) return;
    // A stored value that is not a JSON string gives nullopt, which also differs from phonekey and
    // so counts as another device's token.
    if (storedToken(found->second.value) != phonekey) {
      tokenLost_ = true;
      AlertDialog(getString(kTwoPhonesText), [this] { quitApplication(); });
      return;
    }
    writeBatch();
  }));
}

bool GameManager::mayWrite() const { return !batch_.empty() && !notSave && lobbyReady && !sessionStopped(); }

void GameManager::writeBatch() {
  if (!mayWrite()) return;
  // Notes what this write takes along. It is handed back only on success, so entries of a failed
  // write are not marked as written.
  const SaveBatch::Carried carried = batch_.carried();
  std::map<std::string, std::string> values;
  for (const auto& [key, json] : batch_.texts()) values.emplace(key, json);
  // Counted down again on success and on failure alike, because quitInOrder waits for zero.
  ++batchWrites_;
  client().writeData(std::move(values), backend::Visibility::Public,
                     answers_.own([this, carried](const backend::Outcome<backend::Done>& done) {
                       --batchWrites_;
                       if (done) batch_.written(carried);
                     }));
}

void GameManager::quitPath() {
  if (shuttingDown_) return;
  lobbyData.quittime = serverSeconds();
  // Stamped onto records never read, the defaults would replace the stored ones.
  if (lobbyData.quittime > 0 && lobbyReady) saveUserDataToServer({{"lobbyData", toJson(lobbyData)}});
  writeBatch();
  shuttingDown_ = true;
}

void GameManager::quitInOrder() {
  // Screens commit as they are deactivated.
  engine::Scene& scene = world().scene();
  // This must come before quitPath, so that what the screens commit still joins the last batch.
  for (std::size_t i = 0; i < scene.rootCount(); ++i) scene.root(i).setActive(false);
  quitPath();
  double waited = 0;
  client().poll();
  // Each round adds a nominal 0.05 seconds, about 60 rounds for the 3-second limit. Counting
  // rounds instead of reading a clock ends the loop even when no wait function was provided.
  while ((batchWrites_ > 0 || !rubyChanges_.empty()) && waited < kQuitWaitSeconds) {
    if (services_.wait) services_.wait(kQuitPollSeconds);
    waited += kQuitPollSeconds;
    client().poll();
  }
}

void GameManager::resetServerData() {
  // Set before the deletion is asked for, so that neither a poll nor the quit path writes the old
  // records back.
  notSave = true;
  services_.plainPreferences->deleteAll();
  services_.sealedPreferences->deleteAll();
  client().deleteAccount(answers_.own([this](const backend::Outcome<backend::Done>& done) {
    if (done) quitApplication();
  }));
}

}  // namespace quelbrine
