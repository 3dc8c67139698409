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

void collect(const resources::TemplateNode& node, text::Script script, const Translate& translate,
             GlyphWarmup& warmup) {
  if (isLabel(node)) {
    Label label;
    setUp(label, node);
    text::LabelStyle style = label.style();
    style.script = script;
    style.box = label.size;
    if (!label.text().empty()) warmup.add(style, translate ? translate(label.text()) : label.text());
    if (label.text().empty() || hasDigit(label.text())) {
      // A number filled in shows at the label's own size where it fits; laid out freely, the signs keep that size.
      style.overflow = text::Overflow::ResizeFreely;
      style.box = {0, 0};
      warmup.add(style, std::string(GlyphWarmup::kNumberSigns));
    }
  }
  for (const resources::TemplateNode& child : node.children) collect(child, script, translate, warmup);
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

void GlyphWarmup::addTree(const resources::TemplateNode& root, text::Script script, const Translate& translate) {
  const std::size_t first = std::max(texts_.size(), nextText_);
  collect(root, script, translate, *this);
  // By size and outline, so that the font's handles change size seldom as they are drawn.
  std::stable_sort(texts_.begin() + static_cast<std::ptrdiff_t>(first), texts_.end(),
                   [](const Queued& a, const Queued& b) {
                     return std::pair(a.style.fontSize, a.style.outline) < std::pair(b.style.fontSize, b.style.outline);
                   });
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
      try {
        addTree(next.library->expand(next.path), next.script, next.translate);
      } catch (const resources::ContentError&) {
        // A broken template is reported where it is made; there is nothing to warm from it.
      }
      continue;
    }
    if (nextKey_ == keys_.size()) {
      text::LabelText laid(glyphs);
      laid.setStyle(texts_[nextText_].style);
      laid.setText(texts_[nextText_].text);
      ++nextText_;
      keys_ = laid.glyphKeys();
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
