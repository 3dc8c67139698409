// Reads one SVG sheet: its sprite and part groups, where they sit, and the classes that it uses.
#include <sstream>

#include "baker/folder.h"
#include "baker/svg_transform.h"
#include "baker/xml_lines.h"

namespace baker {

namespace {

constexpr const char* kIdPrefix = "baked-group-";

// One reader serves one sheet. It walks the element tree depth first and puts the sheet, its
// groups and its class names into the shared Folder. The parsed document changes on the way, as a
// group without an id gains one, but text_ stays as read, so that node offsets still lead to the
// right lines.
class SheetReader {
 public:
  SheetReader(Folder& folder, const std::filesystem::path& file)
      : folder_(folder), path_(shownPath(folder, file)), text_(readSource(file)), lines_(text_) {}

  void read() {
    // parse_ws_pcdata keeps text that is only white space, which pugixml drops by default. The
    // tree is written out again below, and a space between two text spans would otherwise be lost
    // from the drawing.
    const auto parsed = document_.load_buffer(text_.data(), text_.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) fail(lines_.lineAt(parsed.offset), std::string("not valid XML: ") + parsed.description());
    const pugi::xml_node root = document_.document_element();
    if (std::string_view(root.name()) != "svg") fail(root, "the root element is not <svg>");

    auto sheet = std::make_unique<Sheet>();
    sheet->path = path_;
    sheet->viewport = viewport(root);
    // Each group takes this pointer in addGroup, so it must be set before the walk. It stays good
    // when the unique_ptr moves into the folder, because the Sheet itself does not move.
    sheet_ = sheet.get();
    const double scale = scaleOf(root, kDefaultScale);
    for (pugi::xml_node child : root.children()) walk(child, engine::Affine{}, scale);

    // Written only after the walk, so that the text includes the ids that addGroup appended;
    // format_raw adds no indentation that could show as spaces in text.
    std::ostringstream svg;
    document_.save(svg, "", pugi::format_raw | pugi::format_no_declaration);
    sheet->svg = svg.str();
    folder_.sheets.push_back(std::move(sheet));
  }

 private:
  [[noreturn]] void fail(int line, const std::string& what) const { throw ContentError({path_, line}, what); }
  [[noreturn]] void fail(const pugi::xml_node& node, const std::string& what) const { fail(lines_.lineOf(node), what); }

  // A viewBox wins over width and height. It gives a corner and a size, while Rect holds two
  // corners: "-32 -32 64 48" becomes (-32, -32) to (32, 16).
  engine::Rect viewport(const pugi::xml_node& root) const {
    if (const auto viewBox = root.attribute("viewBox")) {
      const auto numbers = parseNumbers(viewBox.value(), 4);
      if (!numbers || (*numbers)[2] <= 0 || (*numbers)[3] <= 0) fail(root, "viewBox needs x y width height");
      return {{(*numbers)[0], (*numbers)[1]}, {(*numbers)[0] + (*numbers)[2], (*numbers)[1] + (*numbers)[3]}};
    }
    const auto length = [&](const char* name) {
      std::string_view text = root.attribute(name).value();
      if (text.ends_with("px")) text.remove_suffix(2);
      // A missing attribute reads as empty text, which holds no number and so fails here, as do
      // "100%" and "10mm"; "64px" has lost its suffix and gives 64.
      const auto number = parseNumbers(text, 1);
      if (!number || (*number)[0] <= 0) fail(root, std::string("<svg> needs a ") + name + " in pixels or a viewBox");
      return (*number)[0];
    };
    return {{0, 0}, {length("width"), length("height")}};
  }

  double scaleOf(const pugi::xml_node& node, double otherwise) const {
    const auto attribute = node.attribute("data-scale");
    if (!attribute) return otherwise;
    const auto number = parseNumbers(attribute.value(), 1);
    if (!number || (*number)[0] <= 0)
      fail(node, std::string("data-scale is pixels per unit, not \"") + attribute.value() + "\"");
    return (*number)[0];
  }

  // `around` maps the parent's space to the sheet, and `scale` is the root's, handed down
  // unchanged: a data-scale on a group holds for that group alone, not for groups nested in it.
  void walk(pugi::xml_node node, const engine::Affine& around, double scale) {
    if (node.type() != pugi::node_element) return;
    engine::Affine here = around;
    if (const auto transform = node.attribute("transform")) {
      const auto parsed = parseTransform(transform.value());
      if (!parsed) fail(node, std::string("transform \"") + transform.value() + "\" does not parse");
      // The parent's map goes on the left, so the element's own transform applies first: under
      // translate(100 0), a child with scale(2) puts its point (5, 0) at (110, 0).
      here = around * *parsed;
    }
    for (std::string_view classes = node.attribute("class").value(); !classes.empty();) {
      const std::size_t space = classes.find_first_of(" \t\r\n");
      // A space at the very start means an empty piece, from leading or doubled white space, and
      // is skipped: "a  b" yields just "a" and "b".
      if (space != 0) folder_.classes.insert(std::string(classes.substr(0, space)));
      classes = space == std::string_view::npos ? std::string_view{} : classes.substr(space + 1);
    }
    if (node.attribute("data-sprite") || node.attribute("data-part")) addGroup(node, here, scale);
    for (pugi::xml_node child : node.children()) walk(child, here, scale);
  }

  void addGroup(pugi::xml_node node, const engine::Affine& placement, double scale) {
    const auto sprite = node.attribute("data-sprite"), part = node.attribute("data-part");
    if (sprite && part) fail(node, "a group is either a data-sprite or a data-part, not both");
    Drawable group;
    group.name = sprite ? sprite.value() : part.value();
    group.where = {path_, lines_.lineOf(node)};
    if (group.name.empty()) fail(node, "the group's name is empty");
    group.partOnly = !sprite;
    group.sheet = sheet_;
    group.placement = placement;
    group.scale = scaleOf(node, scale);
    if (const auto box = node.attribute("data-box")) group.box = readBox(node, box.value());
    if (const auto slice = node.attribute("data-slice")) group.slice = readSlice(node, slice.value());
    if (const auto tile = node.attribute("data-tile")) {
      if (std::string_view(tile.value()) != "x") fail(node, "data-tile takes \"x\"");
      if (!group.box) fail(node, "a tile needs a data-box, where its edges meet");
      group.tileX = true;
    }
    // librsvg picks an element by its id, so a group without one is given baked-group-0,
    // baked-group-1 and so on, counted per sheet. An id that the sheet already has is kept.
    if (!node.attribute("id")) node.append_attribute("id") = (kIdPrefix + std::to_string(nextId_++)).c_str();
    group.id = std::string("#") + node.attribute("id").value();

    // Names are unique across the folder, sprites and parts together, because all sheets fill the
    // same map; the message points to the place that was read first.
    if (const auto other = folder_.groups.find(group.name); other != folder_.groups.end())
      fail(node, "\"" + group.name + "\" is also drawn at " + other->second.where.file + ":" +
                     std::to_string(other->second.where.line));
    folder_.groups.emplace(group.name, std::move(group));
  }

  engine::Rect readBox(const pugi::xml_node& node, std::string_view text) const {
    const auto numbers = parseNumbers(text, 4);
    if (!numbers || (*numbers)[2] <= 0 || (*numbers)[3] <= 0)
      fail(node, "data-box needs x y width height, not \"" + std::string(text) + "\"");
    return {{(*numbers)[0], (*numbers)[1]}, {(*numbers)[0] + (*numbers)[2], (*numbers)[1] + (*numbers)[3]}};
  }

  // The order is left, top, right, bottom, not the order of CSS. Zero is allowed for an edge
  // without a border, a negative number is not.
  engine::render::Insets readSlice(const pugi::xml_node& node, std::string_view text) const {
    const auto numbers = parseNumbers(text, 4);
    const bool valid = numbers && std::all_of(numbers->begin(), numbers->end(), [](double n) { return n >= 0; });
    if (!valid) fail(node, "data-slice needs left top right bottom, not \"" + std::string(text) + "\"");
    return {(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
  }

  Folder& folder_;
  std::string path_;
  std::string text_;
  // Must stay declared after text_: members are built in this order, and the line breaks are
  // counted from that text.
  XmlLines lines_;
  pugi::xml_document document_;
  Sheet* sheet_ = nullptr;
  int nextId_ = 0;
};

}  // namespace

void loadSheet(Folder& folder, const std::filesystem::path& file) { SheetReader(folder, file).read(); }

}  // namespace baker
