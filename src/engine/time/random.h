#pragma once

#include <cstdint>

namespace engine {

// The engine's global random generator. The same seed gives the same numbers on every machine.
// reseed mixes a value (such as a tick count) with the seed the run was started with, so that a seeded
// run stays repeatable while each reseed still changes the sequence.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : base_(seed) { reseed(0); }

  void reseed(std::uint64_t value);

  // Uniform in [0, 1], both ends included, in single precision.
  float value();
  // A whole number in [min, maxExclusive); min itself when the range is empty.
  int range(int min, int maxExclusive);
  // Uniform in [min, max], both ends included, in single precision.
  float range(float min, float max);

 private:
  std::uint64_t next();

  std::uint64_t base_;
  std::uint64_t state_[2] = {};
};

}  // namespace engine
