#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene/probe.h"

namespace engine::testing {
namespace {

using Trace = std::vector<std::string>;

void note(World& world, Trace& trace, const std::string& what, Vec2 at = {0, 0}) {
  std::ostringstream line;
  line.precision(17);
  line << world.clocks().steps() << " " << what << " " << at.x << " " << at.y;
  trace.push_back(line.str());
}

class Bullet : public Component {
 public:
  Trace* trace = nullptr;
  double speed = 0;
  void expire() {
    note(world(), *trace, "expire " + object().name(), object().position());
    object().destroy();
  }
  static void describe(ComponentClass<Bullet> c) { c.message("expire", &Bullet::expire); }

 protected:
  void onStep() override { object().setPosition(object().position() + Vec2{speed * kStepSeconds, 0}); }
};

// Walks, fires bullets of random speed and life on a repeating call, and freezes the game once.
class Gun : public Component {
 public:
  Trace* trace = nullptr;
  int fired = 0;
  void fire() {
    Bullet& bullet = object().addChild("bullet" + std::to_string(++fired)).add<Bullet>();
    bullet.trace = trace;
    bullet.speed = world().random().range(100.f, 300.f);
    bullet.invoke("expire", world().random().range(0.05f, 0.5f));
    note(world(), *trace, "fire", object().position());
  }
  static void describe(ComponentClass<Gun> c) { c.message("fire", &Gun::fire); }

  Routine freezeOnce() {
    co_await waitUntil([this] { return object().childCount() >= 4; });
    note(world(), *trace, "four in the air");
    co_await waitSeconds(0.3);
    note(world(), *trace, "freeze");
    world().clocks().setTimeScale(0);
  }

 protected:
  void onStart() override {
    invokeRepeating("fire", 0.1, 0.13);
    startRoutine(freezeOnce());
  }
  void onStep() override { object().setPosition(object().position() + Vec2{3, 0}); }
};

// Plays a run to its 150th step at the given frame rate and returns what happened, up to that step.
Trace play(double fps) {
  Trace trace;
  World world(7);
  Gun& gun = world.scene().createRoot("gun").add<Gun>();
  gun.trace = &trace;
  // The tween clock thaws the game after ten ticks; its ticks interleave with the steps in real-time order.
  std::uint64_t frozenAt = 0;
  world.addTweenStage(0, [&] {
    if (world.clocks().timeScale() > 0) return;
    if (frozenAt == 0) frozenAt = world.clocks().tweenTicks();
    if (world.clocks().tweenTicks() - frozenAt == 10) {
      note(world, trace, "thaw");
      world.clocks().setTimeScale(1);
    }
  });
  constexpr std::uint64_t kLastStep = 150;
  world.addStepStage(1000, [&] {
    if (world.clocks().steps() != kLastStep) return;
    note(world, trace, "end", gun.object().position());
    for (std::size_t i = 0; i < gun.object().childCount(); ++i)
      note(world, trace, gun.object().child(i).name(), gun.object().child(i).position());
    trace.push_back("done");
  });
  while (world.clocks().steps() < kLastStep) world.frame(1.0 / fps);
  trace.erase(std::find(trace.begin(), trace.end(), "done"), trace.end());
  return trace;
}

TEST(FrameRate, ARunComesOutTheSameAt15And40And144FramesASecond) {
  const Trace at40 = play(40);
  EXPECT_EQ(play(15), at40);
  EXPECT_EQ(play(144), at40);
  // The run is not trivial: it fired, lost bullets, froze and thawed.
  const auto count = [&](const std::string& word) {
    return std::count_if(at40.begin(), at40.end(),
                         [&](const auto& line) { return line.find(word) != std::string::npos; });
  };
  EXPECT_GT(count("fire"), 10);
  EXPECT_GT(count("expire"), 5);
  EXPECT_EQ(count("freeze"), 1);
  EXPECT_EQ(count("thaw"), 1);
}

}  // namespace
}  // namespace engine::testing
