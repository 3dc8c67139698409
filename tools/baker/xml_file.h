#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <string>

namespace baker {

// An XML file kept with its text, so that every node can be named by its line.
class XmlFile {
 public:
  // Throws BakeError when the file cannot be read or is no well-formed XML.
  explicit XmlFile(std::filesystem::path file);

  const std::filesystem::path& file() const { return file_; }
  pugi::xml_document& document() { return document_; }
  int lineOf(const pugi::xml_node& node) const;
  // A fault at that node.
  [[noreturn]] void fail(const pugi::xml_node& node, const std::string& message) const;

 private:
  int lineAt(std::ptrdiff_t offset) const;

  std::filesystem::path file_;
  std::string text_;
  pugi::xml_document document_;
};

}  // namespace baker
