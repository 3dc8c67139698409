#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/widgets/glyph_warmup.h"

namespace quelbrine::screens {

// The texts one template's labels take as a screen fills them in ("Prefabs/..."), for the glyph warm-up.
struct TemplateTexts {
  std::string path;
  std::vector<engine::widgets::LabelTexts> labels;
};

// Where a row shows each of its texts: the label's path in the row, and the member of the row's texts it shows.
template <typename Texts, std::size_t N>
using RowLabels = std::array<std::pair<std::string_view, std::string Texts::*>, N>;

// The texts of many rows, gathered label by label.
template <typename Texts, std::size_t N>
std::vector<engine::widgets::LabelTexts> textsByLabel(const RowLabels<Texts, N>& labels, std::vector<Texts>& rows) {
  std::vector<engine::widgets::LabelTexts> gathered;
  for (const auto& [path, text] : labels) {
    engine::widgets::LabelTexts& label = gathered.emplace_back(engine::widgets::LabelTexts{std::string(path), {}});
    for (Texts& row : rows) label.texts.push_back(std::move(row.*text));
  }
  return gathered;
}

// What each screen writes as it opens now, by the records of the core, made by the same functions that fill it in:
// the hero screen's rows and the current hero's panel and stats; the gear screen's first tab; every treasure row.
std::vector<TemplateTexts> heroScreenTexts();
std::vector<TemplateTexts> gearScreenTexts();
std::vector<TemplateTexts> treasureScreenTexts();

}  // namespace quelbrine::screens
