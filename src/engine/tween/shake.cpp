#include <algorithm>
#include <cmath>

#include "engine/tween/animations.h"

namespace engine::tween {

Shake::Shake(std::function<Vec2()> get, std::function<void(Vec2)> set, double seconds, ShakeOptions options,
             std::function<double()> random01)
    : get_(std::move(get)),
      set_(std::move(set)),
      seconds_(seconds),
      options_(options),
      random01_(std::move(random01)) {}

void Shake::begin() {
  origin_ = get_();
  const int shakes = std::max(2, static_cast<int>(std::lround(options_.vibrato * seconds_)));
  offsets_.clear();
  double heading = random01_() * 360;
  for (int i = 0; i < shakes - 1; ++i) {
    const double share = options_.fadeOut ? 1 - static_cast<double>(i) / shakes : 1;
    const Vec2 offset{std::cos(radians(heading)) * options_.strength.x * share,
                      std::sin(radians(heading)) * options_.strength.y * share};
    offsets_.push_back(offset);
    // Each shake swings back the way it came, turned by up to the randomness either side.
    heading += 180 + (random01_() * 2 - 1) * options_.randomness;
  }
  offsets_.push_back({0, 0});
}

void Shake::apply(double progress) {
  progress = std::clamp(progress, 0.0, 1.0);
  // The shake leaves the origin for the first point, then passes point after point.
  const double along = progress * static_cast<double>(offsets_.size());
  const auto index = std::min(static_cast<std::size_t>(along), offsets_.size() - 1);
  const Vec2 from = index == 0 ? Vec2{0, 0} : offsets_[index - 1];
  const Vec2 offset =
      progress >= 1 ? offsets_.back() : between(from, offsets_[index], along - static_cast<double>(index));
  Vec2 position = origin_ + offset;
  if (options_.snapping) position = {std::round(position.x), std::round(position.y)};
  set_(position);
}

}  // namespace engine::tween
