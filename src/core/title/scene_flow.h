#pragma once

#include <string_view>

#include "engine/geometry.h"

namespace engine {
class Object;
}

namespace quelbrine {

// The scenes of the way in, and the fade of an ordinary change between them (out and in alike).
inline constexpr std::string_view kIntroScene = "Intro";
inline constexpr std::string_view kHubScene = "Game";
inline constexpr double kSceneFade = 0.1;

// Restarts the touch ripple where the screen was touched (a window pixel).
void showRipple(engine::Object* ripple, engine::Vec2 pixel);

}  // namespace quelbrine
