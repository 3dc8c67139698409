#include "backend/service_pool.h"

namespace backend {

ServicePool::ServicePool(std::vector<std::unique_ptr<Service>> services)
    : size_(services.size()), idle_(std::move(services)) {}

ServicePool::Lease ServicePool::borrow() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [&] { return !idle_.empty(); });
  std::unique_ptr<Service> service = std::move(idle_.back());
  idle_.pop_back();
  return Lease(*this, std::move(service));
}

void ServicePool::giveBack(std::unique_ptr<Service> service) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(service));
  }
  returned_.notify_one();
}

}  // namespace backend
