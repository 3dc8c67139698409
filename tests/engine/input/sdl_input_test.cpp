/*
 * Feeds hand-made SDL events to SdlInput and reads back what it pushed into an Input. The events
 * can be inspected after beginFrame(), and handle() returns whether it took the event, which is
 * not the same as having pushed one.
 */
#include "engine/input/sdl_input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// SDL gives finger positions as fractions of the window, from 0 to 1.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = code;
  event.key.keysym.mod = modifiers;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

TEST(SdlInput, FingersArePointersInWindowPixelsAndMadeUpMouseEventsAreDropped) {
  SdlInput sdl;
  Input input;
  const Vec2 window{800, 600};
  // SDL's finger ids can be any number; they are mapped to small pointer numbers, here 9001 to 1
  // and 42 to 2.
  sdl.handle(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), input, window);
  sdl.handle(finger(SDL_FINGERDOWN, 42, 0.25f, 0.5f), input, window);
  SDL_Event fromTouch{};
  fromTouch.type = SDL_MOUSEBUTTONDOWN;
  // SDL marks mouse events it derives from touches with this id; taking them would count the
  // finger twice.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  fromTouch.button.button = SDL_BUTTON_LEFT;
  EXPECT_FALSE(sdl.handle(fromTouch, input, window));
  sdl.handle(finger(SDL_FINGERUP, 9001, 0.5f, 0.25f), input, window);
  sdl.handle(finger(SDL_FINGERDOWN, 7, 0, 0), input, window);  // takes the freed number
  input.beginFrame();
  // Three presses and one lift; the mouse event added nothing.
  ASSERT_EQ(input.events().size(), 4u);
  const auto& first = std::get<PointerDown>(input.events()[0]);
  EXPECT_EQ(first.pointer, 1);
  // 0.5 · 800 = 400 and 0.25 · 600 = 150.
  EXPECT_EQ(first.pixel, Vec2(400, 150));
  EXPECT_EQ(std::get<PointerDown>(input.events()[1]).pointer, 2);
  EXPECT_EQ(std::get<PointerUp>(input.events()[2]).pointer, 1);
  EXPECT_EQ(std::get<PointerDown>(input.events()[3]).pointer, 1);
}

TEST(SdlInput, EscapeIsBackAndRepeatsAreNotNewPresses) {
  SdlInput sdl;
  Input input;
  EXPECT_TRUE(sdl.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), input, {}));
  // A repeat is taken, so the result is true, but it pushes no event.
  EXPECT_TRUE(sdl.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, true), input, {}));
  EXPECT_TRUE(sdl.handle(key(SDL_KEYDOWN, SDLK_KP_ENTER), input, {}));
  EXPECT_FALSE(sdl.handle(key(SDL_KEYDOWN, SDLK_a), input, {}));
  input.beginFrame();
  // Escape once and the keypad's Enter; the repeat and the letter are absent.
  ASSERT_EQ(input.events().size(), 2u);
  EXPECT_TRUE(input.pressed(Key::Back));
  EXPECT_TRUE(input.pressed(Key::Enter));
}

TEST(SdlInput, AHeldBackspaceRepeatsAndControlVPastes) {
  SdlInput sdl;
  Input input;
  EXPECT_TRUE(sdl.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE), input, {}));
  EXPECT_TRUE(sdl.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE, true), input, {}));
  EXPECT_FALSE(sdl.handle(key(SDL_KEYDOWN, SDLK_v), input, {}));  // a v is text, which arrives as such
  EXPECT_TRUE(sdl.handle(key(SDL_KEYDOWN, SDLK_v, false, KMOD_LCTRL), input, {}));
  EXPECT_TRUE(sdl.handle(key(SDL_KEYDOWN, SDLK_v, false, KMOD_LGUI), input, {}));
  input.beginFrame();
  // Backspace, its repeat and two pastes, by Control and by the GUI key. Unlike Escape, a repeated
  // Backspace is pushed again, so holding it keeps deleting.
  ASSERT_EQ(input.events().size(), 4u);
  EXPECT_EQ(std::get<KeyDown>(input.events()[1]).key, Key::Backspace);
  EXPECT_EQ(std::get<KeyDown>(input.events()[2]).key, Key::Paste);
  EXPECT_EQ(std::get<KeyDown>(input.events()[3]).key, Key::Paste);
}

}  // namespace
}  // namespace engine
