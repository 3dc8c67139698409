#pragma once

#include <filesystem>
#include <memory>

#include "backend/api.h"
#include "backend/settings.h"

namespace soci {
class session;
}

namespace backend {

// Inside the game the store keeps a clock of its own, which the player's time away moves forward. A hosted store
// keeps nothing but the players' state, so that several servers can share one database.
enum class Hosting { Embedded, Hosted };

// Whether a call, or a connection, only reads the store.
enum class Access { Read, Write };

// How a SQLite store's commits reach the disk: each before it returns, or flushed by the caller in groups
// (WalSync), which serves many writers with one flush.
enum class SqliteCommit { Flushed, Grouped };

// The backend's rules, kept in SQL. One instance serves one thread at a time.
class Service final : public Backend {
  // Only the open functions make one.
  struct Opened {};

 public:
  // Opens the store in a SQLite file, creating it or bringing its schema up to date. A file that is damaged or
  // was written by a newer build is refused, never replaced.
  static Outcome<std::unique_ptr<Service>> openSqlite(const std::filesystem::path& file, BackendSettings settings,
                                                      const Clock& clock, Hosting hosting = Hosting::Embedded,
                                                      SqliteCommit commit = SqliteCommit::Flushed);
  // Opens a hosted store in a PostgreSQL database, given as a libpq connection string or URI. A writing
  // connection's calls run serialisable, and one that meets a concurrent one is run again, so that servers on one
  // database never lose or double a change; a reading one's run read-committed and may not write.
  static Outcome<std::unique_ptr<Service>> openPostgres(const std::string& connection, BackendSettings settings,
                                                        const Clock& clock, Access access = Access::Write);
  Service(Opened, std::unique_ptr<soci::session> sql, BackendSettings settings, const Clock& clock, Hosting hosting);
  ~Service() override;

  Outcome<Login> login(const std::string& customId) override;
  Outcome<Account> account(const Caller& caller) override;
  Outcome<std::string> setDisplayName(const Caller& caller, const std::string& name) override;
  Outcome<Done> setAvatarUrl(const Caller& caller, const std::string& url) override;
  Outcome<Done> deleteAccount(const Caller& caller, const std::string& playerId) override;

  Outcome<DataMap> readData(const Caller& caller, const std::string& playerId,
                            const std::vector<std::string>& keys) override;
  Outcome<Done> writeData(const Caller& caller, const std::map<std::string, std::string>& values,
                          Visibility visibility) override;

  Outcome<Done> updateStatistics(const Caller& caller, const std::vector<StatisticUpdate>& updates) override;
  Outcome<Board> readBoard(const Caller& caller, const BoardQuery& query) override;
  Outcome<Board> readBoardAroundPlayer(const Caller& caller, const BoardQuery& query) override;

  Outcome<Inventory> readInventory(const Caller& caller) override;
  Outcome<Balance> addCurrency(const Caller& caller, const std::string& code, std::int64_t amount) override;
  Outcome<Balance> subtractCurrency(const Caller& caller, const std::string& code, std::int64_t amount) override;

  Outcome<std::map<std::string, std::string>> readTitleData(const Caller& caller,
                                                            const std::vector<std::string>& keys) override;
  Outcome<std::vector<std::string>> redeemCoupon(const Caller& caller, const std::string& code) override;

  Outcome<std::vector<std::string>> readTags(const Caller& caller, const std::string& playerId) override;
  Outcome<Done> addTag(const Caller& caller, const std::string& playerId, const std::string& tag) override;
  Outcome<Done> removeTag(const Caller& caller, const std::string& playerId, const std::string& tag) override;

  Outcome<std::vector<Friend>> readFriends(const Caller& caller) override;
  Outcome<Friend> addFriend(const Caller& caller, const std::string& displayName) override;
  Outcome<Done> removeFriend(const Caller& caller, const std::string& friendId) override;
  Outcome<std::vector<Friend>> readFriendsOf(const Caller& caller, const std::string& playerId) override;
  Outcome<Done> addFriendTo(const Caller& caller, const std::string& playerId, const std::string& friendId) override;
  Outcome<Done> removeFriendFrom(const Caller& caller, const std::string& playerId,
                                 const std::string& friendId) override;

  Outcome<Ticks> serverTime(const Caller& caller) override;

  Outcome<Done> moveClockForward(std::int64_t seconds) override;

  // Whether the store answers.
  Outcome<Done> ping();

 private:
  Ticks now() const;
  void keepTime();
  Outcome<std::string> playerOf(const Caller& caller);
  Outcome<std::string> serverCallerAs(const Caller& caller, const std::string& playerId);
  Outcome<std::string> serverCaller(const Caller& caller);
  Outcome<std::int64_t> boardVersion(const std::string& statistic, const std::optional<std::int64_t>& asked) const;
  Outcome<Board> readAnyBoard(const char* operation, const Caller& caller, const BoardQuery& query, bool aroundPlayer);
  void fillAroundPlayer(Board& board, const std::string& playerId, std::int64_t count);
  BoardEntry boardEntry(const std::string& playerId, std::int64_t position, std::int64_t value);
  Outcome<Balance> changeCurrency(const Caller& caller, const std::string& code, std::int64_t delta);
  // Takes the player's entries out of the boards' counts, before they are deleted.
  void leaveBoards(const std::string& playerId);
  bool playerExists(const std::string& playerId);
  bool befriends(const std::string& playerId, const std::string& friendId);

  std::unique_ptr<soci::session> sql_;
  BackendSettings settings_;
  const Clock& clock_;
  Hosting hosting_;
  Ticks clockOffset_ = 0;
};

}  // namespace backend
