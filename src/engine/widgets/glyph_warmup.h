#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/label_text.h"

namespace engine {
class World;
namespace resources {
struct TemplateNode;
class TemplateLibrary;
}  // namespace resources
}  // namespace engine

namespace engine::widgets {

// What a text shows as before it is shown: the language's text of a template's own (a Korean source).
using Translate = std::function<std::string(std::string_view korean)>;

// The texts a screen writes into one label of a template as it runs, by the label's path from the template's root
// ("Child/panel/title", each step a child's name).
struct LabelTexts {
  std::string label;
  std::vector<std::string> texts;
};

// Draws glyphs into the cache before a screen needs them, a little a frame, so that the first opening of a screen
// full of text does not stop to rasterise it. It lays the queued texts out as their labels will (the same box,
// shrinking and outline) and asks the cache for each glyph, making no objects and drawing nothing. A change of pixel
// density empties the cache; what was queued is then drawn again.
class GlyphWarmup {
 public:
  // The characters numbers are written with, warmed for every label whose text is filled in as the screen runs.
  static constexpr std::string_view kNumberSigns = "0123456789.,%+-/:";

  // Queues the glyphs of a text as a label of this style shows it; the same text and style once.
  void add(const text::LabelStyle& style, std::string text);
  // Queues the digits and signs of numbers (`kNumberSigns`) at the size a label of this style shows a number in its
  // box: shrunk, where even one digit's line is taller than the box.
  void addNumberSigns(const text::LabelStyle& style);
  // Queues every label of a template ("Prefabs/..."), expanded when the warm-up comes to it: its text through
  // `translate`, and the digits and signs of numbers for a label that the screen fills in (one without text, or
  // with a number in it), as `addNumberSigns`. Labels take `script`, as those the game shows do. A template queued
  // before in the same language is left alone.
  void addTemplate(resources::TemplateLibrary& library, std::string path, std::string_view language,
                   text::Script script, Translate translate);
  // The same for a tree already expanded.
  void addTree(const resources::TemplateNode& root, text::Script script, const Translate& translate);
  // Queues texts that no template holds, each as the label at its path in the template ("Prefabs/...") shows it:
  // its style and the box it shrinks to fit. The template is expanded when the warm-up comes to it; a path that
  // names no label warms nothing.
  void addLabelTexts(resources::TemplateLibrary& library, std::string path, text::Script script,
                     std::vector<LabelTexts> labels);

  // Expands, lays out and draws what is queued until `seconds` have passed, one step at least if any is left.
  void warm(text::GlyphCache& glyphs, double seconds);
  bool done() const { return templates_.empty() && nextText_ == texts_.size() && nextKey_ == keys_.size(); }
  std::size_t textCount() const { return texts_.size(); }

 private:
  struct Queued {
    text::LabelStyle style;
    std::string text;
    bool numbers = false;  // the signs, at the size and with the ring that one digit takes in the style's box
  };
  struct Template {
    resources::TemplateLibrary* library;
    std::string path;
    text::Script script;
    Translate translate;
    bool whole = true;               // every label of it, or only those of `labels`
    std::vector<LabelTexts> labels;  // texts filled in
  };
  void expand(const Template& queued);
  void sortBySize(std::size_t first);  // the texts from `first` on

  std::vector<Template> templates_;  // still to expand, first first
  std::set<std::string> templatesQueued_;
  std::vector<Queued> texts_;
  std::set<std::string> queued_;  // what `add` has taken, so that a text shared by many rows is laid out once
  std::size_t nextText_ = 0;
  std::vector<text::GlyphKey> keys_;  // of the text laid out last
  std::size_t nextKey_ = 0;
  const text::GlyphCache* warmed_ = nullptr;
  std::uint64_t generation_ = 0;
};

// The world's warm-up, which the game runs once a frame after the frame is handed over.
GlyphWarmup& glyphWarmupOf(World& world);

}  // namespace engine::widgets
