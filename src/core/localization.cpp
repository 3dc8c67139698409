/*
 * Turns Korean source text into one chosen language. load fills a map from the XML elements that
 * carry that language's attribute, and getString reads it, falling back to the Korean text. Both
 * shorten the text with keyOf, so stored and looked-up keys match.
 */
#include "core/localization.h"

#include <spdlog/spdlog.h>

#include <pugixml.hpp>

namespace quelbrine {

std::string_view Localization::keyOf(std::string_view korean) {
  std::size_t units = 0, at = 0;
  while (at < korean.size() && units < maxlanguageLength) {
    const auto lead = static_cast<unsigned char>(korean[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    units += length == 4 ? 2 : 1;  // beyond the basic plane a character takes two units
    // A two-unit character that would pass the limit is left out whole: after 99 ASCII characters
    // an emoji would make 101 units, so the key ends at 99 bytes.
    if (units > maxlanguageLength) break;
    at = std::min(at + length, korean.size());
  }
  return korean.substr(0, at);
}

bool Localization::load(std::string_view languageName, const std::string& tableText) {
  translations_.clear();
  if (languageName.empty() || languageName == "Korean") return true;
  pugi::xml_document document;
  if (!document.load_buffer(tableText.data(), tableText.size())) return false;
  const std::string attributeName(languageName);
  for (const pugi::xpath_node& found : document.select_nodes(("//*[@" + attributeName + "]").c_str())) {
    const pugi::xml_node entry = found.node();
    const pugi::xml_attribute korean = entry.attribute("Korean");
    if (!korean) {
      spdlog::debug("throw");
      return false;
    }
    const std::string key(keyOf(korean.value()));
    // emplace keeps the earlier translation when two texts share a key; the later one is just
    // logged.
    if (!translations_.emplace(key, entry.attribute(attributeName.c_str()).value()).second)
      spdlog::debug("duplicate translation entry: {}", korean.value());
  }
  return true;
}

std::string Localization::getString(std::string_view korean) const {
  if (korean.empty() || translations_.empty()) return std::string(korean);
  const auto found = translations_.find(std::string(keyOf(korean)));
  return found == translations_.end() ? std::string(korean) : found->second;
}

}  // namespace quelbrine
