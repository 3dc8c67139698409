/*
 * Reads an SVG file into a Sheet: its viewport, its marked groups, the classes it uses and the
 * text that librsvg will load. readSheet finds the marked nodes and hands each to readGroup, which
 * checks its attributes and also edits the node. The document is therefore turned back into text
 * only after all groups are read. The code counts on xml.fail not returning, since what follows a
 * check uses the values it has passed.
 */
#include "baker/sheet.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "baker/numbers.h"
#include "baker/xml_file.h"

namespace baker {
namespace {

bool isName(std::string_view name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) { return c <= ' '; });
}

std::vector<double> numbers(const XmlFile& xml, const pugi::xml_node& node, const char* attribute, std::size_t count) {
  // A missing attribute reads as empty text, which gives no numbers and so fails the count.
  const auto values = parseNumbers(node.attribute(attribute).value());
  if (!values || values->size() != count)
    xml.fail(node, std::string(attribute) + " needs " + std::to_string(count) + " numbers, not \"" +
                       node.attribute(attribute).value() + "\"");
  return *values;
}

double scaleOf(const XmlFile& xml, const pugi::xml_node& node, double fallback) {
  // A group falls back to the file's scale, and the file to kDefaultScale.
  if (!node.attribute("data-scale")) return fallback;
  const double scale = numbers(xml, node, "data-scale", 1)[0];
  if (scale <= 0) xml.fail(node, "data-scale must be more than 0");
  return scale;
}

// In the fallback, a missing width or height reads as 0 and is raised to 1, so that the viewport
// has an area.
Box viewportOf(const XmlFile& xml, const pugi::xml_node& root) {
  if (root.attribute("viewBox")) {
    const auto v = numbers(xml, root, "viewBox", 4);
    return {v[0], v[1], v[2], v[3]};
  }
  // Without a viewBox the document's units are the viewport's, wherever it lies.
  return {0, 0, std::max(root.attribute("width").as_double(), 1.0),
          std::max(root.attribute("height").as_double(), 1.0)};
}

// Any other attribute starting with "data-" is refused, so that a misspelt one is not silently
// ignored.
constexpr std::string_view kGroupData[] = {"data-sprite", "data-part", "data-box",
                                           "data-slice",  "data-tile", "data-scale"};

// The box is read before the slice and the tile, because both are checked against it. The node is
// changed only once its attributes have passed.
Group readGroup(const XmlFile& xml, pugi::xml_node node, double fileScale, int serial) {
  for (pugi::xml_attribute attribute : node.attributes()) {
    const std::string_view key = attribute.name();
    if (key.starts_with("data-") &&
        std::find(std::begin(kGroupData), std::end(kGroupData), key) == std::end(kGroupData))
      xml.fail(node, "unknown attribute " + std::string(key));
  }
  Group group;
  group.line = xml.lineOf(node);
  group.part = !node.attribute("data-sprite");
  group.name = node.attribute(group.part ? "data-part" : "data-sprite").value();
  if (node.attribute("data-sprite") && node.attribute("data-part"))
    xml.fail(node, "a group is either a data-sprite or a data-part, not both");
  if (!isName(group.name)) xml.fail(node, "\"" + group.name + "\" is no sprite name (empty, or with spaces)");
  // Goes up to and including the root element; the document node above it has no parent, which
  // ends the walk.
  for (pugi::xml_node above = node.parent(); above.parent(); above = above.parent())
    if (above.attribute("transform"))
      xml.fail(node, "sprite " + group.name + " lies inside a transformed element; place it by its own transform");

  if (node.attribute("data-box")) {
    const auto b = numbers(xml, node, "data-box", 4);
    if (b[2] <= 0 || b[3] <= 0) xml.fail(node, "data-box of " + group.name + " has no area");
    group.box = Box{b[0], b[1], b[2], b[3]};
  }
  if (node.attribute("data-slice")) {
    const auto s = numbers(xml, node, "data-slice", 4);
    if (!group.box) xml.fail(node, "the nine-slice " + group.name + " needs a data-box");
    // Some middle must remain between the insets: in a box 64 wide, 31 and 32 pass, but 32 and 32
    // are refused.
    if (*std::min_element(s.begin(), s.end()) < 0 || s[0] + s[2] >= group.box->width ||
        s[1] + s[3] >= group.box->height)
      xml.fail(node, "data-slice of " + group.name + " does not fit inside its box");
    group.slice = {s[0], s[1], s[2], s[3]};
  }
  if (node.attribute("data-tile")) {
    const std::string tile = node.attribute("data-tile").value();
    if (tile != "x" && tile != "y" && tile != "xy") xml.fail(node, "data-tile is x, y or xy, not \"" + tile + "\"");
    group.tile = {tile.find('x') != std::string::npos, tile.find('y') != std::string::npos};
    if (!group.box) xml.fail(node, "the tile " + group.name + " needs a data-box: its ends meet at its edges");
  }
  group.scale = scaleOf(xml, node, fileScale);

  if (node.attribute("id")) {
    group.id = node.attribute("id").value();
  } else {
    // The serial is the group's index in its sheet, so no two made ids are alike. The id goes into
    // the node too, as layers are drawn by it.
    group.id = "baked-group-" + std::to_string(serial);
    node.append_attribute("id") = group.id.c_str();
  }
  // With no transform left on it or above it, the group is drawn around its own origin, and a
  // layer's placing alone decides where it lands.
  node.remove_attribute("transform");
  return group;
}

}  // namespace

Sheet readSheet(const std::filesystem::path& file) {
  XmlFile xml(file);
  pugi::xml_node root = xml.document().document_element();
  if (std::string_view(root.name()) != "svg") xml.fail(root, "an SVG sheet starts with <svg>");
  Sheet sheet{file, {}, viewportOf(xml, root), {}};
  const double fileScale = scaleOf(xml, root, kDefaultScale);

  std::vector<pugi::xml_node> nodes;
  for (const pugi::xpath_node& found : root.select_nodes("//*[@data-sprite or @data-part]"))
    nodes.push_back(found.node());
  std::set<std::string> names;
  for (pugi::xml_node node : nodes) {
    Group group = readGroup(xml, node, fileScale, static_cast<int>(sheet.groups.size()));
    // Sprites and parts share this set, so a part cannot take a sprite's name either.
    if (!names.insert(group.name).second) xml.fail(node, "a second group named " + group.name);
    sheet.groups.push_back(std::move(group));
  }
  // The path starts from the document, so classes on the root element count as well.
  for (const pugi::xpath_node& found : root.select_nodes("//*[@class]")) {
    // Splits at white space: "skin skin-line" gives two classes.
    std::istringstream names(found.node().attribute("class").value());
    for (std::string name; names >> name;) sheet.classes.insert(name);
  }
  std::ostringstream svg;
  // Raw format adds no line breaks or indents, which could alter how text in the drawing is
  // spaced.
  xml.document().save(svg, "", pugi::format_raw);
  sheet.svg = svg.str();
  return sheet;
}

}  // namespace baker
