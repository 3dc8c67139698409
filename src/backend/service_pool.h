#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "backend/service.h"
#include "backend/wal_sync.h"

namespace backend {

// The services that a server's threads share: each call borrows one for its duration, waiting while all are out.
// Calls that write may have services of their own: a SQLite file takes one writer at a time, and a writer that
// waited on SQLite's lock would wait far longer than on the pool's.
class ServicePool {
 public:
  // Reads go to `readers`, or to the writers as well when there are none. With `flusher`, the writers' commits
  // reach the disk through it.
  explicit ServicePool(std::vector<std::unique_ptr<Service>> writers,
                       std::vector<std::unique_ptr<Service>> readers = {}, std::unique_ptr<WalSync> flusher = {});

  class Group {
   public:
    explicit Group(std::vector<std::unique_ptr<Service>> services) : idle_(std::move(services)) {}
    std::unique_ptr<Service> take();
    void giveBack(std::unique_ptr<Service> service);
    bool empty() const { return idle_.empty(); }

   private:
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Service>> idle_;
  };

  // A service lent to one call, returned when the lease ends.
  class Lease {
   public:
    Lease(Group& group) : group_(group), service_(group.take()) {}
    ~Lease() { group_.giveBack(std::move(service_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Service& operator*() const { return *service_; }
    Service* operator->() const { return service_.get(); }

   private:
    Group& group_;
    std::unique_ptr<Service> service_;
  };

  Lease borrow(Access access = Access::Write) { return Lease(access == Access::Read ? readers_ : writers_); }
  std::size_t size() const { return size_; }

  // For a write: called while its lease is held, then `durable` with the ticket after the lease has ended, so that
  // other writes go on while it waits. False when what was written may not be on the disk.
  std::uint64_t wrote() { return flusher_ ? flusher_->committed() : 0; }
  bool durable(std::uint64_t ticket) { return !flusher_ || flusher_->durable(ticket); }

 private:
  std::size_t size_;
  Group writers_;
  std::unique_ptr<Group> ownReaders_;  // none when the writers read too
  Group& readers_;
  std::unique_ptr<WalSync> flusher_;
};

}  // namespace backend
