/*
 * Makes, flies and bursts the projectiles of fighters. makeProjectile places one in the arrow
 * layer and ties it to its scene, fireHeroShot loads it, and shoot starts either a repeated step
 * along an arc or one straight tween, as its kind says. A flight ends below the ground, at the end
 * of a straight path, on a background object, or when a receiver calls explosion(), which plays a
 * burst if the skeleton has one.
 */
#include "units/enemies/arrow.h"

#include "engine/tween/tweening.h"

namespace quelbrine {
namespace {

// Below the ground line a ballistic projectile has missed. (A line above the ground, at −120, would drop every
// arrow aimed low at an enemy's legs half-way to it.)
constexpr double kFallenY = kGroundY;
constexpr double kFirstStep = 0.001;
constexpr double kStepPeriod = 0.02;

}  // namespace

void Arrow::shoot(const std::string& kind, engine::Vec2 to, double power, float speed) {
  atk = power;
  arrow_type_ = kind;
  mspd_ = speed;
  if (auto* skeleton = get<engine::skeleton::SkeletonAnimation>())
    skeleton->onComplete(*this, [this](const engine::skeleton::TrackEntry& entry) { AniCompleteEvent(entry); });
  const auto found = projectileKind(kind);
  if (!found) return;
  if (found->flight == Flight::Ballistic) {
    const engine::Vec2 start = object().worldPosition();
    arc_ = BallisticArc::toward(start, to, found->gravity);
    prevPosition_ = start;
    invokeRepeating("arrowUpdate", kFirstStep, kStepPeriod);
  } else if (found->flight == Flight::Straight) {
    const engine::Vec2 from = object().position();
    object().setRotation(-angle2D(to, from));
    // Speed means units a second here: 1200 units at 2400 take 0.5 s. On an arc the same field is
    // added to the flight time at each step.
    const double seconds = engine::length(to - from) / mspd_;
    engine::tween::move(object(), to, seconds).onComplete([this] { object().destroy(); });
  }
  sound(found->launchSound);
}

void Arrow::arrowUpdate() {
  // Compares the local height, since kGroundY belongs to the battle layers' frame; the arc itself
  // runs in world points.
  if (object().position().y < kFallenY) {
    cancelInvoke("arrowUpdate");
    object().destroy();
    return;
  }
  timer_ += mspd_;
  const engine::Vec2 now = arc_.at(timer_);
  object().setWorldPosition(now);
  object().setRotation(-angle2D(now, prevPosition_));
  prevPosition_ = now;
}

void Arrow::explosion() {
  if (dead) return;
  // Set first, so that a second call, or a background contact during the burst, changes nothing.
  dead = true;
  // Both kinds of flight are stopped, or the burst would keep travelling and could be destroyed
  // half-way.
  cancelInvoke("arrowUpdate");
  engine::tween::kill(object());
  const auto found = projectileKind(arrow_type_);
  if (arrow_type_ == "cannon2" || arrow_type_ == "cannon3") {
    object().setRotation(0);
    object().setPosition({object().position().x, kGroundY});
  }
  if (found) sound(found->impactSound);
  auto* skeleton = get<engine::skeleton::SkeletonAnimation>();
  if (!skeleton || !skeleton->hasSkeleton() || !skeleton->skeleton().data().findAnimation("explosion")) {
    object().destroy();  // nothing to show of the burst
    return;
  }
  skeleton->skeleton().clearTrack(0);
  // Played once, not looped: its completion reaches AniCompleteEvent, subscribed in shoot, which
  // destroys the projectile.
  skeleton->skeleton().setAnimation(0, "explosion", false);
}

void Arrow::OnContactEnter(engine::Object* other) {
  if (other && !dead && other->name().find("BG") != std::string::npos) object().destroy();
}

void Arrow::AniCompleteEvent(const engine::skeleton::TrackEntry& entry) {
  if (entry.name() == "explosion") object().destroy();
}

void Arrow::sound(std::string_view clip) const {
  if (field && !clip.empty()) field->playSound(clip);
}

Arrow* makeProjectile(Battlefield& field, std::string_view mark, const std::string& kind, engine::Vec2 at,
                      double scale) {
  if (!projectileKind(kind)) return nullptr;
  auto made = field.instantiate("Prefabs/range/" + kind);
  made->setName(std::string(mark) + kind);
  engine::Object& shot = field.arrowLayer().adopt(std::move(made));
  shot.setPosition(at);
  shot.setScale(scale);
  Arrow* arrow = shot.get<Arrow>();
  // A template may lack the component; adding it gives the caller an Arrow for any known kind.
  if (!arrow) arrow = &shot.add<Arrow>();
  arrow->field = &field;
  return arrow;
}

void fireHeroShot(Battlefield& field, std::string_view mark, const std::string& kind, engine::Vec2 at, double scale,
                  engine::Vec2 aim, const ShotLoad& load) {
  // A ballistic shot's pace is a share of its flight time, a straight one's units a second.
  constexpr double kBallisticPace = 0.11, kStraightPace = 2400;
  Arrow* arrow = makeProjectile(field, mark, kind, at, scale);
  if (!arrow) return;
  arrow->pierce = load.pierce;
  arrow->charidx = load.charidx;
  arrow->critical = load.critical;
  arrow->crtpwr = load.crtpwr;
  const double speed = field.playSpeed();
  // The lookup can be read directly, because makeProjectile returns null for an unknown kind. The
  // arc needs a world point, the tween a local one. At play speed 1 each arc step adds 0.11, so
  // the tenth passes 1, about 0.2 s after launch.
  if (projectileKind(kind)->flight == Flight::Ballistic)
    arrow->shoot(kind, field.gameChild().worldTransform() * aim, load.atk, static_cast<float>(speed * kBallisticPace));
  else
    arrow->shoot(kind, aim, load.atk, static_cast<float>(speed * kStraightPace));
}

}  // namespace quelbrine

namespace quelbrine {
ENGINE_COMPONENT(Arrow);
}  // namespace quelbrine
