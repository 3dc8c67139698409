#include <benchmark/benchmark.h>

#include "engine/scene/component_class.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

class Walker : public Component {
 public:
  int ticks = 0;
  void tick() { ++ticks; }
  static void describe(ComponentClass<Walker> c) { c.message("tick", &Walker::tick); }

 protected:
  void onStep() override { object().setPosition(object().position() + Vec2{1.5, 0}); }
};

// One fixed step of a busy battle: `objects` walkers under a few layers, each with a repeating call of its own
// period, and one scene-wide message.
void oneStep(benchmark::State& state) {
  const auto objects = static_cast<int>(state.range(0));
  World world(1);
  Object& root = world.scene().createRoot("battle");
  for (int layer = 0; layer < 4; ++layer) {
    Object& parent = root.addChild("layer" + std::to_string(layer));
    for (int i = 0; i < objects / 4; ++i) {
      Walker& walker = parent.addChild("unit").add<Walker>();
      walker.invokeRepeating("tick", 0.02, 0.02 * (1 + i % 7));
    }
  }
  world.frame(kStepSeconds);
  for (auto _ : state) {
    world.frame(kStepSeconds);
    if (state.range(1)) world.broadcastToRoots("tick");
  }
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(oneStep)->Args({300, 0})->Args({300, 1})->Args({3000, 0})->Args({3000, 1})->Unit(benchmark::kMicrosecond);

// Units that come and go: each step one is made with its own delayed call and one is destroyed.
void churn(benchmark::State& state) {
  World world(1);
  Object& root = world.scene().createRoot("battle");
  for (int i = 0; i < 500; ++i) root.addChild("unit").add<Walker>().invoke("tick", 1e9);
  for (auto _ : state) {
    root.child(0).destroy();
    root.addChild("unit").add<Walker>().invoke("tick", 1e9);
    world.frame(kStepSeconds);
  }
}
BENCHMARK(churn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
