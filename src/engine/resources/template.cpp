/*
 * Reads template files as XML and expands them into plain TemplateNode trees, with parameters,
 * conditions, repeats, styles, includes and defined tags worked out. parse keeps the files it has
 * read, and definitions and slots refer to nodes inside those kept documents. expand starts an
 * Expander at a file's root element; from there element and once call each other down the tree,
 * and include and use lead back to element with another set of variables. Styles and defined tags
 * are looked up during expansion, so they must be loaded before the expand that needs them.
 */
#include "engine/resources/template.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

#include "engine/resources/paths.h"

namespace engine::resources {
namespace {

using Vars = std::map<std::string, std::string>;
using Attributes = std::vector<std::pair<std::string, std::string>>;

// Each step down counts, plain child elements as well as uses, so a file that includes itself ends
// in an error instead of a stack overflow.
constexpr int kMostNesting = 64;
// The error message in element spells this limit out, so the two must change together.
constexpr int kMostCopies = 1000;

// Any other text counts as true, "0" and "no" included.
bool isTrue(const std::string& value) { return !value.empty() && value != "false"; }

// An attribute that exists keeps its position and takes the new value. Order matters later:
// Prefabs applies `scale` and `scaleX` in the order they stand.
void setIn(Attributes& attributes, std::string_view name, std::string value) {
  for (auto& [key, existing] : attributes)
    if (key == name) {
      existing = std::move(value);
      return;
    }
  attributes.emplace_back(name, std::move(value));
}

}  // namespace

const std::string* TemplateNode::attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes)
    if (key == name) return &value;
  return nullptr;
}

void TemplateNode::setAttribute(std::string_view name, std::string value) { setIn(attributes, name, std::move(value)); }

// Definitions and slots keep pointers to this, so it must stay at one address; files_ holds it by
// unique_ptr.
struct TemplateLibrary::Parsed {
  std::string file;
  std::string text;
  pugi::xml_document document;
  std::vector<std::size_t> lineStarts;

  int lineOf(const pugi::xml_node& node) const {
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0));
    return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
  }
  SourcePlace placeOf(const pugi::xml_node& node) const { return {file, lineOf(node)}; }
};

struct TemplateLibrary::Define {
  Vars parameters;  // with their defaults
  pugi::xml_node body;
  const Parsed* source = nullptr;
};

class TemplateLibrary::Expander {
 public:
  // The children of a use of a defined tag, to be placed where its body says <Children/>.
  struct Slot {
    std::vector<pugi::xml_node> nodes;
    // The children are written where the use stands, so they are expanded with its variables and
    // its file, not with the definition's parameters.
    const Vars* vars = nullptr;
    const Parsed* source = nullptr;  // the file the nodes stand in
    const Slot* outer = nullptr;     // the slot in force where the use stands
    // Mutable because slots are passed on as pointers to const, and use must still learn whether
    // the body placed them.
    mutable bool placed = false;
  };

  explicit Expander(TemplateLibrary& library) : library_(library) {}

  void element(const pugi::xml_node& node, const Vars& vars, const Parsed& source, const Slot* slot,
               std::vector<TemplateNode>& out, int depth) {
    if (node.type() != pugi::node_element) return;
    if (depth > kMostNesting) throw ContentError(source.placeOf(node), "templates include each other too deeply");
    if (std::string_view(node.name()) == "Children") return placeChildren(slot, out, depth);

    const pugi::xml_attribute repeat = node.attribute("repeat");
    if (!repeat) return once(node, vars, source, slot, out, depth);
    const std::string count = substitute(repeat.value(), vars, source.placeOf(node));
    int copies = 0;
    // The whole text must be a number, so "3x" is refused; 0 is allowed and makes nothing.
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), copies);
    if (error != std::errc() || end != count.data() + count.size() || copies < 0 || copies > kMostCopies)
      throw ContentError(source.placeOf(node), "repeat wants a count from 0 to 1000, not \"" + count + "\"");
    for (int i = 1; i <= copies; ++i) {
      // A fresh copy for each round, so that `i` hides an outer repeat's `i` only inside this
      // element.
      Vars counted = vars;
      counted["i"] = std::to_string(i);
      once(node, counted, source, slot, out, depth);
    }
  }

 private:
  // Without a slot, as when a file is expanded directly, a Children element makes nothing. The
  // nodes get the outer slot, so a Children element among them stands for the children of the use
  // further out.
  void placeChildren(const Slot* slot, std::vector<TemplateNode>& out, int depth) {
    if (!slot) return;
    slot->placed = true;
    for (const pugi::xml_node& child : slot->nodes)
      element(child, *slot->vars, *slot->source, slot->outer, out, depth + 1);
  }

  // Values are filled in first, so that `if` can test a parameter; an unknown parameter is
  // therefore an error even in an element that would be dropped. Nothing beneath a dropped element
  // is expanded.
  void once(const pugi::xml_node& node, const Vars& vars, const Parsed& source, const Slot* slot,
            std::vector<TemplateNode>& out, int depth) {
    const SourcePlace place = source.placeOf(node);
    Attributes own;
    for (const pugi::xml_attribute& attribute : node.attributes()) {
      const std::string_view name = attribute.name();
      if (name == "repeat") continue;
      own.emplace_back(name, substitute(attribute.value(), vars, place));
    }
    if (!keep(own)) return;
    Attributes attributes = withStyles(std::move(own), place);

    const std::string_view tag = node.name();
    if (tag == "Include") return include(node, attributes, vars, source, slot, out, depth);
    if (const auto found = library_.defines_.find(tag); found != library_.defines_.end())
      return use(*found->second, attributes, node, vars, source, slot, out, depth);

    TemplateNode made{std::string(tag), std::move(attributes), {}, place};
    for (const pugi::xml_node& child : node.children()) element(child, vars, source, slot, made.children, depth + 1);
    out.push_back(std::move(made));
  }

  // Applies and removes `if` and `unless`; false drops the element.
  static bool keep(Attributes& attributes) {
    bool kept = true;
    // All conditions must hold: if="true" together with unless="true" drops the element.
    std::erase_if(attributes, [&kept](const auto& attribute) {
      if (attribute.first == "if") kept = kept && isTrue(attribute.second);
      if (attribute.first == "unless") kept = kept && !isTrue(attribute.second);
      return attribute.first == "if" || attribute.first == "unless";
    });
    return kept;
  }

  // Later styles override earlier ones, and the element's own attributes override both. With
  // style="a b", where a sets x=1 and y=1 and b sets y=2, an element that says x="5" ends with x=5
  // and y=2. Style values are taken as written, without substitution.
  Attributes withStyles(Attributes own, const SourcePlace& place) const {
    const auto style = std::find_if(own.begin(), own.end(), [](const auto& a) { return a.first == "style"; });
    if (style == own.end()) return own;
    // Copied, because the erase below destroys the text it comes from.
    const std::string names = style->second;
    own.erase(style);
    Attributes merged;
    std::size_t start = 0;
    while (start < names.size()) {
      const std::size_t end = std::min(names.find(' ', start), names.size());
      const std::string name = names.substr(start, end - start);
      start = end + 1;
      if (name.empty()) continue;
      const auto found = library_.styles_.find(name);
      if (found == library_.styles_.end()) throw ContentError(place, "no style \"" + name + "\"");
      for (const auto& [key, value] : found->second) setIn(merged, key, value);
    }
    for (auto& [key, value] : own) setIn(merged, key, std::move(value));
    return merged;
  }

  // Treats the included file as a definition used on the spot. A root other than Define has no
  // parameters, so the attributes left after src all go on what it makes. Of a Define root, the
  // first child element is the body.
  void include(const pugi::xml_node& node, Attributes attributes, const Vars& vars, const Parsed& source,
               const Slot* slot, std::vector<TemplateNode>& out, int depth) {
    const auto src = std::find_if(attributes.begin(), attributes.end(), [](const auto& a) { return a.first == "src"; });
    if (src == attributes.end()) throw ContentError(source.placeOf(node), "Include needs src");
    const Parsed& included = library_.parse(src->second + ".xml");
    attributes.erase(src);
    const pugi::xml_node root = included.document.document_element();
    Define define{{}, root, &included};
    if (std::string_view(root.name()) == "Define") {
      for (const pugi::xml_attribute& parameter : root.attributes())
        define.parameters[parameter.name()] = parameter.value();
      define.body = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
      if (!define.body) throw ContentError(included.placeOf(root), "Define has no element to make");
    }
    use(define, attributes, node, vars, source, slot, out, depth);
  }

  // Attributes that name a parameter set it; the rest are put on each root the body makes, over
  // what the body gave it. The body sees only the definition's parameters, so a variable of the
  // caller has to be handed in as an attribute.
  void use(const Define& define, const Attributes& attributes, const pugi::xml_node& node, const Vars& vars,
           const Parsed& source, const Slot* slot, std::vector<TemplateNode>& out, int depth) {
    Vars parameters = define.parameters;
    Attributes rest;
    for (const auto& [key, value] : attributes) {
      if (parameters.contains(key))
        parameters[key] = value;
      else
        rest.emplace_back(key, value);
    }
    Slot children{{}, &vars, &source, slot};
    for (const pugi::xml_node& child : node.children()) children.nodes.push_back(child);

    std::vector<TemplateNode> made;
    element(define.body, parameters, *define.source, &children, made, depth + 1);
    for (TemplateNode& root : made) {
      for (const auto& [key, value] : rest) root.setAttribute(key, value);
      // When the body reached no Children element, the use's children go at the end of the root it
      // made.
      if (!children.placed) placeChildren(&children, root.children, depth);
      children.placed = false;
    }
    for (TemplateNode& root : made) out.push_back(std::move(root));
  }

  // For "slot${i}" with i = 3, open is 4 and close is 7, so the name is the one character at 6 and
  // the result is "slot3". Inserted values are not searched again, so a "${" inside one stays as
  // it is.
  static std::string substitute(std::string_view text, const Vars& vars, const SourcePlace& place) {
    std::string result;
    std::size_t at = 0;
    while (true) {
      const std::size_t open = text.find("${", at);
      if (open == std::string_view::npos) break;
      const std::size_t close = text.find('}', open);
      if (close == std::string_view::npos) throw ContentError(place, "unclosed ${ in \"" + std::string(text) + "\"");
      const std::string name(text.substr(open + 2, close - open - 2));
      const auto found = vars.find(name);
      if (found == vars.end()) throw ContentError(place, "no parameter \"" + name + "\"");
      result.append(text.substr(at, open - at)).append(found->second);
      at = close + 1;
    }
    return result.append(text.substr(at));
  }

  TemplateLibrary& library_;
};

TemplateLibrary::TemplateLibrary(Reader reader) : reader_(std::move(reader)) {}

TemplateLibrary::TemplateLibrary()
    : TemplateLibrary([](const std::string& file) -> std::optional<std::string> { return readText(file, ""); }) {}

// Defined here because the unique_ptr members need Parsed and Define complete to destroy them.
TemplateLibrary::~TemplateLibrary() = default;

// A file is kept once it parses; one that fails is not, and is read again on the next call. The
// reference stays good while files_ grows, which include relies on when it parses more files in
// the middle of an expansion.
const TemplateLibrary::Parsed& TemplateLibrary::parse(const std::string& file) {
  if (const auto found = files_.find(file); found != files_.end()) return *found->second;
  auto parsed = std::make_unique<Parsed>();
  parsed->file = file;
  const auto text = reader_(file);
  if (!text) throw ContentError({file, 0}, "cannot be read");
  parsed->text = *text;
  parsed->lineStarts.push_back(0);
  for (std::size_t i = 0; i < parsed->text.size(); ++i)
    if (parsed->text[i] == '\n') parsed->lineStarts.push_back(i + 1);
  const pugi::xml_parse_result result = parsed->document.load_buffer(parsed->text.data(), parsed->text.size());
  if (!result) {
    const int line = static_cast<int>(std::upper_bound(parsed->lineStarts.begin(), parsed->lineStarts.end(),
                                                       static_cast<std::size_t>(result.offset)) -
                                      parsed->lineStarts.begin());
    throw ContentError({file, line}, result.description());
  }
  return *files_.emplace(file, std::move(parsed)).first->second;
}

void TemplateLibrary::loadStyles(std::string_view resourcePath) {
  const Parsed& parsed = parse(std::string(resourcePath) + ".xml");
  const pugi::xml_node root = parsed.document.document_element();
  if (std::string_view(root.name()) != "Styles") throw ContentError(parsed.placeOf(root), "a styles file is <Styles>");
  for (const pugi::xml_node& entry : root.children()) {
    if (entry.type() != pugi::node_element) continue;
    const std::string_view kind = entry.name();
    if (kind == "Style") {
      const std::string name = entry.attribute("name").value();
      if (name.empty()) throw ContentError(parsed.placeOf(entry), "a Style needs a name");
      auto& style = styles_[name];
      // A style loaded again under the same name replaces the old one whole; nothing is merged.
      style.clear();
      for (const pugi::xml_attribute& attribute : entry.attributes())
        if (std::string_view(attribute.name()) != "name") style[attribute.name()] = attribute.value();
    } else if (kind == "Define") {
      auto define = std::make_unique<Define>();
      const std::string tag = entry.attribute("tag").value();
      if (tag.empty()) throw ContentError(parsed.placeOf(entry), "a Define needs a tag");
      // Every attribute but `tag` declares a parameter, with its value as the default.
      for (const pugi::xml_attribute& attribute : entry.attributes())
        if (std::string_view(attribute.name()) != "tag") define->parameters[attribute.name()] = attribute.value();
      define->body = entry.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
      if (!define->body) throw ContentError(parsed.placeOf(entry), "Define has no element to make");
      define->source = &parsed;
      defines_[tag] = std::move(define);
    } else {
      throw ContentError(parsed.placeOf(entry), "a styles file holds Style and Define, not " + std::string(kind));
    }
  }
}

void TemplateLibrary::loadAllStyles() {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a missing folder gives an empty listing instead of an exception, and no
  // styles are loaded.
  for (const auto& entry : std::filesystem::directory_iterator(root() / "Styles", error))
    if (entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
  // Later files replace styles and tags of the same name, so a fixed order keeps the outcome the
  // same everywhere.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) loadStyles("Styles/" + name);
}

TemplateNode TemplateLibrary::expand(std::string_view resourcePath,
                                     const std::map<std::string, std::string>& parameters) {
  const Parsed& parsed = parse(std::string(resourcePath) + ".xml");
  pugi::xml_node root = parsed.document.document_element();
  Vars vars = parameters;
  if (std::string_view(root.name()) == "Define") {
    // try_emplace leaves the given parameters alone, so the defaults fill only the gaps.
    for (const pugi::xml_attribute& parameter : root.attributes())
      vars.try_emplace(parameter.name(), parameter.value());
    root = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!root) throw ContentError({parsed.file, 1}, "Define has no element to make");
  }
  std::vector<TemplateNode> made;
  Expander(*this).element(root, vars, parsed, nullptr, made, 0);
  // A root with repeat="2" or a failed `if` ends here, as it makes two objects or none.
  if (made.size() != 1) throw ContentError(parsed.placeOf(root), "a template makes exactly one root object");
  return std::move(made.front());
}

}  // namespace engine::resources
