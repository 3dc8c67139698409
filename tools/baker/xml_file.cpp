/*
 * Reads a whole XML file into memory and parses it, keeping the text so that pugixml's byte
 * offsets can be turned into line numbers for errors.
 */
#include "baker/xml_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "baker/bake_error.h"

namespace baker {

XmlFile::XmlFile(std::filesystem::path file) : file_(std::move(file)) {
  std::ifstream in(file_, std::ios::binary);
  if (!in) throw BakeError(file_, 0, "cannot be read");
  std::ostringstream content;
  content << in.rdbuf();
  text_ = content.str();
  const pugi::xml_parse_result parsed = document_.load_buffer(text_.data(), text_.size());
  if (!parsed)
    throw BakeError(file_, lineAt(parsed.offset), std::string("is not well-formed XML: ") + parsed.description());
}

int XmlFile::lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }

void XmlFile::fail(const pugi::xml_node& node, const std::string& message) const {
  throw BakeError(file_, lineOf(node), message);
}

// Counts the line breaks before the offset, from the start of the text on each call. A negative
// offset, pugixml's sign for an unknown position, gives 0, and one past the end counts as the end.
int XmlFile::lineAt(std::ptrdiff_t offset) const {
  if (offset < 0) return 0;
  const auto end = text_.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text_.size()));
  return 1 + static_cast<int>(std::count(text_.begin(), end, '\n'));
}

}  // namespace baker
