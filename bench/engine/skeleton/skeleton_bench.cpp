// Sixty figures of twenty bones, each playing a looping animation with a curve on every bone, stepped and drawn
// as the game does every 0.02 s.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_library.h"

namespace {

using namespace engine;
using namespace engine::skeleton;

constexpr int kFigures = 60;
constexpr int kBones = 20;
constexpr double kStep = 0.02;

class Sprites : public render::SpriteSource {
 public:
  Sprites() {
    // The names must match the attachments written by `figureText`; for a name outside part0 to
    // part19 `findSprite` returns null.
    for (int i = 0; i < kBones; ++i)
      frames_[fmt::format("part{}", i)] = {nullptr, {{0, 0}, {0.1, 0.1}}, {{-8, -8}, {8, 8}}, {}};
  }
  const render::SpriteFrame* findSprite(std::string_view name) const override {
    // The map is keyed by `std::string` and needs one for the lookup. The pointer handed out stays
    // valid, since the map is not changed after construction.
    const auto found = frames_.find(std::string(name));
    return found == frames_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, render::SpriteFrame> frames_;
};

// A chain of bones, each with a slot, and three animations that turn, move and fade them.
std::string figureText() {
  std::string text = "<Skeleton>\n";
  // Halving the index makes a branching tree: b2 and b3 hang from b1, and b19 reaches b0 through
  // b9, b4, b2 and b1. Parents are written before their children.
  for (int i = 0; i < kBones; ++i)
    text += fmt::format("  <Bone name=\"b{}\" parent=\"{}\" x=\"12\" rotation=\"4\"/>\n", i,
                        i == 0 ? "root" : fmt::format("b{}", i / 2));
  // Slots 0, 5, 10 and 15 blend additively, so a figure mixes two blend modes.
  for (int i = 0; i < kBones; ++i)
    text += fmt::format("  <Slot name=\"s{0}\" bone=\"b{0}\" attachment=\"part{0}\"{1}/>\n", i,
                        i % 5 == 0 ? " blend=\"add\"" : "");
  // The three animations differ in name only, so each figure has the same amount of work whichever
  // it plays.
  for (const char* name : {"walk", "idle", "attack1"}) {
    text += fmt::format("  <Animation name=\"{}\" duration=\"0.8\">\n", name);
    for (int i = 0; i < kBones; ++i)
      text += fmt::format(
          "    <Bone name=\"b{}\" rotate=\"0:0 0.2:20:outQuad 0.5:-15 0.8:0\" y=\"0:0 0.4:6 0.8:0\"/>\n", i);
    text += "    <Slot name=\"s3\" alpha=\"0:1 0.4:0.2 0.8:1\" color=\"0:#ffffff 0.4:#ff8080\"/>\n";
    text += "    <Event time=\"0.4\" name=\"attack_end\"/>\n  </Animation>\n";
  }
  return text + "</Skeleton>\n";
}

class Figures {
 public:
  // The process id keeps benchmarks running side by side out of each other's directory, which the
  // destructor deletes.
  Figures() : root_(std::filesystem::temp_directory_path() / fmt::format("skeleton-bench-{}", getpid())) {
    std::filesystem::create_directories(root_ / "Skeletons");
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before the library loads it.
    std::ofstream(root_ / "Skeletons/figure.xml") << figureText();
    SkeletonLibrary library(root_, sprites_);
    const auto data = library.load("Skeletons/figure");
    const char* names[] = {"walk", "idle", "attack1"};
    for (int i = 0; i < kFigures; ++i) {
      auto& figure = figures_.emplace_back(std::make_unique<Skeleton>(data));
      // The last argument rises from 1 to 1.59, so that the figures do not all play alike.
      figure->setAnimation(0, names[i % 3], true, 1 + 0.01 * i);
      // Captures `this`, so a `Figures` has to stay at one address while its skeletons live.
      figure->onEvent([this](const TrackEntry&, const Event&) { ++events_; });
      figure->setFlipX(i % 2 == 0);
    }
  }
  ~Figures() { std::filesystem::remove_all(root_); }

  void step() {
    for (auto& figure : figures_) figure->update(kStep);
  }
  void draw(render::DrawList& list) const {
    for (std::size_t i = 0; i < figures_.size(); ++i) figures_[i]->draw(list, Affine::of({i * 20.0, 0}));
  }
  long events() const { return events_; }

 private:
  std::filesystem::path root_;
  Sprites sprites_;
  std::vector<std::unique_ptr<Skeleton>> figures_;
  long events_ = 0;
};

void stepSixtyFigures(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) figures.step();
  // Uses the event count, so that the steps have a result the compiler must keep.
  benchmark::DoNotOptimize(figures.events());
}
BENCHMARK(stepSixtyFigures)->Unit(benchmark::kMicrosecond);

void stepAndDrawSixtyFigures(benchmark::State& state) {
  Figures figures;
  render::DrawList list;
  for (auto _ : state) {
    // Without this the list would grow with every round, and the count below would cover all
    // frames instead of the last one.
    list.clear();
    figures.step();
    figures.draw(list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  // A quad has four vertices. If every slot draws one, that makes 60 × 20 = 1,200.
  state.counters["quads"] = static_cast<double>(list.vertices().size() / 4);
}
BENCHMARK(stepAndDrawSixtyFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
