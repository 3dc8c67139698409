#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// Input as the game sees it: events are queued as they come (from the window or a script) and handed
// to the game at the start of the next frame, with the state they leave behind.
class Input {
 public:
  void push(InputEvent event) { queued_.push_back(std::move(event)); }

  // This frame's events, in the order they came.
  const std::vector<InputEvent>& events() const { return frame_; }

  bool pressed(Key key) const;  // went down this frame
  bool held(Key key) const;
  // Where a pointer is while it is down.
  std::optional<Vec2> pointer(int id) const;
  // The pointer that went down when none was (the mouse button or the first finger), while it stays down;
  // when it lifts, the one that came next.
  std::optional<Vec2> primaryPointer() const;
  bool primaryWentDown() const { return primaryWentDownAt_.has_value(); }  // during this frame
  // Where it went down during this frame, even when it lifted again in the same frame (a quick click).
  std::optional<Vec2> primaryWentDownAt() const { return primaryWentDownAt_; }

  // Moves the queued events into this frame; the loop calls it.
  void beginFrame();

 private:
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> frame_;
  std::map<int, Vec2> down_;
  std::vector<int> order_;  // pointers that are down, in the order they went down
  unsigned held_ = 0;
  unsigned pressed_ = 0;
  std::optional<Vec2> primaryWentDownAt_;
};

}  // namespace engine
