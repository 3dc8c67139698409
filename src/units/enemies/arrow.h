#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/skeleton/skeleton_animation.h"
#include "units/combat/battlefield.h"
#include "units/combat/combatant.h"
#include "units/enemies/projectile_kinds.h"

namespace quelbrine {

// A projectile of any fighter. It only flies and bursts: the fighter it touches reads its fields, applies its
// own damage rule and calls explosion(), so that it hits one receiver at most.
class Arrow : public engine::Component {
 public:
  double atk = 0.1;
  double pierce = 0;
  double crtpwr = 0;
  bool critical = false;
  std::string charidx;  // the shooting hero, credited with a kill
  bool dead = false;
  // Where its sounds play; the shooter's scene, which outlives the projectiles it holds.
  Battlefield* field = nullptr;

  // A ballistic kind aims at a world point, a straight kind at a point of its parent's space. A kind that
  // names no flight stays where it was put, silent.
  void shoot(const std::string& kind, engine::Vec2 to, double power, float speed);
  void explosion();
  void arrowUpdate();

  // A tower beam: grows from where it stands to the defense enemy `target`, hands it one lingering hit when it
  // reaches it, then follows it until it falls, leaves `range` or `continueTime` / `speed` seconds have passed.
  void LineShoot(const std::string& kind, engine::Object* target, double power, float speed, float range,
                 float continueTime);
  void lineUpdate();
  engine::Vec2 From{0, 0};
  engine::Handle<engine::Object> target;
  float centerY = 0, range = 0, lineScaleY = 0;

  // The hit a receiver takes from it.
  Hit hit() const { return {charidx, critical ? crtpwr : atk, pierce, false, critical}; }
  const std::string& kind() const { return arrow_type_; }

  static void describe(engine::ComponentClass<Arrow> c) {
    c.message("arrowUpdate", &Arrow::arrowUpdate).message("OnContactEnter", &Arrow::OnContactEnter);
    c.message("lineUpdate", &Arrow::lineUpdate);
  }

 private:
  void OnContactEnter(engine::Object* other);
  void AniCompleteEvent(const engine::skeleton::TrackEntry& entry);
  void sound(std::string_view clip) const;

  std::string arrow_type_;
  float mspd_ = 0.05f;
  double timer_ = 0;
  BallisticArc arc_;
  engine::Vec2 prevPosition_{0, 0};
};

// A shooter's projectile: made from "Prefabs/range/{kind}", named by the shooter's mark and the kind, placed
// under the layer at `at` with the given scale. None when the kind is unknown: no template is guessed at.
Arrow* makeProjectile(Battlefield& field, std::string_view mark, const std::string& kind, engine::Vec2 at,
                      double scale);

// What a hero's shot carries to whoever it touches.
struct ShotLoad {
  double atk = 0, pierce = 0, crtpwr = 0;
  bool critical = false;
  std::string charidx;
};

// A hero's projectile made as makeProjectile does and fired at `aim`, a point of the battle layer, at the pace its
// kind's flight takes at the scene's play speed.
void fireHeroShot(Battlefield& field, std::string_view mark, const std::string& kind, engine::Vec2 at, double scale,
                  engine::Vec2 aim, const ShotLoad& load);

}  // namespace quelbrine
