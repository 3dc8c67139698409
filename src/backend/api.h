#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/clock.h"
#include "backend/outcome.h"

namespace backend {

// Who makes a call: the session of a logged-in player, and for the server calls also the developer secret.
// Every call but the login needs the session; a server call reaches only the caller's own account.
struct Caller {
  std::string session;
  std::string secret;
};

struct Login {
  std::string playerId;
  std::string session;  // kept by the client, never shown to the game
  bool created = false;
};

struct Account {
  std::string playerId;
  std::optional<std::string> displayName;
  std::string avatarUrl;
  Ticks created = 0;
};

enum class Visibility { Private, Public };

struct DataValue {
  std::string value;
  Visibility visibility = Visibility::Private;
  bool operator==(const DataValue&) const = default;
};

using DataMap = std::map<std::string, DataValue>;

struct StatisticUpdate {
  std::string name;
  std::int64_t value = 0;
};

struct BoardEntry {
  std::int64_t position = 0;  // from 0 for the first place
  std::string playerId;
  std::string displayName;  // empty while the player has none
  std::string avatarUrl;
  std::int64_t value = 0;
  std::vector<std::string> tags;  // with the title's prefix
};

struct Board {
  std::string statistic;
  std::int64_t version = 0;  // 0 for a board without versions
  std::vector<BoardEntry> entries;
};

struct BoardQuery {
  std::string statistic;
  std::int64_t start = 0;  // first position, for the top of the board
  std::int64_t count = 10;
  std::optional<std::int64_t> version;  // the current one when absent
};

struct Balance {
  std::int64_t amount = 0;
  std::optional<std::int64_t> secondsToNext;  // absent while the currency does not recharge
  std::int64_t rechargeMax = 0;
};

using Inventory = std::map<std::string, Balance>;

struct Friend {
  std::string playerId;
  std::string displayName;
  std::string avatarUrl;
};

// The service's operations, whatever carries them: a call in the same process or one over the network.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual Outcome<Login> login(const std::string& customId) = 0;
  virtual Outcome<Account> account(const Caller& caller) = 0;
  virtual Outcome<std::string> setDisplayName(const Caller& caller, const std::string& name) = 0;
  virtual Outcome<Done> setAvatarUrl(const Caller& caller, const std::string& url) = 0;
  // A server call: the player must be the caller.
  virtual Outcome<Done> deleteAccount(const Caller& caller, const std::string& playerId) = 0;

  // The caller's own keys, or another player's public ones; no keys asks for all that may be read.
  virtual Outcome<DataMap> readData(const Caller& caller, const std::string& playerId,
                                    const std::vector<std::string>& keys) = 0;
  // All keys or none, durable before the answer.
  virtual Outcome<Done> writeData(const Caller& caller, const std::map<std::string, std::string>& values,
                                  Visibility visibility) = 0;

  virtual Outcome<Done> updateStatistics(const Caller& caller, const std::vector<StatisticUpdate>& updates) = 0;
  virtual Outcome<Board> readBoard(const Caller& caller, const BoardQuery& query) = 0;
  virtual Outcome<Board> readBoardAroundPlayer(const Caller& caller, const BoardQuery& query) = 0;

  virtual Outcome<Inventory> readInventory(const Caller& caller) = 0;
  virtual Outcome<Balance> addCurrency(const Caller& caller, const std::string& code, std::int64_t amount) = 0;
  virtual Outcome<Balance> subtractCurrency(const Caller& caller, const std::string& code, std::int64_t amount) = 0;

  virtual Outcome<std::map<std::string, std::string>> readTitleData(const Caller& caller,
                                                                    const std::vector<std::string>& keys) = 0;
  // The products that the code grants.
  virtual Outcome<std::vector<std::string>> redeemCoupon(const Caller& caller, const std::string& code) = 0;

  // Server calls: the player must be the caller. Tags are read with the title's prefix, named without it.
  virtual Outcome<std::vector<std::string>> readTags(const Caller& caller, const std::string& playerId) = 0;
  virtual Outcome<Done> addTag(const Caller& caller, const std::string& playerId, const std::string& tag) = 0;
  virtual Outcome<Done> removeTag(const Caller& caller, const std::string& playerId, const std::string& tag) = 0;

  virtual Outcome<std::vector<Friend>> readFriends(const Caller& caller) = 0;
  virtual Outcome<Friend> addFriend(const Caller& caller, const std::string& displayName) = 0;
  virtual Outcome<Done> removeFriend(const Caller& caller, const std::string& friendId) = 0;
  // Server calls: another player's list when the caller has that player as a friend; the caller's own place in
  // the list of a player whom the caller has as a friend.
  virtual Outcome<std::vector<Friend>> readFriendsOf(const Caller& caller, const std::string& playerId) = 0;
  virtual Outcome<Done> addFriendTo(const Caller& caller, const std::string& playerId, const std::string& friendId) = 0;
  virtual Outcome<Done> removeFriendFrom(const Caller& caller, const std::string& playerId,
                                         const std::string& friendId) = 0;

  virtual Outcome<Ticks> serverTime(const Caller& caller) = 0;

  // Moves the clock forward for good, as if the player had been away so long. Only a store that keeps a clock of
  // its own, the embedded one, does so; a hosted service refuses.
  virtual Outcome<Done> moveClockForward(std::int64_t seconds) = 0;
};

}  // namespace backend
