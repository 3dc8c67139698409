/*
 * Lets many writers share one fdatasync of the log: the first to find no flush running performs
 * it, and the others sleep until it ends and then look again.
 */
#include "backend/wal_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace backend {

WalSync::WalSync(std::filesystem::path database) : log_(database.string() + "-wal") {}

WalSync::~WalSync() {
  if (fd_ >= 0) ::close(fd_);
}

std::uint64_t WalSync::committed() {
  std::lock_guard lock(mutex_);
  return ++lastCommitted_;
}

bool WalSync::durable(std::uint64_t ticket) {
  std::unique_lock lock(mutex_);
  while (lastFlushed_ < ticket) {
    if (flushing_) {
      flushed_.wait(lock);
      continue;
    }
    flushing_ = true;
    // Taken before the flush begins: a write that commits while it runs may not be covered and
    // must wait for another.
    const std::uint64_t covered = lastCommitted_;
    lock.unlock();
    // The log is opened once it exists; it stays while the service's connections are open.
    if (fd_ < 0) fd_ = ::open(log_.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd_ >= 0 && ::fdatasync(fd_) == 0;
    lock.lock();
    flushing_ = false;
    // A failure is kept for good, so later calls return false as well.
    failed_ = failed_ || !ok;
    lastFlushed_ = covered;
    flushed_.notify_all();
  }
  return !failed_;
}

}  // namespace backend
