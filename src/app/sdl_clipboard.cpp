/*
 * Copies SDL's clipboard text into a string and releases SDL's buffer with SDL_free.
 */
#include "app/sdl_clipboard.h"

#include <SDL.h>

#include <memory>

namespace app {

std::string SdlClipboard::text() const {
  const std::unique_ptr<char, decltype(&SDL_free)> held(SDL_GetClipboardText(), SDL_free);
  return held ? std::string(held.get()) : std::string();
}

}  // namespace app
