#pragma once

#include <algorithm>
#include <vector>

#include "engine/color.h"
#include "engine/time/ease.h"

namespace engine::skeleton {

// The ease leads into its key: it shapes the way from the key before.
template <typename T>
struct Key {
  double time = 0;
  T value{};
  Ease ease = Ease::InOutSine;
};

inline double blend(double from, double to, double share) { return from + (to - from) * share; }
inline Color blend(const Color& from, const Color& to, double share) {
  return mix(from, to, static_cast<float>(share));
}

// Keys in time order. Before the first key a curve holds the first value, after the last the last.
template <typename T>
struct Curve {
  std::vector<Key<T>> keys;

  T at(double time) const {
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key<T>& key) { return t < key.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key<T>& before = *(next - 1);
    const double share = (time - before.time) / (next->time - before.time);
    return blend(before.value, next->value, ease(next->ease, share));
  }
};

}  // namespace engine::skeleton
