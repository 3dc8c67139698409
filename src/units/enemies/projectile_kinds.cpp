/*
 * Turns the texts that name projectiles, range events and attack reaches into typed values, and
 * computes the heading between two points. Both parsers share a splitter on underscores and a
 * strict number reader, but differ on bad input: parseRangeEvent rejects it, while parseReach
 * falls back to zero. The kind table is constant, so calls need no order.
 */
#include "units/enemies/projectile_kinds.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace quelbrine {
namespace {

constexpr std::string_view kArrowShoot = "Sounds/arrow_shoot", kArrowHit = "Sounds/arrow_hit",
                           kLaserHit = "Sounds/laser_hit", kStoneShoot = "Sounds/stone_shoot",
                           kCannonShoot = "Sounds/cannon_shoot", kCannonHit = "Sounds/cannon_hit",
                           kPoisonShoot = "Sounds/poison_shoot", kLaserShoot = "Sounds/laser_shoot";

// The size must match the rows: a larger one would add entries with an empty name, which an empty
// kind would then match. Sounds are views of string literals, so copies of a row stay valid for
// the whole run.
const std::array<std::pair<std::string_view, ProjectileKind>, 31> kKinds{{
    {"arrow1", {Flight::Ballistic, 0.1f, kArrowShoot, kArrowHit}},
    {"arrow2", {Flight::Ballistic, 0.098f, kArrowShoot, kArrowHit}},
    {"arrow3", {Flight::Ballistic, 0.096f, kArrowShoot, kArrowHit}},
    {"arrow4", {Flight::Ballistic, 0.1f, kArrowShoot, kArrowHit}},
    {"arrow5", {Flight::Ballistic, 0.1f, kArrowShoot, kArrowHit}},
    {"arrow6", {Flight::Ballistic, 0.1f, kArrowShoot, {}}},
    {"arrow7", {Flight::Ballistic, 0.1f, kArrowShoot, kArrowHit}},
    {"arrow8", {Flight::Ballistic, 0.1f, kArrowShoot, kArrowHit}},
    {"spear1", {Flight::Ballistic, 0.07f, kArrowShoot, kArrowHit}},
    {"fire1", {Flight::Ballistic, 0.1f, "Sounds/fire_shoot", "Sounds/fire_hit"}},
    {"magic1", {Flight::Straight, 0, {}, kLaserHit}},
    {"magic2", {Flight::Straight, 0, {}, kLaserHit}},
    {"magic3", {Flight::Straight, 0, {}, kLaserHit}},
    {"magic4", {Flight::Straight, 0, {}, kLaserHit}},
    {"healrange1", {Flight::Straight, 0, {}, kLaserHit}},
    {"healrange2", {Flight::Straight, 0, {}, kLaserHit}},
    {"healrange3", {Flight::Straight, 0, {}, kLaserHit}},
    {"healrange4", {Flight::Straight, 0, {}, kLaserHit}},
    {"waterball1", {Flight::Straight, 0, kStoneShoot, kLaserHit}},
    {"stone1", {Flight::Straight, 0, kStoneShoot, kLaserHit}},
    {"poison1", {Flight::Straight, 0, kPoisonShoot, kArrowHit}},
    {"laser1", {Flight::Straight, 0, kPoisonShoot, kLaserHit}},
    {"cannon1", {Flight::Straight, 0, kCannonShoot, kCannonHit}},
    {"cannon2", {Flight::Straight, 0, kCannonShoot, kCannonHit}},
    {"cannon3", {Flight::Straight, 0, kCannonShoot, kCannonHit}},
    {"plasma1", {Flight::Straight, 0, kCannonShoot, kCannonHit}},
    {"shockball1", {Flight::Straight, 0, kCannonShoot, kCannonHit}},
    {"fireline", {Flight::Beam, 0, "Sounds/lightening_shoot", {}}},
    {"shockwave1", {Flight::Beam, 0, kLaserShoot, {}}},
    {"plasmalaser1", {Flight::Beam, 0, kLaserShoot, {}}},
    {"bomb", {Flight::Still, 0, kStoneShoot, {}}},
}};

std::optional<double> number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that doesn't fit, so the end check is what rejects
  // "12px". Empty text fails with an error code.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> parts;
  // Empty parts are kept, so "a__b" gives "a", "" and "b". The result has at least one part even
  // for empty text, which parseReach relies on when it reads parts[0].
  for (std::size_t at = 0;;) {
    const std::size_t next = text.find('_', at);
    parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

}  // namespace

std::optional<ProjectileKind> projectileKind(std::string_view kind) {
  for (const auto& [name, found] : kKinds)
    if (name == kind) return found;
  return std::nullopt;
}

double angle2D(engine::Vec2 from, engine::Vec2 to) {
  const engine::Vec2 d = from - to;
  const double a = -57.29578 * std::atan2(d.y, d.x) + 90;
  // A target straight above gives a raw angle of about 180, which becomes about −180.
  return a >= 180 && a <= 270 ? a - 360 : a;
}

std::optional<RangeEvent> parseRangeEvent(std::string_view name) {
  const auto parts = split(name);
  // "x_arrow1_10_25" yields arrow1, 10 and 25; parts after the fourth are ignored. A kind can't
  // contain an underscore, as that would shift the offsets.
  if (parts.size() < 4) return std::nullopt;
  const auto dx = number(parts[2]), dy = number(parts[3]);
  if (!dx || !dy) return std::nullopt;
  return RangeEvent{std::string(parts[1]), *dx, *dy};
}

Reach parseReach(std::string_view text) {
  const auto parts = split(text);
  // "30_12" gives front 30 and back 12, and "30" alone leaves the back at 0.
  return {number(parts[0]).value_or(0), parts.size() > 1 ? number(parts[1]).value_or(0) : 0};
}

}  // namespace quelbrine
