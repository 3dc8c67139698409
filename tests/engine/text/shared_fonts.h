#pragma once

#include "engine/text/font_library.h"

namespace engine::text {

// Finding the faces takes a while, so the tests of a run share them.
inline FontLibrary& sharedFonts() {
  static FontLibrary fonts;
  return fonts;
}

}  // namespace engine::text
