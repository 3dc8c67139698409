#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/time/random.h"

namespace quelbrine::WeightedRandomization {

inline constexpr std::string_view kWeightsMustAddUp = "The weights of all items must add up to 1.0 ";

template <typename T>
struct WeightedChance {
  T Value;
  float Weight = 0;
  float AdjustedWeight = 0;
};

// Picks values by weights whose single-precision total, summed from the smallest weight up, is exactly 1.0.
template <typename T>
class WeightedRandomizer {
 public:
  // The source of draws, a double between 0 and 1. Unless the owner sets one (the summon screen gives the world's
  // generator, so that a seeded run repeats), the first draw makes one of the engine's kind, seeded from the clock.
  std::function<double()> Provider;

  void AddOrUpdateWeight(const T& value, float weight) {
    if (weight == 0) return;
    auto entry = find(value);
    if (entry == weights_.end())
      weights_.push_back({value, weight, 0});
    else
      entry->Weight = weight;
    adjusted_ = false;
  }

  void RemoveWeight(const T& value) {
    auto entry = find(value);
    if (entry == weights_.end()) return;
    weights_.erase(entry);
    adjusted_ = false;
  }

  void ClearWeights() {
    weights_.clear();
    adjusted_ = false;
  }

  // Gives `value` whatever the other weights, summed in the order they were added, leave to 1.0.
  void makefull(const T& value) {
    float sum = 0;
    for (const auto& chance : weights_) sum += chance.Weight;
    if (!weights_.empty() && sum == 1.0f) return;
    AddOrUpdateWeight(value, 1.0f - sum);
  }

  // False when the total from the smallest weight up is not 1.0: the entries then keep their list order, with the
  // cumulative weights of that walk, and the next draw tries again.
  bool CalculateAdjustedWeights() {
    std::vector<std::size_t> bySize(weights_.size());
    std::iota(bySize.begin(), bySize.end(), std::size_t{0});
    std::stable_sort(bySize.begin(), bySize.end(),
                     [this](std::size_t a, std::size_t b) { return weights_[a].Weight < weights_[b].Weight; });
    float total = 0;
    for (const std::size_t i : bySize) weights_[i].AdjustedWeight = total = weights_[i].Weight + total;
    if (weights_.empty() || total != 1.0f) return false;
    std::vector<WeightedChance<T>> ordered;
    ordered.reserve(bySize.size());
    for (const std::size_t i : bySize) ordered.push_back(std::move(weights_[i]));
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.AdjustedWeight < b.AdjustedWeight; });
    weights_ = std::move(ordered);
    adjusted_ = true;
    return true;
  }

  // Nothing, drawing nothing, when the weights do not add up (kWeightsMustAddUp says why).
  std::optional<T> GetNext() {
    if (!Provider) Provider = engineProvider();
    if (!adjusted_ && !CalculateAdjustedWeights()) return std::nullopt;
    const double drawn = Provider();
    for (const auto& chance : weights_)
      if (chance.AdjustedWeight >= drawn) return chance.Value;
    return std::nullopt;
  }

  const std::vector<WeightedChance<T>>& weights() const { return weights_; }

 private:
  auto find(const T& value) {
    return std::find_if(weights_.begin(), weights_.end(),
                        [&value](const auto& chance) { return chance.Value == value; });
  }

  static std::function<double()> engineProvider() {
    const auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return [random = std::make_shared<engine::Random>(seed)] { return static_cast<double>(random->value()); };
  }

  bool adjusted_ = false;
  std::vector<WeightedChance<T>> weights_;
};

}  // namespace quelbrine::WeightedRandomization
