#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "backend/service.h"

namespace backend {

// The services that a server's threads share: each call borrows one for its duration, waiting while all are out.
class ServicePool {
 public:
  explicit ServicePool(std::vector<std::unique_ptr<Service>> services);

  // A service lent to one call, returned when the lease ends.
  class Lease {
   public:
    Lease(ServicePool& pool, std::unique_ptr<Service> service) : pool_(pool), service_(std::move(service)) {}
    ~Lease() { pool_.giveBack(std::move(service_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Service& operator*() const { return *service_; }
    Service* operator->() const { return service_.get(); }

   private:
    ServicePool& pool_;
    std::unique_ptr<Service> service_;
  };

  Lease borrow();
  std::size_t size() const { return size_; }

 private:
  void giveBack(std::unique_ptr<Service> service);

  std::size_t size_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<Service>> idle_;
};

}  // namespace backend
