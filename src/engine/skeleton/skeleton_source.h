#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What skeleton files say, merged along their bases but not yet understood. Every value keeps the file and line
// that gave it, so that a fault found later still names its place.
namespace engine::skeleton::source {

struct Where {
  std::string file;
  int line = 0;
};

[[noreturn]] void fail(const Where& where, std::string_view message);

struct Attribute {
  std::string name;
  std::string value;
  Where where;
};

struct Element {
  std::string tag;
  Where where;
  std::vector<Attribute> attributes;

  const Attribute* find(std::string_view name) const;
  // Replaces the attribute of the same name, or adds it.
  void set(const Attribute& attribute);
};

struct Animation {
  Element head;
  std::vector<Element> targets;  // <Bone> and <Slot>, each holding curves
  std::vector<Element> events;
};

struct Skeleton {
  std::vector<Attribute> variables;
  std::optional<Attribute> sprites;
  std::vector<Element> bones;
  std::vector<Element> slots;  // in drawing order
  std::vector<Element> attachments;
  std::vector<Animation> animations;
};

// Reads "Skeletons/crab" (resources/Skeletons/crab.xml) and the rigs it is based on.
Skeleton read(const std::filesystem::path& resources, std::string_view path);

// The value with every ${name} replaced by that variable.
std::string expand(const Attribute& attribute, const std::vector<Attribute>& variables);

}  // namespace engine::skeleton::source
