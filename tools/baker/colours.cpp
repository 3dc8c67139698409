/*
 * Derives a shade and a light from each base colour and writes the result as CSS rules for fills
 * and strokes. stylesheet and paintedClasses both go through expanded, so the class names reported
 * as painted match the rules that are written.
 */
#include "baker/colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace baker {

namespace {

constexpr std::array<const char*, 2> kTones{"-shade", "-light"};
constexpr double kShadeValue = 0.82, kShadeSaturation = 1.12;
constexpr double kLightValue = 1.12, kLightSaturation = 0.8;

// A name that is itself a tone gets no further tones, or "shell-shade" would yield
// "shell-shade-light".
bool isTone(const std::string& name) {
  return std::any_of(kTones.begin(), kTones.end(), [&](const char* tone) { return name.ends_with(tone); });
}

// Scales value and saturation in HSV, keeping the hue.
Rgb toned(Rgb colour, double valueFactor, double saturationFactor) {
  // As an example, the shade of (200, 100, 50) has value 0.784 * 0.82 = 0.643 and saturation 0.75
  // * 1.12 = 0.84, which gives (164, 72, 26).
  const double r = colour.r / 255.0, g = colour.g / 255.0, b = colour.b / 255.0;
  const double high = std::max({r, g, b}), low = std::min({r, g, b});
  // Black would divide by zero below; it stays black in both tones.
  if (high == 0) return colour;
  const double value = std::min(1.0, high * valueFactor);
  const double saturation = std::min(1.0, (high - low) / high * saturationFactor);
  const auto channel = [&](double c) {
    // Where c sits between the lowest and highest channel stays; only the span and top move.
    const double position = high > low ? (c - low) / (high - low) : 1.0;
    // In HSV the lowest channel is value * (1 - saturation). For a grey the saturation is 0, so
    // all channels end at the new value.
    const double newLow = value * (1 - saturation);
    return static_cast<std::uint8_t>(std::lround((newLow + position * (value - newLow)) * 255));
  };
  return {channel(r), channel(g), channel(b)};
}

Colours expanded(const Colours& given) {
  Colours all = given;
  for (const auto& [name, colour] : given) {
    if (isTone(name)) continue;
    // try_emplace leaves a tone that was given explicitly as it is.
    all.try_emplace(name + "-shade", shadeOf(colour));
    all.try_emplace(name + "-light", lightOf(colour));
  }
  return all;
}

}  // namespace

Rgb shadeOf(Rgb colour) { return toned(colour, kShadeValue, kShadeSaturation); }
Rgb lightOf(Rgb colour) { return toned(colour, kLightValue, kLightSaturation); }

Colours layered(const Colours& under, const Colours& over) {
  Colours result = over;
  result.insert(under.begin(), under.end());
  return result;
}

std::set<std::string> paintedClasses(const std::string& name) {
  // Only the name matters here, so any colour will do.
  const Colours one{{name, Rgb{}}};
  std::set<std::string> classes;
  for (const auto& entry : expanded(one)) {
    classes.insert(entry.first);
    classes.insert(entry.first + "-line");
  }
  return classes;
}

std::string stylesheet(const Colours& given) {
  std::string css;
  for (const auto& [name, colour] : expanded(given)) {
    const std::string value = hex(colour);
    css += "." + name + " { fill: " + value + " !important }\n";
    css += "." + name + "-line { stroke: " + value + " !important }\n";
  }
  return css;
}

}  // namespace baker
