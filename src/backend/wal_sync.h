#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>

namespace backend {

// Group commit for a SQLite file whose writes commit without flushing (synchronous=NORMAL): a write waits for one
// flush of the write-ahead log that began after its commit, and one flush serves every write committed before it.
// So writes are on the disk before they are answered, at the cost of one flush per batch rather than per write.
class WalSync {
 public:
  explicit WalSync(std::filesystem::path database);
  ~WalSync();
  WalSync(const WalSync&) = delete;
  WalSync& operator=(const WalSync&) = delete;

  // Called right after a write committed, while its connection is still held: the write's place in line.
  std::uint64_t committed();
  // Returns once a flush that began after the write `ticket` committed has ended. False if the flush failed.
  bool durable(std::uint64_t ticket);

 private:
  std::filesystem::path log_;
  int fd_ = -1;
  std::mutex mutex_;
  std::condition_variable flushed_;
  std::uint64_t lastCommitted_ = 0;
  std::uint64_t lastFlushed_ = 0;
  bool flushing_ = false;
  bool failed_ = false;
};

}  // namespace backend
