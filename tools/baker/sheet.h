#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace baker {

// An upright rectangle in SVG units, y down.
struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

// Nine-slice borders in units, inwards from each edge.
struct Slice {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Which edges of a strip meet their opposite edge when it is drawn repeated.
struct Tile {
  bool x = false, y = false;
};

constexpr double kDefaultScale = 2;  // pixels a unit

// A `data-sprite` or `data-part` group of a sheet, drawn around its own origin.
struct Group {
  std::string name;
  bool part = false;  // baked only through a definition
  int line = 0;
  std::string id;  // what librsvg renders it by
  std::optional<Box> box;
  Slice slice;
  Tile tile;
  double scale = kDefaultScale;
};

// An SVG sheet, read and checked, with each group's placing on the sheet taken away so that its origin is
// the sheet's origin: a group is then drawn around its pivot by moving the whole sheet.
struct Sheet {
  std::filesystem::path file;
  std::string svg;  // the document to hand to librsvg
  Box viewport;     // where the document's own units lie, so that they are drawn one to one
  std::vector<Group> groups;
  std::set<std::string> classes;  // every class that an element uses, for checking palettes
};

// Throws BakeError naming the file and line of the first fault.
Sheet readSheet(const std::filesystem::path& file);

}  // namespace baker
