/*
 * Carries backend calls out on one worker thread and hands their answers to the thread that calls
 * poll. submit wraps a call and its answer in a job and puts that job in two queues: queued_,
 * which the worker empties, and pending_, which poll empties from the front once the job is done.
 * The mutex guards the queues and the job's flags, while the last id, the faults and playerId_
 * have no lock and belong to the game's thread. The methods named after calls only bind their
 * arguments; the worker supplies the identity when the job runs, so a call asked straight after
 * login already uses its session.
 */
#include "backend/client.h"

#include <chrono>
#include <optional>
#include <utility>

namespace backend {
namespace {

// The time source when none is given. A steady clock keeps a change of the system's date from
// moving the due times.
double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The part of a job that does not depend on the answer's type, so that one queue can hold them
// all. Both queues share it, and poll leaves it in place until the worker has marked it done.
struct Client::Job {
  virtual ~Job() = default;
  // On the worker: carries the call out, or stands its fault in for the answer.
  virtual void run(Backend* backend, const Error* openError, Identity& identity) = 0;
  // On the game's thread.
  virtual void deliver() = 0;

  RequestId id = 0;
  // Set before the job is queued and not changed afterwards, so both threads may read it.
  std::optional<Fault> fault;
  // In seconds of the client's time source.
  double dueAt = 0;
  bool done = false;  // under the client's mutex
  // Under the mutex too; it counts only until poll takes the job out of pending_.
  bool cancelled = false;
};

template <class T>
struct Client::TypedJob final : Job {
  std::function<Outcome<T>(Backend&, Identity&)> call;
  Answer<T> answer;
  // Empty until run has ended. The worker writes it without the lock; setting done under the mutex
  // afterwards is what makes it visible to poll.
  std::optional<Outcome<T>> result;

  void run(Backend* backend, const Error* openError, Identity& identity) override {
    // An injected failure goes before a store that did not open, so a test gets the code it asked
    // for. Late and Never calls go on to the service.
    if (fault && fault->kind == Fault::Kind::Fail) {
      result = fail(fault->code, "the call did not reach the service");
    } else if (openError) {
      result = *openError;
    } else {
      result = call(*backend, identity);
    }
  }
  // Runs only after done was seen, so the result is there. A call may be made without an answer
  // function.
  void deliver() override {
    if (answer) answer(*result);
  }
};

Client::Client(Opener open, std::string developerSecret, TimeSource time)
    : secret_(std::move(developerSecret)), time_(time ? std::move(time) : steadySeconds), open_(std::move(open)) {
  // Started last, because the worker uses the opener, the secret and the queues at once.
  worker_ = std::thread([this] { work(); });
}

// Waits for the call in progress, or for the opening, to end. Calls still queued are not carried
// out, and answers not yet handed over are dropped.
Client::~Client() {
  {
    // Without the lock, the worker could test stopping_, miss the notice and then sleep for good,
    // and join would never return.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void Client::work() {
  // Opened without the lock, so calls can be queued meanwhile. The service lives in this function
  // and so is made, used and destroyed on the worker.
  Outcome<std::unique_ptr<Backend>> opened = open_();
  const Error* openError = opened ? nullptr : &opened.error();
  Backend* backend = opened ? opened.value().get() : nullptr;
  Identity identity{.caller = {.secret = secret_}};
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
    // Tested before the queue, so stopping does not wait for the calls left in it.
    if (stopping_) return;
    std::shared_ptr<Job> job = std::move(queued_.front());
    queued_.pop_front();
    // Set in the same locked stretch as the removal, or waitForWorker could see an empty queue
    // while this job has yet to run.
    busy_ = true;
    lock.unlock();
    job->run(backend, openError, identity);
    lock.lock();
    // The worker's own reference ends with this turn, still under the lock. The last one is
    // therefore left to pending_, and what the answer captured is not destroyed on the worker.
    job->done = true;
    busy_ = false;
    if (queued_.empty()) idle_.notify_all();
  }
}

template <class T, class Work>
RequestId Client::submit(Call call, Work work, Answer<T> answer) {
  auto job = std::make_shared<TypedJob<T>>();
  // The first id is 1, so 0 can stand for no request.
  job->id = ++lastId_;
  job->fault = takeFault(call);
  // Only a Late fault adds time: asked at 12.0 with late(2.5), the answer is due at 14.5; without
  // it, at 12.0.
  job->dueAt = time_() + (job->fault && job->fault->kind == Fault::Kind::Late ? job->fault->seconds : 0);
  job->call = std::move(work);
  job->answer = std::move(answer);
  {
    std::lock_guard lock(mutex_);
    // Both under one lock, so that the two queues keep the same order.
    queued_.push_back(job);
    pending_.push_back(job);
  }
  wake_.notify_one();
  return job->id;
}

// A call uses up at most one fault, its own kind before Any. With one fault for Login and one for
// Any, a login takes the first and the second waits for the next call.
std::optional<Fault> Client::takeFault(Call call) {
  for (const Call kind : {call, Call::Any}) {
    auto& queue = faults_[kind];
    if (queue.empty()) continue;
    const Fault fault = queue.front();
    queue.pop_front();
    return fault;
  }
  return std::nullopt;
}

void Client::inject(Call call, Fault fault, int times) {
  for (int i = 0; i < times; ++i) faults_[call].push_back(fault);
}

void Client::poll() {
  // Read once, so all answers of this poll are measured against the same moment.
  const double now = time_();
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::lock_guard lock(mutex_);
      if (pending_.empty() || !pending_.front()->done) return;
      const bool neverAnswered = pending_.front()->fault && pending_.front()->fault->kind == Fault::Kind::Never;
      // Stopping at the front keeps the order. With one answer due at 13 and the next at 10.5, a
      // poll at 11 hands over neither and a poll at 13 both. A cancelled job holds back the others
      // in the same way, but a Never job goes as soon as it is done.
      if (!neverAnswered && pending_.front()->dueAt > now) return;
      job = std::move(pending_.front());
      pending_.pop_front();
      if (neverAnswered || job->cancelled) continue;
    }
    // Outside the lock, because the answer may ask for another call or cancel one, and both lock
    // the mutex.
    job->deliver();
  }
}

// An id that is unknown or already answered changes nothing.
void Client::cancel(RequestId id) {
  std::lock_guard lock(mutex_);
  for (const auto& job : pending_) {
    if (job->id == id) job->cancelled = true;
  }
}

void Client::waitForWorker() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return queued_.empty() && !busy_; });
}

RequestId Client::login(std::string customId, Answer<Login> answer) {
  // The session is kept on the worker, where the calls that follow use it; the game learns the player id.
  auto work = [customId = std::move(customId)](Backend& backend, Identity& identity) -> Outcome<Login> {
    auto login = backend.login(customId);
    if (login) {
      // Emptied here, before the outcome becomes the result that the game sees.
      identity.caller.session = std::exchange(login->session, {});
      identity.playerId = login->playerId;
    }
    return login;
  };
  auto deliver = [this, answer = std::move(answer)](const Outcome<Login>& login) {
    // Set before the answer runs, which can then rely on playerId(). A login that is cancelled or
    // never answered leaves playerId_ as it was, though the worker has the new identity.
    if (login) playerId_ = login->playerId;
    if (answer) answer(login);
  };
  return submit<Login>(Call::Login, std::move(work), std::move(deliver));
}

RequestId Client::account(Answer<Account> answer) {
  return submit<Account>(
      Call::Account, [](Backend& b, Identity& i) { return b.account(i.caller); }, std::move(answer));
}

RequestId Client::setDisplayName(std::string name, Answer<std::string> answer) {
  return submit<std::string>(
      Call::SetDisplayName,
      [name = std::move(name)](Backend& b, Identity& i) { return b.setDisplayName(i.caller, name); },
      std::move(answer));
}

RequestId Client::setAvatarUrl(std::string url, Answer<Done> answer) {
  return submit<Done>(
      Call::SetAvatarUrl, [url = std::move(url)](Backend& b, Identity& i) { return b.setAvatarUrl(i.caller, url); },
      std::move(answer));
}

RequestId Client::deleteAccount(Answer<Done> answer) {
  return submit<Done>(
      Call::DeleteAccount, [](Backend& b, Identity& i) { return b.deleteAccount(i.caller, i.playerId); },
      std::move(answer));
}

RequestId Client::readData(std::string playerId, std::vector<std::string> keys, Answer<DataMap> answer) {
  return submit<DataMap>(
      Call::ReadData,
      [playerId = std::move(playerId), keys = std::move(keys)](Backend& b, Identity& i) {
        return b.readData(i.caller, playerId, keys);
      },
      std::move(answer));
}

RequestId Client::writeData(std::map<std::string, std::string> values, Visibility visibility, Answer<Done> answer) {
  return submit<Done>(
      Call::WriteData,
      [values = std::move(values), visibility](Backend& b, Identity& i) {
        return b.writeData(i.caller, values, visibility);
      },
      std::move(answer));
}

RequestId Client::updateStatistics(std::vector<StatisticUpdate> updates, Answer<Done> answer) {
  return submit<Done>(
      Call::UpdateStatistics,
      [updates = std::move(updates)](Backend& b, Identity& i) { return b.updateStatistics(i.caller, updates); },
      std::move(answer));
}

RequestId Client::readBoard(BoardQuery query, Answer<Board> answer) {
  return submit<Board>(
      Call::ReadBoard, [query = std::move(query)](Backend& b, Identity& i) { return b.readBoard(i.caller, query); },
      std::move(answer));
}

RequestId Client::readBoardAroundPlayer(BoardQuery query, Answer<Board> answer) {
  return submit<Board>(
      Call::ReadBoardAroundPlayer,
      [query = std::move(query)](Backend& b, Identity& i) { return b.readBoardAroundPlayer(i.caller, query); },
      std::move(answer));
}

RequestId Client::readInventory(Answer<Inventory> answer) {
  return submit<Inventory>(
      Call::ReadInventory, [](Backend& b, Identity& i) { return b.readInventory(i.caller); }, std::move(answer));
}

RequestId Client::addCurrency(std::string code, std::int64_t amount, Answer<Balance> answer) {
  return submit<Balance>(
      Call::AddCurrency,
      [code = std::move(code), amount](Backend& b, Identity& i) { return b.addCurrency(i.caller, code, amount); },
      std::move(answer));
}

RequestId Client::subtractCurrency(std::string code, std::int64_t amount, Answer<Balance> answer) {
  return submit<Balance>(
      Call::SubtractCurrency,
      [code = std::move(code), amount](Backend& b, Identity& i) { return b.subtractCurrency(i.caller, code, amount); },
      std::move(answer));
}

RequestId Client::readTitleData(std::vector<std::string> keys, Answer<std::map<std::string, std::string>> answer) {
  return submit<std::map<std::string, std::string>>(
      Call::ReadTitleData,
      [keys = std::move(keys)](Backend& b, Identity& i) { return b.readTitleData(i.caller, keys); }, std::move(answer));
}

RequestId Client::redeemCoupon(std::string code, Answer<std::vector<std::string>> answer) {
  return submit<std::vector<std::string>>(
      Call::RedeemCoupon, [code = std::move(code)](Backend& b, Identity& i) { return b.redeemCoupon(i.caller, code); },
      std::move(answer));
}

RequestId Client::readTags(Answer<std::vector<std::string>> answer) {
  return submit<std::vector<std::string>>(
      Call::ReadTags, [](Backend& b, Identity& i) { return b.readTags(i.caller, i.playerId); }, std::move(answer));
}

RequestId Client::addTag(std::string tag, Answer<Done> answer) {
  return submit<Done>(
      Call::AddTag, [tag = std::move(tag)](Backend& b, Identity& i) { return b.addTag(i.caller, i.playerId, tag); },
      std::move(answer));
}

RequestId Client::removeTag(std::string tag, Answer<Done> answer) {
  return submit<Done>(
      Call::RemoveTag,
      [tag = std::move(tag)](Backend& b, Identity& i) { return b.removeTag(i.caller, i.playerId, tag); },
      std::move(answer));
}

RequestId Client::readFriends(Answer<std::vector<Friend>> answer) {
  return submit<std::vector<Friend>>(
      Call::ReadFriends, [](Backend& b, Identity& i) { return b.readFriends(i.caller); }, std::move(answer));
}

RequestId Client::addFriend(std::string displayName, Answer<Friend> answer) {
  return submit<Friend>(
      Call::AddFriend, [name = std::move(displayName)](Backend& b, Identity& i) { return b.addFriend(i.caller, name); },
      std::move(answer));
}

RequestId Client::removeFriend(std::string friendId, Answer<Done> answer) {
  return submit<Done>(
      Call::RemoveFriend, [id = std::move(friendId)](Backend& b, Identity& i) { return b.removeFriend(i.caller, id); },
      std::move(answer));
}

RequestId Client::readFriendsOf(std::string playerId, Answer<std::vector<Friend>> answer) {
  return submit<std::vector<Friend>>(
      Call::ReadFriendsOf,
      [id = std::move(playerId)](Backend& b, Identity& i) { return b.readFriendsOf(i.caller, id); }, std::move(answer));
}

// The given player owns the list and the caller is the one added: A joining B's friends becomes
// addFriendTo(caller, B, A).
RequestId Client::joinFriendsOf(std::string playerId, Answer<Done> answer) {
  return submit<Done>(
      Call::AddFriendTo,
      [id = std::move(playerId)](Backend& b, Identity& i) { return b.addFriendTo(i.caller, id, i.playerId); },
      std::move(answer));
}

RequestId Client::leaveFriendsOf(std::string playerId, Answer<Done> answer) {
  return submit<Done>(
      Call::RemoveFriendFrom,
      [id = std::move(playerId)](Backend& b, Identity& i) { return b.removeFriendFrom(i.caller, id, i.playerId); },
      std::move(answer));
}

// The time when the service ran the call; it has aged by the wait for poll.
RequestId Client::serverTime(Answer<Ticks> answer) {
  return submit<Ticks>(
      Call::ServerTime, [](Backend& b, Identity& i) { return b.serverTime(i.caller); }, std::move(answer));
}

RequestId Client::moveClockForward(std::int64_t seconds, Answer<Done> answer) {
  return submit<Done>(
      Call::MoveClockForward, [seconds](Backend& b, Identity&) { return b.moveClockForward(seconds); },
      std::move(answer));
}

}  // namespace backend
