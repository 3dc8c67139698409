/*
 * Translates SDL events into the engine's own and queues them on Input. handle() returns true when
 * it has dealt with an event, even if it queued nothing, and false when it leaves the event alone.
 * fingers_ ties each SDL finger to a small pointer number from its touch until it lifts, so a
 * finger's down, move and up events carry the same number.
 */
#include "engine/input/sdl_input.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

std::optional<Key> keyOf(SDL_Keycode code, Uint16 modifiers) {
  switch (code) {
    case SDLK_v:
      // V counts only with Ctrl or the GUI key (Command on a Mac); a plain V is no key here and
      // reaches the game as text.
      if ((modifiers & (KMOD_CTRL | KMOD_GUI)) != 0) return Key::Paste;
      return std::nullopt;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    default:
      return std::nullopt;
  }
}

}  // namespace

int SdlInput::fingerPointer(SDL_FingerID finger) {
  if (const auto found = fingers_.find(finger); found != fingers_.end()) return found->second;
  // The lowest number that no down finger holds, so that numbers stay small however many touches come.
  int number = 1;
  // With pointers 1 and 3 down, the next finger gets 2. Numbers start at 1 because 0 is the mouse.
  while (std::any_of(fingers_.begin(), fingers_.end(), [number](const auto& down) { return down.second == number; }))
    ++number;
  fingers_[finger] = number;
  return number;
}

bool SdlInput::handle(const SDL_Event& event, Input& input, Vec2 windowSize) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as made-up mouse events; they are taken as fingers instead.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      const Vec2 at{static_cast<double>(event.button.x), static_cast<double>(event.button.y)};
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input.push(PointerDown{kMousePointer, at});
      else
        input.push(PointerUp{kMousePointer, at});
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      input.push(
          PointerMove{kMousePointer, {static_cast<double>(event.motion.x), static_cast<double>(event.motion.y)}});
      return true;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      // The position comes from SDL's current mouse state, not from the event.
      SDL_GetMouseState(&x, &y);
      // A flipped wheel reports the opposite sign, so it is turned back to keep positive meaning
      // away from the user.
      const double lines = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      input.push(Wheel{{static_cast<double>(x), static_cast<double>(y)}, lines});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as shares of the window: 0.5 in a window 800 wide is pixel 400.
      const Vec2 at{event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y};
      // Looking up an unknown finger would give it a number, so a motion without a touch before it
      // is dropped here.
      if (event.type == SDL_FINGERMOTION && !fingers_.contains(event.tfinger.fingerId)) return true;
      const int pointer = fingerPointer(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) input.push(PointerDown{pointer, at});
      if (event.type == SDL_FINGERMOTION) input.push(PointerMove{pointer, at});
      if (event.type == SDL_FINGERUP) {
        input.push(PointerUp{pointer, at});
        // Released only after the up event has used the number; the next new finger may then take
        // it.
        fingers_.erase(event.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const std::optional<Key> key = keyOf(event.key.keysym.sym, event.key.keysym.mod);
      if (!key) return false;
      // Repeats of other keys are taken but not queued, so holding Back counts as one press.
      if (event.type == SDL_KEYUP)
        input.push(KeyUp{*key});
      else if (!event.key.repeat || *key == Key::Backspace)  // a held Backspace goes on deleting
        input.push(KeyDown{*key});
      return true;
    }
    case SDL_TEXTINPUT:
      // The text is copied out of the SDL event, so the queued one does not depend on it.
      input.push(TextInput{event.text.text});
      return true;
    case SDL_TEXTEDITING:
      input.push(TextComposition{event.edit.text, event.edit.start});
      return true;
    default:
      return false;
  }
}

}  // namespace engine
