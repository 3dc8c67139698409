#pragma once

#include <map>
#include <set>
#include <string>

#include "baker/text_values.h"

namespace baker {

// Colours by class name as a palette or a definition gives them: "shell" colours `.shell` (fill) and
// `.shell-line` (stroke); "shell-shade" and "shell-light" are derived unless given.
using Colours = std::map<std::string, Rgb>;

// `over` wins where both give a class.
Colours layered(const Colours& under, const Colours& over);

// The class names that one given colour paints, derived ones included.
std::set<std::string> paintedClasses(const std::string& name);

// A user stylesheet for librsvg. Its rules are important because a user sheet otherwise yields to the
// drawing's own `<style>`, which holds the colours that the sheet is drawn with.
std::string stylesheet(const Colours& given);

// The derived tones: a shade is darker and richer, a light paler and brighter.
Rgb shadeOf(Rgb colour);
Rgb lightOf(Rgb colour);

}  // namespace baker
