/*
 * Produces repeatable pseudo-random numbers from a two-word state. reseed fills the state from the
 * fixed base seed and a value, and each draw takes the upper 32 bits of next and advances the
 * state once.
 */
#include "engine/time/random.h"

namespace engine {
namespace {

std::uint64_t splitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr std::uint32_t kFloatSteps = (1u << 24) - 1;  // the largest count that a float holds exactly

}  // namespace

void Random::reseed(std::uint64_t value) {
  std::uint64_t mixed = base_ ^ (value * 0xD1B54A32D192ED03ull);
  // Two successive outputs differ, so the state cannot become all zero, where the generator would
  // stick.
  state_[0] = splitMix(mixed);
  state_[1] = splitMix(mixed);
}

// xoroshiro128**
std::uint64_t Random::next() {
  const std::uint64_t s0 = state_[0];
  std::uint64_t s1 = state_[1];
  const std::uint64_t result = rotl(s0 * 5, 7) * 9;
  s1 ^= s0;
  state_[0] = rotl(s0, 24) ^ s1 ^ (s1 << 16);
  state_[1] = rotl(s1, 37);
  return result;
}

float Random::value() {
  // 2^24 evenly spaced values from 0 to 1, both ends included.
  const auto steps = static_cast<std::uint32_t>((next() >> 32) % (kFloatSteps + 1ull));
  return static_cast<float>(steps) / static_cast<float>(kFloatSteps);
}

int Random::range(int min, int maxExclusive) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // For range(5, 8) the span is 3; upper bits of 0x80000000 scale to 1.5, cut to 1, giving 6.
  const std::uint64_t offset = ((next() >> 32) * span) >> 32;  // below span, without the bias of a modulo
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
