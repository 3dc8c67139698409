/*
 * Resolves a folder's drawn groups and XML definitions into recipes, each a flat list of coloured
 * and placed layers. The groups are filed first as parts or sprites, then the palettes of all
 * files are read, then the Set and Sprite elements in order. A definition copies the layers of
 * what it refers to, so the finished recipes hold no references to each other, only pointers into
 * the sheets. Checks that fail go through xml.fail, and the code after them relies on its not
 * returning.
 */
#include "baker/definitions.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <set>

#include "baker/bake_error.h"
#include "baker/numbers.h"
#include "baker/xml_file.h"

namespace baker {
namespace {

// Takes a # with 3, 6 or 8 hex digits; the four-digit form and colour names are refused.
bool isColour(std::string_view value) {
  if (value.empty() || value[0] != '#') return false;
  const std::string_view digits = value.substr(1);
  return (digits.size() == 3 || digits.size() == 6 || digits.size() == 8) &&
         digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// The single layer keeps the addresses of the sheet and the group, so both must stay in place for
// as long as the recipe or a copy of it is used.
Recipe fromGroup(const Sheet& sheet, const Group& group) {
  return {group.name, {{&sheet, &group, {}, {}}}, group.box, group.slice, group.tile, group.scale, sheet.file,
          group.line};
}

// Collects the state that definitions are resolved against. parts_ and classes_ are complete after
// construction, palettes_ must be complete before the first readDefinitions, and sprites_ grows
// with each definition. Calling these out of order makes valid references fail as unknown.
class Assembler {
 public:
  explicit Assembler(const std::vector<Sheet>& sheets) {
    for (const Sheet& sheet : sheets) {
      classes_.insert(sheet.classes.begin(), sheet.classes.end());
      for (const Group& group : sheet.groups) {
        // Parts and sprites are separate name spaces: one of each may share a name, but two of a
        // kind may not, even from different sheets.
        auto& into = group.part ? parts_ : sprites_;
        const auto [at, added] = into.emplace(group.name, fromGroup(sheet, group));
        if (!added)
          throw BakeError(sheet.file, group.line,
                          "a second group named " + group.name + " (the first is at " + at->second.file.string() + ":" +
                              std::to_string(at->second.line) + ")");
      }
    }
  }

  void readPalettes(XmlFile& xml) {
    for (pugi::xml_node node : xml.document().document_element().children("Palette")) {
      const std::string name = node.attribute("name").value();
      if (name.empty()) xml.fail(node, "a Palette needs a name");
      Colours colours;
      for (pugi::xml_attribute attribute : node.attributes()) {
        if (std::string_view(attribute.name()) == "name") continue;
        if (!isColour(attribute.value()))
          xml.fail(node, "palette " + name + ": " + attribute.name() + " is no colour: \"" + attribute.value() + "\"");
        // A palette's colours are checked even if no element uses the palette.
        checkUsed(xml, node, attribute.name());
        colours[attribute.name()] = attribute.value();
      }
      if (!palettes_.emplace(name, std::move(colours)).second) xml.fail(node, "a second palette named " + name);
    }
  }

  void readDefinitions(XmlFile& xml) {
    const pugi::xml_node root = xml.document().document_element();
    if (std::string_view(root.name()) != "Sprites") xml.fail(root, "a definition file starts with <Sprites>");
    // Elements take effect in document order, so a Part can name only drawn groups and sprites
    // defined above it or in an earlier file.
    for (pugi::xml_node node : root.children()) {
      if (node.type() != pugi::node_element) continue;
      const std::string_view tag = node.name();
      // Palette elements are accepted but skipped here, since readPalettes has already taken them.
      if (tag == "Set")
        readSet(xml, node);
      else if (tag == "Sprite")
        readSprite(xml, node);
      else if (tag != "Palette")
        xml.fail(node, "unknown element <" + std::string(tag) + ">: Palette, Set or Sprite");
    }
  }

  // The map's order gives the sorting by name. Parts are not returned: they are baked only through
  // a Set or Sprite that uses them.
  std::vector<Recipe> recipes() const {
    std::vector<Recipe> result;
    for (const auto& [name, recipe] : sprites_) result.push_back(recipe);
    return result;
  }

 private:
  // A colour must paint something: its class, its outline, or a tone derived from it. A misspelt name would
  // otherwise leave the drawing in its sheet's colours without a word.
  void checkUsed(const XmlFile& xml, const pugi::xml_node& node, const std::string& name) const {
    // For "shell" it is enough that some drawing has shell, shell-line, shell-shade or
    // shell-light; a name with a hyphen counts only as itself or its outline. The classes are
    // those of the whole folder, so this does not prove that the sprite at hand has the class.
    std::vector<std::string> painted{name, name + "-line"};
    if (name.find('-') == std::string::npos) painted.insert(painted.end(), {name + "-shade", name + "-light"});
    if (std::none_of(painted.begin(), painted.end(), [&](const std::string& c) { return classes_.contains(c); }))
      xml.fail(node, "no drawing in this folder uses the class " + name);
  }

  // A palette's colours, then the element's own; other attributes must be among `known`.
  Colours coloursOf(const XmlFile& xml, const pugi::xml_node& node, const std::set<std::string_view>& known) const {
    Colours colours;
    // The palette goes in first so that the element's own attributes override it.
    if (const char* palette = node.attribute("palette").as_string(nullptr)) {
      const auto found = palettes_.find(palette);
      if (found == palettes_.end()) xml.fail(node, std::string("no palette named ") + palette);
      colours = found->second;
    }
    // Whatever is not in `known` is taken for a class name, so a misspelt option ends here as a
    // fault. A new option must be added to the caller's `known` list, or it will be refused.
    for (pugi::xml_attribute attribute : node.attributes()) {
      const std::string_view key = attribute.name();
      if (key == "palette" || known.contains(key)) continue;
      if (!isColour(attribute.value()))
        xml.fail(node, "unknown attribute " + std::string(key) + " (a colour is written #rrggbb)");
      checkUsed(xml, node, std::string(key));
      colours[std::string(key)] = attribute.value();
    }
    return colours;
  }

  // What a Set makes gives way to a later Set or Sprite of the same name; any other name made twice is a fault.
  void define(const XmlFile& xml, const pugi::xml_node& node, Recipe recipe) {
    // This makes an empty entry for a new name, which the assignment at the end fills. A sprite
    // that already used the replaced recipe as a Part keeps the old layers, because addPart copied
    // them.
    const auto [at, added] = sprites_.try_emplace(recipe.name);
    if (!added && !at->second.fromSet)
      xml.fail(node, "a second sprite named " + recipe.name + " (the first is at " + at->second.file.string() + ":" +
                         std::to_string(at->second.line) + ")");
    at->second = std::move(recipe);
  }

  // Makes one sprite from each part whose name starts with `from`, swapping that prefix for `to`:
  // with "hat/" and "red/", the part hat/big becomes the sprite red/big. Without `to` the prefix
  // is just dropped. Drawn or defined sprites are not matched.
  void readSet(const XmlFile& xml, const pugi::xml_node& node) {
    const std::string from = node.attribute("from").value(), to = node.attribute("to").value();
    if (from.empty()) xml.fail(node, "a Set needs from=\"prefix/\"");
    const Colours colours = coloursOf(xml, node, {"from", "to"});
    bool any = false;
    for (const auto& [name, part] : parts_) {
      if (!name.starts_with(from)) continue;
      Recipe recipe = part;
      recipe.name = to + name.substr(from.size());
      // A part comes from fromGroup and so has exactly one layer, with no colours that this could
      // overwrite.
      recipe.layers[0].colours = colours;
      // Later messages about this name should point at the Set, not at the drawing.
      recipe.file = xml.file();
      recipe.line = xml.lineOf(node);
      recipe.fromSet = true;
      define(xml, node, std::move(recipe));
      any = true;
    }
    if (!any) xml.fail(node, "no part starts with " + from);
  }

  void readSprite(const XmlFile& xml, const pugi::xml_node& node) {
    Recipe recipe;
    recipe.name = node.attribute("name").value();
    if (recipe.name.empty() || recipe.name.find_first_of(" \t\r\n") != std::string::npos)
      xml.fail(node, "a Sprite needs a name without spaces");
    recipe.file = xml.file();
    recipe.line = xml.lineOf(node);
    const Colours colours = coloursOf(xml, node, {"name", "box", "scale", "slice", "tile"});
    // Counts elements only, so a comment ahead of the first Part does not use it up.
    bool first = true;
    for (pugi::xml_node part : node.children()) {
      if (part.type() != pugi::node_element) continue;
      if (std::string_view(part.name()) != "Part") xml.fail(part, "a Sprite holds only <Part> elements");
      addPart(xml, part, colours, recipe, first);
      first = false;
    }
    if (recipe.layers.empty()) xml.fail(node, "sprite " + recipe.name + " has no Part");
    // The cut is read after the parts because the scale falls back to that of the first Part.
    // Defining comes last, so a Sprite may use a Set's sprite of its own name as a Part and then
    // replace it.
    readCut(xml, node, recipe);
    define(xml, node, std::move(recipe));
  }

  void addPart(const XmlFile& xml, const pugi::xml_node& part, const Colours& spriteColours, Recipe& recipe,
               bool first) {
    const std::string source = part.attribute("src").value();
    // Where a part and a sprite share the name, the part wins.
    const Recipe* inner = find(parts_, source);
    if (!inner) inner = find(sprites_, source);
    if (!inner) xml.fail(part, "no part or sprite named \"" + source + "\" in this folder");
    // Colours override from the inside out: if a layer has shell as #111111, the Sprite as #222222
    // and the Part as #333333, the result is #333333. Classes that only the layer names are kept.
    Colours own = spriteColours;
    for (const auto& [key, value] : coloursOf(xml, part, {"src", "x", "y", "rotate", "scale", "flip"}))
      own[key] = value;
    const Placing placing = placingOf(xml, part);
    // Using a sprite as a Part takes over all of its layers, each with the new placing as the left
    // factor on the one it already had.
    for (const Layer& layer : inner->layers) {
      Colours merged = layer.colours;
      for (const auto& [key, value] : own) merged[key] = value;
      recipe.layers.push_back({layer.sheet, layer.group, placing * layer.placing, std::move(merged)});
    }
    // Only the scale is inherited; the inner recipe's box, slice and tile are not, so a Sprite has
    // to give its own.
    if (first) recipe.scale = inner->scale;
  }

  // A missing attribute gives the fallback; one that is present must hold exactly one number.
  static double number(const XmlFile& xml, const pugi::xml_node& node, const char* attribute, double fallback) {
    if (!node.attribute(attribute)) return fallback;
    const auto values = parseNumbers(node.attribute(attribute).value());
    if (!values || values->size() != 1) xml.fail(node, std::string(attribute) + " needs a number");
    return (*values)[0];
  }

  // translate(x y) rotate(r) scale(±s s), as SVG would place it.
  static Placing placingOf(const XmlFile& xml, const pugi::xml_node& part) {
    const double x = number(xml, part, "x", 0), y = number(xml, part, "y", 0);
    const double turn = number(xml, part, "rotate", 0) * std::numbers::pi / 180;
    const double scale = number(xml, part, "scale", 1);
    const double flip = part.attribute("flip").as_bool() ? -1 : 1;
    const double c = std::cos(turn), s = std::sin(turn);
    // The flip negates only the first pair, so the drawing is mirrored along its own x before it
    // is turned. With rotate 90, scale 2 and flip this is {0, -2, -2, 0, x, y}, but for rounding.
    return {c * scale * flip, s * scale * flip, -s * scale, c * scale, x, y};
  }

  // Reads the Sprite's own box, scale, slice and tile. The box has to come first, since the slice
  // and tile checks look at it.
  static void readCut(const XmlFile& xml, const pugi::xml_node& node, Recipe& recipe) {
    if (node.attribute("box")) {
      const auto b = parseNumbers(node.attribute("box").value());
      if (!b || b->size() != 4 || (*b)[2] <= 0 || (*b)[3] <= 0) xml.fail(node, "box needs x y width height");
      recipe.box = Box{(*b)[0], (*b)[1], (*b)[2], (*b)[3]};
    }
    recipe.scale = number(xml, node, "scale", recipe.scale);
    if (recipe.scale <= 0) xml.fail(node, "scale must be more than 0");
    if (node.attribute("slice")) {
      // The borders are left, top, right and bottom. Opposite ones must add up to less than the
      // box, so that a middle remains: in a box 100 wide, 40 and 59 pass but 40 and 60 do not.
      const auto s = parseNumbers(node.attribute("slice").value());
      if (!s || s->size() != 4 || !recipe.box || (*s)[0] + (*s)[2] >= recipe.box->width ||
          (*s)[1] + (*s)[3] >= recipe.box->height)
        xml.fail(node, "slice needs four borders that fit inside the sprite's box");
      recipe.slice = {(*s)[0], (*s)[1], (*s)[2], (*s)[3]};
    }
    if (node.attribute("tile")) {
      const std::string tile = node.attribute("tile").value();
      if (tile != "x" && tile != "y" && tile != "xy") xml.fail(node, "tile is x, y or xy");
      // The check above leaves only three spellings, so looking for each letter is enough.
      recipe.tile = {tile.find('x') != std::string::npos, tile.find('y') != std::string::npos};
      if (!recipe.box) xml.fail(node, "a tile needs a box: its ends meet at its edges");
    }
  }

  // The pointer stays valid while other entries are added, because a std::map does not move its
  // elements.
  static const Recipe* find(const std::map<std::string, Recipe>& in, const std::string& name) {
    const auto found = in.find(name);
    return found == in.end() ? nullptr : &found->second;
  }

  std::map<std::string, Recipe> parts_, sprites_;
  std::map<std::string, Colours> palettes_;
  std::set<std::string> classes_;
};

}  // namespace

// The result points into `sheets`, which the caller must keep alive and unmoved.
std::vector<Recipe> collectRecipes(const std::vector<Sheet>& sheets,
                                   const std::vector<std::filesystem::path>& definitionFiles) {
  Assembler assembler(sheets);
  std::deque<XmlFile> files;  // documents stay where they were read
  for (const auto& file : definitionFiles) files.emplace_back(file);
  // All palettes are read before any definition, so a file can use a palette from a file that
  // sorts after it.
  for (XmlFile& file : files) assembler.readPalettes(file);
  for (XmlFile& file : files) assembler.readDefinitions(file);
  return assembler.recipes();
}

}  // namespace baker
