/*
 * Notes where each line break lies once, so that a line is then found by binary search.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace baker {

// Turns offsets into a file into line numbers, for messages.
class XmlLines {
 public:
  explicit XmlLines(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') breaks_.push_back(static_cast<std::ptrdiff_t>(i));
  }
  int lineAt(std::ptrdiff_t offset) const {
    if (offset < 0) return 1;
    return 1 + static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) - breaks_.begin());
  }
  int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }

 private:
  std::vector<std::ptrdiff_t> breaks_;
};

}  // namespace baker
