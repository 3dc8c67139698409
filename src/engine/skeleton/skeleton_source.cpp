/*
 * Turns a skeleton's XML file and the files it is based on into one set of elements whose values
 * are still text. FileReader first reads the base that the root names, by calling itself, and then
 * a FileMerge lays the file's own elements over that result, so the file asked for has the last
 * word. Elements and attributes carry the file and line they came from, which fail puts in front
 * of its message. Merging collects variables but leaves each ${...} in the values as it stands;
 * expand puts them in.
 */
#include "engine/skeleton/skeleton_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <pugixml.hpp>
#include <set>

#include "engine/skeleton/skeleton_error.h"

namespace engine::skeleton::source {
namespace {

// A resource path names a file under the resources and nothing outside them.
bool safePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  // The bound includes the size so that a trailing slash still yields a last, empty part: for "a/"
  // the second turn starts at 2, finds nothing and refuses the path.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Line numbers from the byte offsets that the parser reports.
class Lines {
 public:
  explicit Lines(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') breaks_.push_back(i);
  }
  int at(std::ptrdiff_t offset) const {
    return 1 + static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) - breaks_.begin());
  }

 private:
  std::vector<std::ptrdiff_t> breaks_;
};

template <typename Items, typename Same>
auto findIn(Items& items, Same same) {
  return std::find_if(items.begin(), items.end(), same);
}

class FileReader {
 public:
  explicit FileReader(const std::filesystem::path& resources) : resources_(resources) {}

  Skeleton read(std::string_view path, const Where* from) {
    const std::string file = std::string(path) + ".xml";
    const Where whole{file, 0};
    if (!safePath(path)) fail(from ? *from : whole, fmt::format("\"{}\" is no resource path", path));
    // A file stays in chain_ until its bases and its own elements are merged. If a is based on b
    // and b on a, the second a.xml is found here; otherwise the recursion would not end.
    if (std::find(chain_.begin(), chain_.end(), file) != chain_.end())
      fail(from ? *from : whole, fmt::format("\"{}\" is based on itself", path));

    std::ifstream stream(resources_ / file, std::ios::binary);
    if (!stream) fail(from ? *from : whole, fmt::format("no skeleton \"{}\"", path));
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    const Lines lines(text);

    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) fail({file, lines.at(parsed.offset)}, parsed.description());
    const pugi::xml_node root = document.document_element();
    const auto where = [&](const pugi::xml_node& node) { return Where{file, lines.at(node.offset_debug())}; };
    if (std::string_view(root.name()) != "Skeleton") fail(where(root), "a skeleton file holds one <Skeleton>");

    chain_.push_back(file);
    Skeleton skeleton;
    // The base has to be complete before this file is laid over it. An empty base still counts as
    // given and is refused as a path.
    if (const pugi::xml_attribute base = root.attribute("base")) {
      const Where at = where(root);
      skeleton = read(base.value(), &at);
    }
    FileMerge merge{skeleton, where, {}};
    merge.header(root);
    for (const pugi::xml_node& child : root.children()) {
      if (child.type() != pugi::node_element) continue;
      merge.child(child);
    }
    chain_.pop_back();
    return skeleton;
  }

 private:
  static Element element(const pugi::xml_node& node, const Where& where) {
    // Attributes take the line of their element, even when they are written on a later one.
    Element result{node.name(), where, {}};
    for (const pugi::xml_attribute& attribute : node.attributes())
      result.attributes.push_back({attribute.name(), attribute.value(), where});
    return result;
  }

  // The reference points into the element, so it must not be used once that attribute is erased or
  // overwritten.
  static const std::string& required(const Element& element, std::string_view name) {
    const Attribute* attribute = element.find(name);
    if (attribute == nullptr) fail(element.where, fmt::format("<{}> needs {}=\"...\"", element.tag, name));
    return attribute->value;
  }

  // Lays one file over what its bases said.
  struct FileMerge {
    Skeleton& skeleton;
    std::function<Where(const pugi::xml_node&)> where;
    std::set<std::string> seen;  // each thing is given once per file

    void header(const pugi::xml_node& root) {
      for (const pugi::xml_attribute& attribute : root.attributes()) {
        const std::string name = attribute.name();
        const Attribute value{name, attribute.value(), where(root)};
        if (name == "base") continue;
        if (name == "sprites") {
          skeleton.sprites = value;
          continue;
        }
        // Any other root attribute is a variable. One that a base already set is replaced along
        // with its place, so faults point to the newer file.
        const auto old = findIn(skeleton.variables, [&](const Attribute& v) { return v.name == name; });
        if (old == skeleton.variables.end())
          skeleton.variables.push_back(value);
        else
          *old = value;
      }
    }

    void child(const pugi::xml_node& node) {
      Element given = element(node, where(node));
      const std::string_view tag = given.tag;
      if (tag == "Bone")
        bone(std::move(given));
      else if (tag == "Slot")
        slot(std::move(given));
      else if (tag == "Attachment")
        attachment(std::move(given));
      else if (tag == "Animation")
        animation(node, std::move(given));
      else
        fail(given.where, fmt::format("<{}> is not part of a skeleton", tag));
    }

    // The tag is part of the key, so a bone and a slot may share a name. Attachments pass
    // "slot/name", which lets several slots use the same attachment name.
    void once(const Element& given, const std::string& key) {
      if (!seen.insert(given.tag + ' ' + key).second)
        fail(given.where, fmt::format("<{} name=\"{}\"> is given twice", given.tag, key));
    }

    // Attributes not given keep the base's value: x="1" y="2" under y="5" becomes x="1" y="5".
    static void overlay(Element& old, const Element& given) {
      for (const Attribute& attribute : given.attributes) old.set(attribute);
    }

    // A bone known from a base keeps its place in the list; a new one goes to the end.
    void bone(Element given) {
      const std::string& name = required(given, "name");
      once(given, name);
      const auto old = findIn(skeleton.bones, [&](const Element& b) { return named(b, name); });
      if (old == skeleton.bones.end())
        skeleton.bones.push_back(std::move(given));
      else
        overlay(*old, given);
    }

    // Only for elements that have passed required for "name"; find would give null for others.
    static bool named(const Element& element, std::string_view name) { return element.find("name")->value == name; }

    void slot(Element given) {
      // A copy, because erasing "before" below shifts the attributes that a reference would point
      // into.
      const std::string name = required(given, "name");
      once(given, name);
      // "before" says where to put the slot and is taken out, so it is not stored among the slot's
      // attributes.
      std::optional<Attribute> before;
      const auto beforeAt = findIn(given.attributes, [](const Attribute& a) { return a.name == "before"; });
      if (beforeAt != given.attributes.end()) {
        before = *beforeAt;
        given.attributes.erase(beforeAt);
      }
      auto& slots = skeleton.slots;
      auto old = findIn(slots, [&](const Element& s) { return named(s, name); });
      if (old != slots.end()) {
        overlay(*old, given);
        // Without "before" the slot changes where it stands in the list, not moving to the end as
        // a new one does.
        if (!before) return;
        // Taken out before the new place is sought, since erasing would spoil that iterator. With
        // slots a, b, c, a c given before="a" leaves a, b and then makes c, a, b. A slot put
        // before itself is therefore unknown.
        given = std::move(*old);
        slots.erase(old);
      }
      auto place = slots.end();
      if (before) {
        place = findIn(slots, [&](const Element& s) { return named(s, before->value); });
        if (place == slots.end()) fail(before->where, fmt::format("unknown slot \"{}\"", before->value));
      }
      slots.insert(place, std::move(given));
    }

    // Unlike a bone or slot, an attachment given again replaces the base's whole, so attributes
    // left out are lost.
    void attachment(Element given) {
      const std::string& slotName = required(given, "slot");
      const std::string& name = required(given, "name");
      once(given, slotName + '/' + name);
      const auto old = findIn(skeleton.attachments, [&](const Element& a) {
        return a.find("slot")->value == slotName && a.find("name")->value == name;
      });
      if (old == skeleton.attachments.end())
        skeleton.attachments.push_back(std::move(given));
      else
        *old = std::move(given);
    }

    void animation(const pugi::xml_node& node, Element head) {
      const std::string& name = required(head, "name");
      once(head, name);
      Animation result{std::move(head), {}, {}};
      // Each bone or slot may appear once in an animation, while events may repeat and keep their
      // file order.
      std::set<std::string> targets;
      for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        Element given = element(child, where(child));
        if (given.tag == "Event") {
          result.events.push_back(std::move(given));
          continue;
        }
        if (given.tag != "Bone" && given.tag != "Slot")
          fail(given.where, fmt::format("<{}> is not part of an animation", given.tag));
        if (!targets.insert(given.tag + ' ' + required(given, "name")).second)
          fail(given.where, fmt::format("<{} name=\"{}\"> is given twice", given.tag, given.find("name")->value));
        result.targets.push_back(std::move(given));
      }
      auto& animations = skeleton.animations;
      const auto old =
          findIn(animations, [&](const Animation& a) { return named(a.head, result.head.find("name")->value); });
      if (old == animations.end())
        animations.push_back(std::move(result));
      else
        *old = std::move(result);
    }
  };

  std::filesystem::path resources_;
  std::vector<std::string> chain_;  // the files being read, to refuse a base that loops
};

}  // namespace

// Throws on both paths, and callers count on it: they use the pointer or iterator they checked
// without testing it again.
void fail(const Where& where, std::string_view message) {
  if (where.line > 0) throw SkeletonError(fmt::format("{}:{}: {}", where.file, where.line, message));
  throw SkeletonError(fmt::format("{}: {}", where.file, message));
}

// The pointer leads into the attributes, so adding or erasing one can leave it dangling.
const Attribute* Element::find(std::string_view name) const {
  const auto found =
      std::find_if(attributes.begin(), attributes.end(), [&](const Attribute& a) { return a.name == name; });
  return found == attributes.end() ? nullptr : &*found;
}

void Element::set(const Attribute& attribute) {
  const auto found =
      std::find_if(attributes.begin(), attributes.end(), [&](const Attribute& a) { return a.name == attribute.name; });
  if (found == attributes.end())
    attributes.push_back(attribute);
  else
    *found = attribute;
}

// A new reader for each call starts with an empty chain_, whatever an earlier read that threw had
// left in its own.
Skeleton read(const std::filesystem::path& resources, std::string_view path) {
  return FileReader(resources).read(path, nullptr);
}

// Copies the text up to each ${, then the variable's value, and goes on after the brace. For
// "a${w}b" with w as 5, open is 1 and close is 4, the name is the one letter at 3, and the result
// is "a5b".
std::string expand(const Attribute& attribute, const std::vector<Attribute>& variables) {
  const std::string& text = attribute.value;
  std::string result;
  std::size_t at = 0;
  while (true) {
    const std::size_t open = text.find("${", at);
    result.append(text, at, open == std::string::npos ? std::string::npos : open - at);
    if (open == std::string::npos) return result;
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) fail(attribute.where, fmt::format("\"{}\" does not close its ${{", text));
    const std::string_view name = std::string_view(text).substr(open + 2, close - open - 2);
    const auto variable =
        std::find_if(variables.begin(), variables.end(), [&](const Attribute& v) { return v.name == name; });
    if (variable == variables.end()) fail(attribute.where, fmt::format("unknown variable ${{{}}}", name));
    // The value goes in as it is and is not searched again, so a ${ inside a variable stays plain
    // text.
    result += variable->value;
    at = close + 1;
  }
}

}  // namespace engine::skeleton::source
