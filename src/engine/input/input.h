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
  // The first pointer that is down: the left mouse button or the first finger.
  std::optional<Vec2> primaryPointer() const;
  bool primaryWentDown() const;  // during this frame

  // Moves the queued events into this frame; the loop calls it.
  void beginFrame();

 private:
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> frame_;
  std::map<int, Vec2> down_;
  unsigned held_ = 0;
  unsigned pressed_ = 0;
  bool primaryWentDown_ = false;
};

}  // namespace engine
