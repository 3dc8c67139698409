/*
 * Maps class names to their descriptions, filled by registerComponent and searched by name.
 */
#include "engine/scene/component_class.h"

namespace engine {

// Built on first call, so registrations made during static initialisation work in whichever order
// the .cpp files run.
ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::add(const ComponentClassInfo& info) {
  // The map keeps only a pointer, so info must outlive it. Adding the same info again is harmless.
  const auto [at, added] = classes_.emplace(info.name, &info);
  if (!added && at->second != &info) throw std::logic_error("two component classes are named " + info.name);
}

const ComponentClassInfo* ComponentRegistry::find(std::string_view name) const {
  const auto found = classes_.find(name);
  return found == classes_.end() ? nullptr : found->second;
}

const ComponentClassInfo& ComponentRegistry::get(std::string_view name) const {
  const ComponentClassInfo* info = find(name);
  if (!info) throw std::invalid_argument("unknown component \"" + std::string(name) + "\"");
  if (!info->make) throw std::invalid_argument("component " + info->name + " cannot be made on its own");
  return *info;
}

}  // namespace engine
