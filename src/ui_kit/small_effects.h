#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"

namespace quelbrine::ui_kit {

// A pop-in: from (xscale, yscale) to full size with an overshoot, on each activation.
class ScaleObject : public engine::Component {
 public:
  bool soundon = true;
  float xscale = 0.7f;
  float yscale = 0.7f;
  float seconds = 0.18f;

  static void describe(engine::ComponentClass<ScaleObject> c);

 protected:
  void onEnable() override;
};

// A slide-in from 800 units above (or below) to where the object stands, on each activation.
class MovePouUp : public engine::Component {
 public:
  static constexpr double kDistance = 800;
  static constexpr double kSeconds = 0.5;

  bool movedown = true;

  static void describe(engine::ComponentClass<MovePouUp> c) { c.field("movedown", &MovePouUp::movedown); }

 protected:
  void onEnable() override;
};

// A continuous spin: a step of −0.01 × speed × direction degrees at every end of an endless 0.003-s tween.
class Rotator : public engine::Component {
 public:
  static constexpr double kLoopSeconds = 0.003;
  static constexpr double kDegreesPerSpeed = 0.01;

  int direction = 1;
  int speed = 100;

  static void describe(engine::ComponentClass<Rotator> c) {
    c.field("direction", &Rotator::direction).field("speed", &Rotator::speed);
  }

 protected:
  void onStart() override;
};

// Plays "Sounds/" + soundfile on each activation.
class SoundPlayOnce : public engine::Component {
 public:
  std::string soundfile;

  static void describe(engine::ComponentClass<SoundPlayOnce> c) { c.field("soundfile", &SoundPlayOnce::soundfile); }

 protected:
  void onEnable() override;
};

// Destroys its object `time` s of engine time after each activation.
class Destory : public engine::Component {
 public:
  float time = 1;

  static void describe(engine::ComponentClass<Destory> c) { c.field("time", &Destory::time); }

 protected:
  void onEnable() override;
};

// Spreads an object's world x on screens wider than 16:9, once, when it wakes.
class UIPositon : public engine::Component {
 public:
  static constexpr float kWide = 1.7777778f;

 protected:
  void onWake() override;
};

}  // namespace quelbrine::ui_kit
