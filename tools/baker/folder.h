#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "baker/colours.h"
#include "engine/geometry.h"
#include "engine/render/sprite_frame.h"
#include "engine/resources/content_error.h"

namespace baker {

using engine::resources::ContentError;
using engine::resources::SourcePlace;

constexpr double kDefaultScale = 2;  // pixels per unit

// One SVG file as librsvg reads it: the source with an id on every sprite and part group.
struct Sheet {
  std::string path;
  std::string svg;
  engine::Rect viewport;  // where the drawing's own coordinates lie, for render_layer
};

// A part placed in a stack: its source drawn through `place`, in SVG coordinates.
struct PartUse {
  std::string src;
  engine::Affine place;
  Colours colours;
  SourcePlace where;
};

// Something that can be drawn: an SVG group (with the colours laid over its sheet), or a stack of others.
struct Drawable {
  std::string name;
  SourcePlace where;
  const Sheet* sheet = nullptr;  // an SVG group: its sheet, id and placement on the sheet
  std::string id;
  engine::Affine placement;         // the group's own space (origin = pivot) to the sheet's
  std::vector<PartUse> parts;       // else the stack, back to front
  Colours colours;                  // over whatever encloses it
  std::optional<engine::Rect> box;  // cut and natural size, SVG units (y down) around the pivot
  std::optional<engine::render::Insets> slice;
  bool tileX = false;
  double scale = kDefaultScale;
  bool partOnly = false;  // a data-part: baked only through a definition
  bool fromSet = false;   // made by a Set: a later definition of the same name replaces it
};

// Everything in one art/<atlas>/ folder.
struct Folder {
  std::string name;
  std::string path;
  std::vector<std::unique_ptr<Sheet>> sheets;
  std::map<std::string, Drawable, std::less<>> groups;   // every data-sprite and data-part group
  std::map<std::string, Drawable, std::less<>> defined;  // Sets and Sprites of the XML files
  std::set<std::string> classes;                         // every class that a drawing uses

  // What a Part's src names: a definition (other than `except`), else a group.
  const Drawable* find(std::string_view name, const Drawable* except = nullptr) const;
  // What is baked, by name.
  std::vector<const Drawable*> baked() const;
};

// Reads the SVG sheets and XML definitions of a folder; throws ContentError on the first fault.
Folder loadFolder(const std::filesystem::path& folder);

// Steps of loading, each adding to the folder.
void loadSheet(Folder& folder, const std::filesystem::path& file);
void loadDefinitions(Folder& folder, const std::vector<std::filesystem::path>& files);

// A file of the folder, whole, and the name that messages give it.
std::string readSource(const std::filesystem::path& file);
std::string shownPath(const Folder& folder, const std::filesystem::path& file);

}  // namespace baker
