#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace quelbrine {

enum class Flight { Ballistic, Straight, Beam, Still };

// What a projectile's kind name decides: how it flies, how high its arc rises and what it sounds like.
struct ProjectileKind {
  Flight flight = Flight::Still;
  float gravity = 0.2f;
  std::string_view launchSound, impactSound;  // empty: silent
};

// Every kind the game fires; one that names none flies nowhere and makes no sound.
std::optional<ProjectileKind> projectileKind(std::string_view kind);

// A ballistic arc from `start` that lands on `to` when its clock reaches 2, whatever the gravity.
struct BallisticArc {
  engine::Vec2 start;
  double vx = 0, vy = 0, gravity = 0.2;

  static BallisticArc toward(engine::Vec2 start, engine::Vec2 to, double gravity) {
    return {start, (to.x - start.x) * 0.5, (to.y - start.y + 19.6 * gravity) * 0.5, gravity};
  }
  engine::Vec2 at(double t) const { return {start.x + t * vx, start.y + t * vy - 4.9 * gravity * t * t}; }
};

// The heading of a sprite drawn along +y that points from `to` towards `from`, in degrees.
double angle2D(engine::Vec2 from, engine::Vec2 to);

// A range event of a skeleton: "<anything>_<kind>_<dx>_<dy>", offsets in table units.
struct RangeEvent {
  std::string kind;
  double dx = 0, dy = 0;
};
std::optional<RangeEvent> parseRangeEvent(std::string_view name);

// An attack's reach text: a front reach, optionally "_" and a back reach, in table units.
struct Reach {
  double front = 0, back = 0;
};
Reach parseReach(std::string_view text);

// Table units to local units of the battle layers.
constexpr double kTableUnit = 3.36;

}  // namespace quelbrine
