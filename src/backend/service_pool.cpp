/*
 * Fills the groups of services and lends them out under a lock, last returned first, waking one
 * waiter for each return.
 */
#include "backend/service_pool.h"

namespace backend {

// Members are initialised in the order of their declaration, so the sizes and `readers.empty()`
// are read before the vectors are moved from.
ServicePool::ServicePool(std::vector<std::unique_ptr<Service>> writers, std::vector<std::unique_ptr<Service>> readers,
                         std::unique_ptr<WalSync> flusher)
    : size_(writers.size() + readers.size()),
      writers_(std::move(writers)),
      ownReaders_(readers.empty() ? nullptr : std::make_unique<Group>(std::move(readers))),
      readers_(ownReaders_ ? *ownReaders_ : writers_),
      flusher_(std::move(flusher)) {}

std::unique_ptr<Service> ServicePool::Group::take() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [&] { return !idle_.empty(); });
  std::unique_ptr<Service> service = std::move(idle_.back());
  idle_.pop_back();
  return service;
}

void ServicePool::Group::giveBack(std::unique_ptr<Service> service) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(service));
  }
  returned_.notify_one();
}

}  // namespace backend
