/*
 * Reads the system clock in whole microseconds, ten ticks each, offset to year 1.
 */
#include "backend/clock.h"

#include <chrono>

namespace backend {

Ticks SystemClock::now() const {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return kUnixEpochTicks + sinceEpoch * 10;
}

}  // namespace backend
