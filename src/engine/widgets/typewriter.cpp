/*
 * Works out each frame how many characters to show from the time since restart(), not by adding up
 * frames, so a slow frame reveals several at once. Both onFrame and a tap end in finish(), the one
 * place that sends the message.
 */
#include "engine/widgets/typewriter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"

namespace engine::widgets {

void Typewriter::describe(ComponentClass<Typewriter> c) {
  c.field("label", &Typewriter::label).field("charactersPerSecond", &Typewriter::charactersPerSecond);
  c.field("clock", &Typewriter::clock, {{"real", Clock::Real}, {"engine", Clock::Engine}});
  c.field("finishOnTap", &Typewriter::finishOnTap).field("target", &Typewriter::target);
  c.field("message", &Typewriter::message);
}

Label* Typewriter::typed() {
  if (!label) label = get<Label>();
  return label.get();
}

double Typewriter::now() const {
  return clock == Clock::Real ? world().clocks().realTime() : world().clocks().engineTime();
}

void Typewriter::restart() {
  startedAt_ = now();
  typing_ = true;
  if (Label* shown = typed()) shown->setVisibleCharacters(0);
}

void Typewriter::finish() {
  if (Label* shown = typed()) shown->showAllCharacters();
  if (!typing_) return;
  // Cleared before sending, so a receiver that calls restart() keeps its new run, and a second
  // finish() sends nothing.
  typing_ = false;
  if (Object* receiver = target.get()) receiver->send(message, &object());
}

void Typewriter::onClick() {
  if (finishOnTap) finish();
}

void Typewriter::onFrame() {
  Label* shown = typed();
  if (!typing_ || !shown) return;
  // A hair over, so that a clock reading just short of a whole character does not hold it back a frame.
  constexpr double kHair = 1e-9;
  // At 20 a second, 0.26 seconds give 5.2 and show 5 characters. A negative rate counts as 0.
  const double revealed = std::floor(std::max(0.0, now() - startedAt_) * std::max(0.0, charactersPerSecond) + kHair);
  const std::size_t total = shown->characterCount();
  // An empty text finishes here on its first frame, as 0 reaches 0.
  if (revealed >= static_cast<double>(total)) return finish();
  shown->setVisibleCharacters(static_cast<std::size_t>(revealed));
}

ENGINE_COMPONENT(Typewriter);

}  // namespace engine::widgets
