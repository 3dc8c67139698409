#pragma once

#include <optional>
#include <string_view>

#include "engine/geometry.h"

namespace baker {

// An SVG transform list ("translate(10 20) rotate(30)"): the map from an element's space to its parent's.
// Nothing when it does not parse.
std::optional<engine::Affine> parseTransform(std::string_view text);

}  // namespace baker
