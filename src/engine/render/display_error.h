#pragma once

#include <stdexcept>

namespace engine::render {

// There is no display to open a window on, or no way to draw into the window: the game cannot show anything.
// The message says why, and how to draw without a display.
class DisplayUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine::render
