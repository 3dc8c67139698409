// Reads the XML files of a folder: palettes, Sets that copy parts under a new prefix with other colours,
// and Sprites that stack parts.
#include <algorithm>
#include <array>

#include "baker/folder.h"
#include "baker/xml_lines.h"

namespace baker {

namespace {

struct Source {
  std::string path;
  std::string text;
  std::unique_ptr<XmlLines> lines;
  pugi::xml_document document;
};

class DefinitionReader {
 public:
  explicit DefinitionReader(Folder& folder) : folder_(folder) {}

  void read(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) sources_.push_back(open(file));
    // Palettes first: a definition may use one from any file of the folder.
    for (const auto& source : sources_) forEach(*source, "Palette", [&](pugi::xml_node node) { addPalette(node); });
    for (const auto& source : sources_)
      for (pugi::xml_node node : source->document.document_element().children()) {
        if (node.type() != pugi::node_element) continue;
        current_ = source.get();
        const std::string_view tag = node.name();
        if (tag == "Set")
          addSet(node);
        else if (tag == "Sprite")
          addSprite(node);
        else if (tag != "Palette")
          fail(node, "unknown element <" + std::string(tag) + ">: a <Sprites> file holds Palette, Set and Sprite");
      }
    checkParts();
  }

 private:
  std::unique_ptr<Source> open(const std::filesystem::path& file) {
    auto source = std::make_unique<Source>();
    source->path = shownPath(folder_, file);
    source->text = readSource(file);
    source->lines = std::make_unique<XmlLines>(source->text);
    current_ = source.get();
    const auto parsed = source->document.load_buffer(source->text.data(), source->text.size());
    if (!parsed) fail(source->lines->lineAt(parsed.offset), std::string("not valid XML: ") + parsed.description());
    if (std::string_view(source->document.document_element().name()) != "Sprites")
      fail(source->document.document_element(), "the root element is not <Sprites>");
    return source;
  }

  template <typename Action>
  void forEach(Source& source, std::string_view tag, Action action) {
    current_ = &source;
    for (pugi::xml_node node : source.document.document_element().children())
      if (node.type() == pugi::node_element && node.name() == tag) action(node);
  }

  SourcePlace placeOf(const pugi::xml_node& node) const { return {current_->path, current_->lines->lineOf(node)}; }
  [[noreturn]] void fail(int line, const std::string& what) const { throw ContentError({current_->path, line}, what); }
  [[noreturn]] void fail(const pugi::xml_node& node, const std::string& what) const {
    throw ContentError(placeOf(node), what);
  }

  std::string required(const pugi::xml_node& node, const char* name) const {
    const std::string value = node.attribute(name).value();
    if (value.empty()) fail(node, "<" + std::string(node.name()) + "> needs " + name);
    return value;
  }

  // The palette named by `palette`, then every attribute not in `own` as a colour over it.
  template <std::size_t N>
  Colours coloursOf(const pugi::xml_node& node, const std::array<const char*, N>& own) const {
    Colours given;
    if (const auto palette = node.attribute("palette")) {
      const auto found = palettes_.find(palette.value());
      if (found == palettes_.end())
        fail(node, "no palette \"" + std::string(palette.value()) + "\" in " + folder_.path);
      given = found->second;
    }
    for (const pugi::xml_attribute attribute : node.attributes()) {
      const std::string_view name = attribute.name();
      if (name == "palette" || std::find(own.begin(), own.end(), name) != own.end()) continue;
      const auto colour = parseColour(attribute.value());
      if (!colour)
        fail(node, "the colour of " + std::string(name) + " is #rgb or #rrggbb, not \"" + attribute.value() + "\"");
      const auto painted = paintedClasses(std::string(name));
      if (std::none_of(painted.begin(), painted.end(), [&](const auto& c) { return folder_.classes.count(c) > 0; }))
        fail(node, "no drawing in " + folder_.path + " uses the class \"" + std::string(name) + "\"");
      given[std::string(name)] = *colour;
    }
    return given;
  }

  void addPalette(const pugi::xml_node& node) {
    const std::string name = required(node, "name");
    if (palettes_.count(name)) fail(node, "the palette \"" + name + "\" is defined twice");
    palettes_[name] = coloursOf(node, std::array{"name"});
  }

  void addSet(const pugi::xml_node& node) {
    const std::string from = required(node, "from"), to = required(node, "to");
    const Colours colours = coloursOf(node, std::array{"from", "to"});
    int copied = 0;
    for (const auto& [name, group] : folder_.groups) {
      if (!name.starts_with(from)) continue;
      Drawable copy = group;
      copy.name = to + name.substr(from.size());
      copy.where = placeOf(node);
      copy.colours = layered(group.colours, colours);
      copy.partOnly = false;
      copy.fromSet = true;
      define(node, std::move(copy));
      ++copied;
    }
    if (copied == 0) fail(node, "no part in " + folder_.path + " starts with \"" + from + "\"");
  }

  void addSprite(const pugi::xml_node& node) {
    Drawable sprite;
    sprite.name = required(node, "name");
    sprite.where = placeOf(node);
    sprite.colours = coloursOf(node, std::array{"name", "box", "scale"});
    if (const auto box = node.attribute("box")) {
      const auto n = parseNumbers(box.value(), 4);
      if (!n || (*n)[2] <= 0 || (*n)[3] <= 0)
        fail(node, "box needs x y width height, not \"" + std::string(box.value()) + "\"");
      sprite.box = engine::Rect{{(*n)[0], (*n)[1]}, {(*n)[0] + (*n)[2], (*n)[1] + (*n)[3]}};
    }
    if (const auto scale = node.attribute("scale")) sprite.scale = positive(node, "scale", scale.value());
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string_view(child.name()) != "Part") fail(child, "a <Sprite> holds only <Part> elements");
      sprite.parts.push_back(readPart(child));
    }
    if (sprite.parts.empty()) fail(node, "the sprite \"" + sprite.name + "\" has no <Part>");
    define(node, std::move(sprite));
  }

  PartUse readPart(const pugi::xml_node& node) const {
    PartUse part;
    part.src = required(node, "src");
    part.where = placeOf(node);
    part.colours = coloursOf(node, std::array{"src", "x", "y", "rotate", "scale", "flip"});
    const double x = number(node, "x", 0), y = number(node, "y", 0), rotate = number(node, "rotate", 0);
    const double scale = node.attribute("scale") ? positive(node, "scale", node.attribute("scale").value()) : 1;
    const std::string_view flip = node.attribute("flip").as_string("false");
    if (flip != "true" && flip != "false") fail(node, "flip is true or false");
    // Placed as an SVG transform would: translate, rotate (clockwise on the sheet), scale, then the mirror.
    part.place = engine::Affine::of({x, y}, rotate, {flip == "true" ? -scale : scale, scale});
    return part;
  }

  double number(const pugi::xml_node& node, const char* name, double otherwise) const {
    const auto attribute = node.attribute(name);
    if (!attribute) return otherwise;
    const auto n = parseNumbers(attribute.value(), 1);
    if (!n) fail(node, std::string(name) + " is a number, not \"" + attribute.value() + "\"");
    return (*n)[0];
  }

  double positive(const pugi::xml_node& node, const char* name, std::string_view text) const {
    const auto n = parseNumbers(text, 1);
    if (!n || (*n)[0] <= 0) fail(node, std::string(name) + " is a positive number, not \"" + std::string(text) + "\"");
    return (*n)[0];
  }

  void define(const pugi::xml_node& node, Drawable drawable) {
    if (const auto group = folder_.groups.find(drawable.name); group != folder_.groups.end() && !group->second.partOnly)
      fail(node, "\"" + drawable.name + "\" is also a sprite at " + where(group->second.where));
    const auto [existing, added] = folder_.defined.try_emplace(drawable.name);
    if (!added && !existing->second.fromSet)
      fail(node, "\"" + drawable.name + "\" is also defined at " + where(existing->second.where));
    existing->second = std::move(drawable);
  }

  static std::string where(const SourcePlace& place) { return place.file + ":" + std::to_string(place.line); }

  void checkParts() const {
    for (const auto& [name, sprite] : folder_.defined)
      for (const PartUse& part : sprite.parts)
        if (!folder_.find(part.src, &sprite))
          throw ContentError(part.where, "no part or sprite \"" + part.src + "\" in " + folder_.path);
  }

  Folder& folder_;
  std::vector<std::unique_ptr<Source>> sources_;
  Source* current_ = nullptr;
  std::map<std::string, Colours> palettes_;
};

}  // namespace

void loadDefinitions(Folder& folder, const std::vector<std::filesystem::path>& files) {
  DefinitionReader(folder).read(files);
}

}  // namespace baker
