#pragma once

#include <atomic>
#include <cstdint>

namespace backend {

// Server time: units of 100 ns counted from 1 January of the year 1.
using Ticks = std::int64_t;

constexpr Ticks kTicksPerSecond = 10'000'000;
constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

constexpr std::int64_t wholeSeconds(Ticks ticks) { return ticks / kTicksPerSecond; }
constexpr Ticks fromUnixSeconds(std::int64_t seconds) { return kUnixEpochTicks + seconds * kTicksPerSecond; }

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Ticks now() const = 0;
};

class SystemClock final : public Clock {
 public:
  Ticks now() const override;
};

// A clock that moves only when told; it may be read from any thread.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(Ticks start) : ticks_(start) {}
  Ticks now() const override { return ticks_.load(); }
  void advanceSeconds(std::int64_t seconds) { ticks_ += seconds * kTicksPerSecond; }

 private:
  std::atomic<Ticks> ticks_;
};

}  // namespace backend
