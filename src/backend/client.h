#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/api.h"

namespace backend {

// The calls, named for fault injection.
enum class Call {
  Any,
  Login,
  Account,
  SetDisplayName,
  SetAvatarUrl,
  DeleteAccount,
  ReadData,
  WriteData,
  UpdateStatistics,
  ReadBoard,
  ReadBoardAroundPlayer,
  ReadInventory,
  AddCurrency,
  SubtractCurrency,
  ReadTitleData,
  RedeemCoupon,
  ReadTags,
  AddTag,
  RemoveTag,
  ReadFriends,
  AddFriend,
  RemoveFriend,
  ReadFriendsOf,
  AddFriendTo,
  RemoveFriendFrom,
  ServerTime,
  MoveClockForward,
};

// What a test makes of a call: it fails before reaching the service, its answer comes late, or the call is carried
// out and its answer never comes.
struct Fault {
  enum class Kind { Fail, Late, Never };
  Kind kind = Kind::Fail;
  ErrorCode code = ErrorCode::Unreachable;
  double seconds = 0;

  static Fault failing(ErrorCode code = ErrorCode::Unreachable) { return {.kind = Kind::Fail, .code = code}; }
  static Fault late(double seconds) { return {.kind = Kind::Late, .seconds = seconds}; }
  static Fault never() { return {.kind = Kind::Never}; }
};

using RequestId = std::uint64_t;

// The game's side of the backend. Calls return at once; the service runs them one at a time on a worker thread, and
// poll(), called by the game every frame, hands their answers over on the game's thread in the order asked. An
// answer that comes late holds back those asked after it. The session stays inside: the game sees player ids only.
class Client {
 public:
  using Opener = std::function<Outcome<std::unique_ptr<Backend>>()>;
  using TimeSource = std::function<double()>;  // seconds, never going back
  template <class T>
  using Answer = std::function<void(const Outcome<T>&)>;

  // `open` runs on the worker; when it fails, every call is answered with its error.
  Client(Opener open, std::string developerSecret, TimeSource time = {});
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  RequestId login(std::string customId, Answer<Login> answer);
  RequestId account(Answer<Account> answer);
  RequestId setDisplayName(std::string name, Answer<std::string> answer);
  RequestId setAvatarUrl(std::string url, Answer<Done> answer);
  RequestId deleteAccount(Answer<Done> answer);
  RequestId readData(std::string playerId, std::vector<std::string> keys, Answer<DataMap> answer);
  RequestId writeData(std::map<std::string, std::string> values, Visibility visibility, Answer<Done> answer);
  RequestId updateStatistics(std::vector<StatisticUpdate> updates, Answer<Done> answer);
  RequestId readBoard(BoardQuery query, Answer<Board> answer);
  RequestId readBoardAroundPlayer(BoardQuery query, Answer<Board> answer);
  RequestId readInventory(Answer<Inventory> answer);
  RequestId addCurrency(std::string code, std::int64_t amount, Answer<Balance> answer);
  RequestId subtractCurrency(std::string code, std::int64_t amount, Answer<Balance> answer);
  RequestId readTitleData(std::vector<std::string> keys, Answer<std::map<std::string, std::string>> answer);
  RequestId redeemCoupon(std::string code, Answer<std::vector<std::string>> answer);
  RequestId readTags(Answer<std::vector<std::string>> answer);
  RequestId addTag(std::string tag, Answer<Done> answer);
  RequestId removeTag(std::string tag, Answer<Done> answer);
  RequestId readFriends(Answer<std::vector<Friend>> answer);
  RequestId addFriend(std::string displayName, Answer<Friend> answer);
  RequestId removeFriend(std::string friendId, Answer<Done> answer);
  RequestId readFriendsOf(std::string playerId, Answer<std::vector<Friend>> answer);
  RequestId joinFriendsOf(std::string playerId, Answer<Done> answer);
  RequestId leaveFriendsOf(std::string playerId, Answer<Done> answer);
  RequestId serverTime(Answer<Ticks> answer);
  RequestId moveClockForward(std::int64_t seconds, Answer<Done> answer);

  // Hands over the answers that are due, in the order asked.
  void poll();
  // The answer will not be handed over; the call itself may still be carried out.
  void cancel(RequestId id);
  // Blocks until the worker has carried out every call asked so far (answers still wait for poll).
  void waitForWorker();

  // The next `times` calls of that kind (of any kind for Call::Any) meet the fault.
  void inject(Call call, Fault fault, int times = 1);

  bool loggedIn() const { return !playerId_.empty(); }
  const std::string& playerId() const { return playerId_; }

 private:
  // Who the calls are made as; known to the worker only.
  struct Identity {
    Caller caller;
    std::string playerId;
  };
  struct Job;
  template <class T>
  struct TypedJob;

  template <class T, class Work>
  RequestId submit(Call call, Work work, Answer<T> answer);
  std::optional<Fault> takeFault(Call call);
  void work();

  std::string secret_;
  TimeSource time_;
  Opener open_;
  std::string playerId_;
  RequestId lastId_ = 0;
  std::map<Call, std::deque<Fault>> faults_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::shared_ptr<Job>> queued_;   // waiting for the worker
  std::deque<std::shared_ptr<Job>> pending_;  // waiting for their answer to be handed over
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

// What an object holds so that the answers to its calls are dropped with it: each answer it wraps runs only while
// the owner lives.
class AnswerOwner {
 public:
  template <class F>
  auto own(F answer) const {
    return [alive = std::weak_ptr<const int>(alive_), answer = std::move(answer)](const auto& outcome) {
      if (!alive.expired()) answer(outcome);
    };
  }

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace backend
