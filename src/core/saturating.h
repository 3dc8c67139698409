#pragma once

#include <cstdint>
#include <limits>

namespace quelbrine {

// Numbers of the records are widened to 64 bits for arithmetic, then clamped to their stored type.
template <typename T>
constexpr T saturated(std::int64_t value) {
  if (value > static_cast<std::int64_t>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(value);
}

// a + b at the stored type of a, clamped instead of wrapping.
template <typename T>
constexpr T saturatingAdd(T a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(static_cast<std::int64_t>(a), b, &sum))
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
  return saturated<T>(sum);
}

}  // namespace quelbrine
