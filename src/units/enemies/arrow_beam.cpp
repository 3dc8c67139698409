// The tower's beams: an Arrow that grows to its target instead of flying.
#include "engine/tween/tweening.h"
#include "units/enemies/arrow.h"
#include "units/enemies/defense_enemy.h"

namespace quelbrine {

namespace {
constexpr double kFollowStep = 0.02;

// lineScaleY is the length the beam covers at scale 1; growth is the seconds it takes to reach its
// target at speed 1.
struct BeamKind {
  std::string_view kind;
  float lineScaleY;
  double growth;
};
constexpr BeamKind kBeams[] = {{"fireline", 331.2F, 0.2}, {"shockwave1", 273.6F, 0.16}, {"plasmalaser1", 428.4F, 0.1}};
constexpr double kOtherGrowth = 0.2;

// An empty handle, an object that isn't a defense enemy and a fallen enemy all give null, so
// callers need one test.
DefenseEnemy* liveEnemyOf(const engine::Handle<engine::Object>& target) {
  DefenseEnemy* enemy = target ? target->get<DefenseEnemy>() : nullptr;
  return enemy && !enemy->dead ? enemy : nullptr;
}
}  // namespace

void Arrow::LineShoot(const std::string& kind, engine::Object* aimed, double power, float speed, float reach,
                      float continueTime) {
  if (!aimed) {
    object().destroyNow();
    return;
  }
  target = *aimed;
  arrow_type_ = kind;
  atk = power;
  mspd_ = speed;
  range = reach;
  const auto* enemy = aimed->get<DefenseEnemy>();
  centerY = static_cast<float>((enemy ? enemy->headendYpos : 0) * 0.5);
  const engine::Vec2 aim = aimed->position() + engine::Vec2{0, centerY};
  From = object().position();
  object().setRotation(-angle2D(aim, From));
  const double distance = engine::length(aim - From);
  double growth = kOtherGrowth;
  for (const BeamKind& beam : kBeams)
    if (beam.kind == kind) {
      lineScaleY = beam.lineScaleY;
      growth = beam.growth;
    }
  // A fireline aimed at a point 662.4 units away gets scale 2. A kind missing from the table
  // leaves lineScaleY at its initial 0, and the test avoids dividing by it.
  const double length = lineScaleY > 0 ? distance / lineScaleY : 0;
  engine::tween::scale(object(), {object().scale().x, length}, growth / mspd_).onComplete([this] {
    if (DefenseEnemy* struck = liveEnemyOf(target)) {
      struck->dotDamageAttacked(charidx, arrow_type_, atk);
      // Asked again because the blow itself may have felled the enemy, and then the beam ends at
      // once.
      if (liveEnemyOf(target)) {
        lineUpdate();
        return;
      }
    }
    object().destroy();
  });
  // Counted from the launch, growth included: a continueTime of 3 at speed 2 gives the beam 1.5 s
  // at most.
  object().destroy(continueTime / mspd_);
  if (const auto found = projectileKind(kind)) sound(found->launchSound);
}

void Arrow::lineUpdate() {
  if (!liveEnemyOf(target)) {
    object().destroy();
    return;
  }
  const engine::Vec2 there = target->position();
  const double d = engine::length(there - From);
  if (d >= range) {
    object().destroy();
    return;
  }
  // Each step books the next one, so the returns above end the chain simply by not getting here.
  invoke("lineUpdate", kFollowStep / mspd_);
  object().setRotation(-angle2D(there + engine::Vec2{0, centerY}, From));
  if (lineScaleY > 0) object().setScale({object().scale().x, d / lineScaleY});
}

}  // namespace quelbrine
