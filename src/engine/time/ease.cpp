/*
 * Turns linear progress into eased progress and finds curves by name. ease answers Linear and Step
 * itself and splits any other curve into a family and a variant, so inCurve holds just the "in"
 * shapes and the other variants mirror them. No state is kept and progress is not clamped.
 */
#include "engine/time/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;

// Four parabolas that meet at height 1, each later one shifted to its own centre and raised. At t
// = 2/2.75 the second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1.
double outBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5 / d, n * t * t + 0.75;
  if (t < 2.5 / d) return t -= 2.25 / d, n * t * t + 0.9375;
  return t -= 2.625 / d, n * t * t + 0.984375;
}

double inElastic(double t) {
  // Pinned at 0 because the formula gives about -0.0005 there, a small jump at the start.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
}

double inExpo(double t) { return t <= 0 ? 0 : std::pow(2, 10 * t - 10); }
// Dips below zero first: t = 0.5 gives about -0.088.
double inBack(double t) { return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t; }

// The "in" half of each family; out and in-out are derived from it.
double inCurve(Ease family, double t) {
  switch (family) {
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::InQuad:
      return t * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::InExpo:
      return inExpo(t);
    case Ease::InBack:
      return inBack(t);
    case Ease::InBounce:
      return 1 - outBounce(1 - t);
    case Ease::InElastic:
      return inElastic(t);
    default:
      return t;
  }
}

}  // namespace

double ease(Ease curve, double t) {
  if (curve == Ease::Linear) return t;
  if (curve == Ease::Step) return t >= 1 ? 1 : 0;
  const int index = static_cast<int>(curve) - static_cast<int>(Ease::InSine);
  // Needs the enum to list each family as In, Out, InOut from InSine on: OutCubic has index 7, so
  // the family is InSine + 6 = InCubic and 7 % 3 = 1 picks the out form.
  const auto family = static_cast<Ease>(static_cast<int>(Ease::InSine) + index / 3 * 3);
  switch (index % 3) {
    case 0:
      return inCurve(family, t);
    case 1:
      return 1 - inCurve(family, 1 - t);
    default:
      // The halves meet at 0.5; InOutQuad at 0.75 gives 1 - 0.5^2 / 2 = 0.875.
      return t < 0.5 ? inCurve(family, 2 * t) / 2 : 1 - inCurve(family, 2 - 2 * t) / 2;
  }
}

std::optional<Ease> easeNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Ease>, 26> kNames{{
      {"linear", Ease::Linear},           {"step", Ease::Step},
      {"inSine", Ease::InSine},           {"outSine", Ease::OutSine},
      {"inOutSine", Ease::InOutSine},     {"inQuad", Ease::InQuad},
      {"outQuad", Ease::OutQuad},         {"inOutQuad", Ease::InOutQuad},
      {"inCubic", Ease::InCubic},         {"outCubic", Ease::OutCubic},
      {"inOutCubic", Ease::InOutCubic},   {"inQuart", Ease::InQuart},
      {"outQuart", Ease::OutQuart},       {"inOutQuart", Ease::InOutQuart},
      {"inExpo", Ease::InExpo},           {"outExpo", Ease::OutExpo},
      {"inOutExpo", Ease::InOutExpo},     {"inBack", Ease::InBack},
      {"outBack", Ease::OutBack},         {"inOutBack", Ease::InOutBack},
      {"inBounce", Ease::InBounce},       {"outBounce", Ease::OutBounce},
      {"inOutBounce", Ease::InOutBounce}, {"inElastic", Ease::InElastic},
      {"outElastic", Ease::OutElastic},   {"inOutElastic", Ease::InOutElastic},
  }};
  for (const auto& [text, curve] : kNames)
    if (text == name) return curve;
  return std::nullopt;
}

}  // namespace engine
