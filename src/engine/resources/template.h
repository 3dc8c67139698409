#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/content_error.h"

namespace engine::resources {

// One element of a template after styles, defined tags, includes, repeats and conditions are applied:
// an object to make, with the attributes that set it up.
struct TemplateNode {
  std::string tag;                                              // "Object" or a component class
  std::vector<std::pair<std::string, std::string>> attributes;  // in order; a name occurs once
  std::vector<TemplateNode> children;
  SourcePlace place;

  const std::string* attribute(std::string_view name) const;
  void setAttribute(std::string_view name, std::string value);
};

// Reads templates and scenes, with the shared styles and defined tags of resources/Styles/.
class TemplateLibrary {
 public:
  // Finds the text of a resource path with its extension ("Styles/kit.xml"); nothing when absent.
  using Reader = std::function<std::optional<std::string>(const std::string& file)>;

  explicit TemplateLibrary(Reader reader);
  TemplateLibrary();  // reads from the content folder
  ~TemplateLibrary();

  // Adds the <Style> and <Define> entries of a styles file; a later entry of the same name replaces an earlier.
  void loadStyles(std::string_view resourcePath);
  // Loads every file of resources/Styles/, in name order.
  void loadAllStyles();

  // The expanded tree of a template or scene file ("Prefabs/Player"). Throws ContentError.
  TemplateNode expand(std::string_view resourcePath, const std::map<std::string, std::string>& parameters = {});

 private:
  struct Parsed;
  struct Define;
  class Expander;
  const Parsed& parse(const std::string& file);

  Reader reader_;
  std::map<std::string, std::unique_ptr<Parsed>, std::less<>> files_;
  std::map<std::string, std::map<std::string, std::string>, std::less<>> styles_;
  std::map<std::string, std::unique_ptr<Define>, std::less<>> defines_;
};

}  // namespace engine::resources
