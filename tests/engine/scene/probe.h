/*
 * Supplies the recording component and the frame loop shared by the scene tests. A Probe turns its
 * hooks and messages into lines in a log owned by the test, and onPing lets a test act from inside
 * a callback. run drives the world in real-time frames.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component_class.h"
#include "engine/scene/routines.h"
#include "engine/scene/timers.h"
#include "engine/scene/world.h"

namespace engine::testing {

// Writes every hook and message it sees into a shared log as "<label>.<what>".
class Probe : public Component {
 public:
  // Not owned. While null nothing is recorded; once set, the vector must outlive the probe, whose
  // destroy hook still writes to it.
  std::vector<std::string>* log = nullptr;
  std::string label;
  std::function<void(Probe&)> onPing;  // what "ping" does besides logging

  void ping() {
    note("ping");
    // Runs after the entry is written, so the ping is on record even if the action destroys the
    // object.
    if (onPing) onPing(*this);
  }
  void poke(Object* from) { note(std::string("poke:") + (from ? from->name() : "none")); }

  static void describe(ComponentClass<Probe> c) { c.message("ping", &Probe::ping).message("poke", &Probe::poke); }

  void note(const std::string& what) {
    if (log) log->push_back(label + "." + what);
  }

 protected:
  void onWake() override { note("wake"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onStep() override {
    if (logSteps) note("step");
  }
  void onFrame() override {
    if (logFrames) note("frame");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 public:
  bool logSteps = false;
  bool logFrames = false;
};

// On an object that is already active, add runs wake and enable before the log is attached, and
// those two entries are lost.
inline Probe& probe(Object& object, std::vector<std::string>& log, std::string label) {
  Probe& p = object.add<Probe>();
  p.log = &log;
  p.label = std::move(label);
  return p;
}

// Runs frames of 1/40 s until `seconds` of real time have passed.
inline void run(World& world, double seconds, double fps = 40) {
  // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
  // one.
  const int frames = static_cast<int>(seconds * fps + 0.5);
  for (int i = 0; i < frames; ++i) world.frame(1.0 / fps);
}

}  // namespace engine::testing
