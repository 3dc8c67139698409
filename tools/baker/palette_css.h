#pragma once

#include <string>

#include "baker/recipe.h"

namespace baker {

// How much darker a derived shade is, and how far towards white a derived highlight goes.
constexpr double kShadeFactor = 0.78, kLightShare = 0.3;

// The stylesheet that puts colours on their classes: `.name` fills, `.name-line` strokes, and for a plain name
// `.name-shade` and `.name-light`, derived unless they are given too. It overrides the sheet's own <style>.
std::string paletteCss(const Colours& colours);

// "#rrggbb" made darker (factor < 1) or mixed towards white (share of white).
std::string shaded(const std::string& colour, double factor);
std::string lightened(const std::string& colour, double share);

}  // namespace baker
