#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/pointer_events.h"

namespace engine::widgets {

class Label;

// Reveals a label's characters one after another, `charactersPerSecond` of them, on the real clock or on the
// engine's (which stops while the game is frozen). When all show it sends `message` to `target` with its own
// object, once per text. A tap on its object finishes the text at once when `finishOnTap` is on.
class Typewriter : public Component, public PointerHandler {
 public:
  enum class Clock : std::uint8_t { Real, Engine };
  Handle<Label> label;  // the label on its own object by default
  double charactersPerSecond = 20;
  Clock clock = Clock::Real;
  bool finishOnTap = false;
  Handle<Object> target;
  std::string message = "OnTypingDone";

  static void describe(ComponentClass<Typewriter> c);

  // Starts again from the first character.
  void restart();
  // Shows the whole text now.
  void finish();
  bool typing() const { return typing_; }

  void onClick() override;

 protected:
  void onEnable() override { restart(); }
  void onFrame() override;

 private:
  Label* typed();
  double now() const;

  double startedAt_ = 0;
  bool typing_ = false;
};

}  // namespace engine::widgets
