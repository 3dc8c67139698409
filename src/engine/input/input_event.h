#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/geometry.h"

namespace engine {

// Keys the game reads. Escape and the system back button are both Back; Paste is the platform's paste chord.
enum class Key : std::uint8_t { Back, Left, Right, Enter, Backspace, Paste };

// A pointer is the mouse or one finger: mouse and touch are handled alike. Positions are window pixels,
// x to the right and y downwards from the top-left corner.
constexpr int kMousePointer = 0;  // fingers count from 1

struct PointerDown {
  int pointer = kMousePointer;
  Vec2 pixel{0, 0};
};
struct PointerMove {
  int pointer = kMousePointer;
  Vec2 pixel{0, 0};
};
struct PointerUp {
  int pointer = kMousePointer;
  Vec2 pixel{0, 0};
};
struct Wheel {
  Vec2 pixel{0, 0};  // where the pointer is
  double lines = 0;  // positive away from the user (scrolls up)
};
struct KeyDown {
  Key key = Key::Back;
};
struct KeyUp {
  Key key = Key::Back;
};
// Committed text, UTF-8.
struct TextInput {
  std::string text;
};
// Text being composed by an input method, not yet committed; an empty text ends the composition.
struct TextComposition {
  std::string text;
  int cursor = 0;  // in code points
};

using InputEvent = std::variant<PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, TextInput, TextComposition>;

}  // namespace engine
