#include "engine/widgets/glyph_warmup.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/resources/template.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"

namespace engine::widgets {
namespace {

// What decides which glyphs a text takes: its size, weight, outline and the box it may shrink to fit.
std::string identity(const text::LabelStyle& style, std::string_view text) {
  return fmt::format("{} {} {} {} {} {} {} {} {} {}", style.fontSize, style.bold, static_cast<int>(style.script),
                     static_cast<int>(style.overflow), style.box.x, style.box.y, style.wrap, style.lineSpacing,
                     style.outline, text);
}

bool isLabel(const resources::TemplateNode& node) {
  if (node.tag == "Label") return true;
  const std::string* more = node.attribute("component");
  if (!more) return false;
  for (std::size_t start = 0; start < more->size();) {
    const std::size_t end = std::min(more->find(' ', start), more->size());
    if (std::string_view(*more).substr(start, end - start) == "Label") return true;
    start = end + 1;
  }
  return false;
}

// The label a node would make, set up by its attributes as the template maker sets one (its own fields, plain or
// as `Label.field`), standing on its own: no object is made.
void setUp(Label& label, const resources::TemplateNode& node) {
  const ComponentClassInfo& info = componentClassOf<Label>();
  for (const auto& [name, value] : node.attributes) {
    std::string_view field = name;
    if (const std::size_t dot = field.find('.'); dot != std::string_view::npos) {
      if (field.substr(0, dot) != "Label") continue;
      field = field.substr(dot + 1);
    }
    const FieldInfo* found = info.field(field);
    if (!found || found->isReference()) continue;
    try {
      found->fromText(label, value);
    } catch (const std::invalid_argument&) {
      // The template maker reports it when the label is made; a warm-up only leaves it out.
    }
  }
}

bool hasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The style a label node lays its text out in, in its box, and the template's own text of it.
std::pair<text::LabelStyle, std::string> styleOf(const resources::TemplateNode& node, text::Script script) {
  Label label;
  setUp(label, node);
  text::LabelStyle style = label.style();
  style.script = script;
  style.box = label.size;
  return {style, label.text()};
}

// The node at a path of child names from `root`, as an object finds its children; none when a step is missing.
const resources::TemplateNode* nodeAt(const resources::TemplateNode& root, std::string_view path) {
  const resources::TemplateNode* at = &root;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name == ".") continue;
    const auto found = std::find_if(at->children.begin(), at->children.end(), [name](const auto& child) {
      const std::string* own = child.attribute("name");
      return own && *own == name;
    });
    at = found == at->children.end() ? nullptr : &*found;
  }
  return at;
}

void collect(const resources::TemplateNode& node, text::Script script, const Translate& translate,
             GlyphWarmup& warmup) {
  if (isLabel(node)) {
    auto [style, text] = styleOf(node, script);
    if (!text.empty()) warmup.add(style, translate ? translate(text) : text);
    if (text.empty() || hasDigit(text)) warmup.addNumberSigns(style);
  }
  for (const resources::TemplateNode& child : node.children) collect(child, script, translate, warmup);
}

// The glyphs of the signs as a label of this style shows a number that fits its width: at the size, and with the
// ring, that one digit takes in the label's box, smaller than the label's own where the line is taller than the box.
std::vector<text::GlyphKey> numberKeys(text::GlyphCache& glyphs, const text::LabelStyle& style) {
  text::LabelText digit(glyphs);
  digit.setStyle(style);
  digit.setText("0");
  const std::vector<text::GlyphKey> shown = digit.glyphKeys();
  std::vector<text::GlyphKey> keys;
  for (const char sign : GlyphWarmup::kNumberSigns)
    for (text::GlyphKey key : shown) {
      key.code = static_cast<char32_t>(sign);
      keys.push_back(key);
    }
  return keys;
}

}  // namespace

void GlyphWarmup::add(const text::LabelStyle& style, std::string text) {
  if (text.empty() || !queued_.insert(identity(style, text)).second) return;
  texts_.push_back({style, std::move(text)});
}

void GlyphWarmup::addTemplate(resources::TemplateLibrary& library, std::string path, std::string_view language,
                              text::Script script, Translate translate) {
  if (!templatesQueued_.insert(fmt::format("{}\n{}", path, language)).second) return;
  templates_.push_back({&library, std::move(path), script, std::move(translate)});
}

void GlyphWarmup::addNumberSigns(const text::LabelStyle& style) {
  const std::string signs(kNumberSigns);
  if (!queued_.insert(identity(style, signs) + " numbers").second) return;
  texts_.push_back({style, signs, true});
}

void GlyphWarmup::addLabelTexts(resources::TemplateLibrary& library, std::string path, text::Script script,
                                std::vector<LabelTexts> labels) {
  if (labels.empty()) return;
  templates_.push_back({&library, std::move(path), script, {}, false, std::move(labels)});
}

void GlyphWarmup::expand(const Template& queued) {
  try {
    const resources::TemplateNode root = queued.library->expand(queued.path);
    if (queued.whole) return addTree(root, queued.script, queued.translate);
    const std::size_t first = std::max(texts_.size(), nextText_);
    for (const LabelTexts& label : queued.labels) {
      const resources::TemplateNode* node = nodeAt(root, label.label);
      if (!node || !isLabel(*node)) continue;
      const text::LabelStyle style = styleOf(*node, queued.script).first;
      for (const std::string& text : label.texts) add(style, text);
    }
    sortBySize(first);
  } catch (const resources::ContentError&) {
    // A broken template is reported where it is made; there is nothing to warm from it.
  }
}

void GlyphWarmup::sortBySize(std::size_t first) {
  // By size and outline, so that the font's handles change size seldom as they are drawn.
  std::stable_sort(texts_.begin() + static_cast<std::ptrdiff_t>(first), texts_.end(),
                   [](const Queued& a, const Queued& b) {
                     return std::pair(a.style.fontSize, a.style.outline) < std::pair(b.style.fontSize, b.style.outline);
                   });
}

void GlyphWarmup::addTree(const resources::TemplateNode& root, text::Script script, const Translate& translate) {
  const std::size_t first = std::max(texts_.size(), nextText_);
  collect(root, script, translate, *this);
  sortBySize(first);
}

void GlyphWarmup::warm(text::GlyphCache& glyphs, double seconds) {
  using Clock = std::chrono::steady_clock;
  if (warmed_ != &glyphs || generation_ != glyphs.generation()) {
    // Another cache, or this one emptied: everything queued is drawn anew.
    warmed_ = &glyphs;
    generation_ = glyphs.generation();
    nextText_ = 0;
    keys_.clear();
    nextKey_ = 0;
  }
  const Clock::time_point until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  do {
    if (nextKey_ == keys_.size() && nextText_ == texts_.size()) {
      if (templates_.empty()) return;
      const Template next = std::move(templates_.front());
      templates_.erase(templates_.begin());
      expand(next);
      continue;
    }
    if (nextKey_ == keys_.size()) {
      const Queued& next = texts_[nextText_];
      if (next.numbers) {
        keys_ = numberKeys(glyphs, next.style);
      } else {
        text::LabelText laid(glyphs);
        laid.setStyle(next.style);
        laid.setText(next.text);
        keys_ = laid.glyphKeys();
      }
      ++nextText_;
      nextKey_ = 0;
      continue;
    }
    glyphs.glyph(keys_[nextKey_++]);
  } while (Clock::now() < until);
}

GlyphWarmup& glyphWarmupOf(World& world) {
  if (GlyphWarmup* warmup = world.system<GlyphWarmup>()) return *warmup;
  return world.attach(std::make_unique<GlyphWarmup>());
}

}  // namespace engine::widgets
