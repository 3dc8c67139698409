#pragma once

#include <SDL.h>

#include <map>

#include "engine/input/input.h"

namespace engine {

// Turns the window's events into the game's input: the left mouse button and every finger are pointers,
// Escape and the system back button are Back, the arrows and Enter are keys, text and input-method
// composition pass through. Touches come in 0..1 of the window and are scaled by its size.
class SdlInput {
 public:
  // True when the event was input (and is queued); false for every other kind of event.
  bool handle(const SDL_Event& event, Input& input, Vec2 windowSize);

 private:
  int fingerPointer(SDL_FingerID finger);

  std::map<SDL_FingerID, int> fingers_;  // down fingers, by the pointer number they were given
};

}  // namespace engine
