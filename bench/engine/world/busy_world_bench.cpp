// A busy battle's logic and drawing, as the engine must carry them at 40 frames a second: sixty animated
// figures, three hundred tweens, two hundred labels and a hundred moving triggers.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/atlases.h"
#include "engine/render/draw_list.h"
#include "engine/resources/paths.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_library.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_cache.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/panel.h"
#include "support/memory_texture.h"

namespace {

using namespace engine;

constexpr int kFigures = 60, kTweens = 300, kLabels = 200, kTriggers = 100;

class BusyWorld {
 public:
  BusyWorld() : atlases_(render::Atlases::besideBinary(), pages_), glyphs_(fonts_, pages_) {
    world_.attach(std::make_unique<skeleton::SkeletonLibrary>(resources::root(), atlases_));
    widgets::textSettingsOf(world_).glyphs = &glyphs_;
    world_.scene().createRoot("camera").add<view::Camera>();
    Object& stage = world_.scene().createRoot("stage");
    stage.add<widgets::Panel>();
    const char* animations[] = {"run", "idle", "attack1", "walk"};
    for (int i = 0; i < kFigures; ++i) {
      Object& figure = stage.addChild(fmt::format("figure{}", i));
      figure.setPosition({-600.0 + 20 * i, -160});
      auto& animation = figure.add<skeleton::SkeletonAnimation>();
      animation.setDataPath(fmt::format("Skeletons/char/char{}", i % 6 + 1));
      animation.setStartAnimation(animations[i % 4]);
    }
    for (int i = 0; i < kLabels; ++i) {
      Object& line = stage.addChild(fmt::format("label{}", i));
      line.setPosition({-600.0 + 6 * i, 300.0 - 3 * i});
      auto& label = line.add<widgets::Label>();
      label.setText(fmt::format("[ffd45c]{}[-] 1K 234 피해", i));
      label.style().outline = 2;
    }
    // Shots and fighters spread over the field, as in a battle: some touch now and then, most do not.
    for (int i = 0; i < kTweens; ++i) {
      Object& mover = stage.addChild(fmt::format("mover{}", i));
      const Vec2 start{-600.0 + i / 10 * 40, -300.0 + i % 10 * 65};
      mover.setPosition(start);
      tween::moveX(mover, start.x + 60, 1 + i % 7 * 0.1).loops(-1, tween::Loop::Yoyo);
      if (i < kTriggers) mover.add<physics::CircleCollider>().radius = 30;
    }
    world_.frame(0.02);
  }

  World& world() { return world_; }

 private:
  support::MemoryTextureMaker pages_;
  render::Atlases atlases_;
  text::FontLibrary fonts_;
  text::GlyphCache glyphs_;
  World world_;
};

// One step of the engine clock and one tick of the tween clock: the logic of a 0.02 s frame.
void logicOfAStep(benchmark::State& state) {
  BusyWorld busy;
  for (auto _ : state) busy.world().frame(0.02);
}
BENCHMARK(logicOfAStep)->Unit(benchmark::kMicrosecond);

// Writing everything that is seen into a draw list (the GPU's part is the render benchmark's).
void paintingAFrame(benchmark::State& state) {
  BusyWorld busy;
  render::DrawList list;
  for (auto _ : state) {
    list.clear();
    widgets::paintWorld(busy.world(), list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["quads"] = static_cast<double>(list.indices().size() / 6);
}
BENCHMARK(paintingAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
