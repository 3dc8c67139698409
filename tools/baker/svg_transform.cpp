/*
 * Turns the text of an SVG transform attribute into a single affine map. parseTransform cuts the
 * list into a name and its bracketed numbers, oneTransform makes a map of each such step, and the
 * steps are multiplied together in the order written. An unknown name, a wrong count of numbers or
 * a broken bracket makes the whole list fail, so no half-read transform gets out.
 */
#include "baker/svg_transform.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "baker/text_values.h"

namespace baker {

namespace {

using engine::Affine;
using engine::Vec2;

// Takes SVG's order, which goes by columns: (a, b) is where the x axis goes, (c, d) the y axis,
// and (e, f) the origin.
Affine matrix(double a, double b, double c, double d, double e, double f) { return {{a, b}, {c, d}, {e, f}}; }

std::optional<Affine> oneTransform(std::string_view name, const std::vector<double>& n) {
  const std::size_t count = n.size();
  if (name == "matrix" && count == 6) return matrix(n[0], n[1], n[2], n[3], n[4], n[5]);
  if (name == "translate" && (count == 1 || count == 2)) return Affine::of({n[0], count == 2 ? n[1] : 0});
  if (name == "scale" && (count == 1 || count == 2)) return Affine::of({0, 0}, 0, {n[0], count == 2 ? n[1] : n[0]});
  if (name == "rotate" && (count == 1 || count == 3)) {
    // SVG's y points down, so a positive angle turns clockwise on the sheet; the matrix is the same.
    const Affine turn = Affine::of({0, 0}, n[0]);
    if (count == 1) return turn;
    // Read from the right: moves the centre to the origin, turns, and moves it back, so that the
    // point (n[1], n[2]) stays where it is.
    return Affine::of({n[1], n[2]}) * turn * Affine::of({-n[1], -n[2]});
  }
  if (name == "skewX" && count == 1) return matrix(1, 0, std::tan(engine::radians(n[0])), 1, 0, 0);
  if (name == "skewY" && count == 1) return matrix(1, std::tan(engine::radians(n[0])), 0, 1, 0, 0);
  return std::nullopt;
}

}  // namespace

std::optional<Affine> parseTransform(std::string_view text) {
  Affine result;
  std::size_t at = 0;
  const auto skipSpace = [&] {
    while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ',')) ++at;
  };
  while (true) {
    skipSpace();
    if (at == text.size()) return result;
    const std::size_t open = text.find('(', at);
    const std::size_t close = text.find(')', at);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
    std::string_view name = text.substr(at, open - at);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    const auto numbers = parseNumbers(text.substr(open + 1, close - open - 1));
    if (!numbers) return std::nullopt;
    const auto step = oneTransform(name, *numbers);
    if (!step) return std::nullopt;
    // Multiplying on the right makes the last step in the text act first: "translate(10 0)
    // scale(2)" takes (1, 0) to (12, 0), not (22, 0).
    result = result * *step;
    at = close + 1;
  }
}

}  // namespace baker
