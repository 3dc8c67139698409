/*
 * Connects objects and widgets to the tweens of their world. Each helper finds the world's Tweens
 * through tweensOf, which creates it on first use and hooks it into the tween tick, then adds a
 * tween tied to the owner's lifetime. The getters and setters hold plain references to the object;
 * they stay valid because a tween checks its owner before touching them.
 */
#include "engine/tween/tweening.h"

#include "engine/scene/world.h"
#include "engine/time/clocks.h"

namespace engine::tween {
namespace {

// In a tween tick tweens move first, contacts are found, and then the tweens' callbacks run.
constexpr int kMoveStage = 100;
constexpr int kCallbackStage = 300;

Tween& place(Object& object, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, double seconds) {
  return tweensOf(object.world()).to<Vec2>(targetOf(object), std::move(get), std::move(set), to, seconds);
}

}  // namespace

Tweens& tweensOf(World& world) {
  // Returning early also keeps the two stages from being registered twice, which would move tweens
  // twice a tick.
  if (Tweens* tweens = world.system<Tweens>()) return *tweens;
  Tweens& tweens =
      world.attach(std::make_unique<Tweens>([&world] { return static_cast<double>(world.random().value()); }));
  // The time scale is read afresh each tick: at 0.5, independent tweens move 0.02 s and the others
  // 0.01 s.
  world.addTweenStage(kMoveStage,
                      [&world, &tweens] { tweens.move(kStepSeconds, kStepSeconds * world.clocks().timeScale()); });
  world.addTweenStage(kCallbackStage, [&tweens] { tweens.callBack(); });
  return tweens;
}

Tween& move(Object& object, Vec2 to, double seconds) {
  return place(
      object, [&object] { return object.position(); }, [&object](Vec2 p) { object.setPosition(p); }, to, seconds);
}

Tween& moveX(Object& object, double x, double seconds) {
  return tweensOf(object.world())
      .to<double>(
          targetOf(object), [&object] { return object.position().x; },
          [&object](double v) {
            // Rereads y on every write, so a moveY running beside this one keeps its progress.
            object.setPosition({v, object.position().y});
          },
          x, seconds);
}

Tween& moveY(Object& object, double y, double seconds) {
  return tweensOf(object.world())
      .to<double>(
          targetOf(object), [&object] { return object.position().y; },
          [&object](double v) {
            object.setPosition({object.position().x, v});
          },
          y, seconds);
}

Tween& scale(Object& object, Vec2 to, double seconds) {
  return place(
      object, [&object] { return object.scale(); }, [&object](Vec2 s) { object.setScale(s); }, to, seconds);
}

// Writes both coordinates around the position read at its start, so with a move on the same object
// the tween added later wins each tick.
Tween& shake(Object& object, double seconds, const ShakeOptions& options) {
  return tweensOf(object.world())
      .shake(
          targetOf(object), [&object] { return object.position(); }, [&object](Vec2 p) { object.setPosition(p); },
          seconds, options);
}

Tween& wait(Object& object, double seconds) { return tweensOf(object.world()).wait(targetOf(object), seconds); }

// The step callback runs in the move stage, before contacts are found, unlike onStep.
Tween& value(Object& owner, double from, double to, double seconds, std::function<void(double)> step) {
  return tweensOf(owner.world()).value(targetOf(owner), from, to, seconds, std::move(step));
}

// Matches the object's own address, so tweens targeting its widgets are left running.
int kill(Object& object, bool complete) { return tweensOf(object.world()).kill(&object, complete); }

int kill(Component& widget, bool complete) { return tweensOf(widget.world()).kill(&widget, complete); }

int killId(World& world, std::string_view id, bool complete) { return tweensOf(world).killId(id, complete); }

// False once a tween has reached its end, even while its callbacks are pending and kill can still
// reach it.
bool isTweening(Object& object) { return tweensOf(object.world()).isTweening(&object); }

bool isTweening(Component& widget) { return tweensOf(widget.world()).isTweening(&widget); }

}  // namespace engine::tween
