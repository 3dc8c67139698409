#pragma once

#include <string>
#include <string_view>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace driver {

// "a/b/c": object names, each an active descendant (at any depth) of the one before, the first among all roots;
// of several matches the shallowest counts, and of those the first in order. None when there is no such object.
engine::Object* findPath(engine::World& world, std::string_view path);

// The object's full path from its root, as failures name it.
std::string pathOf(const engine::Object& object);

}  // namespace driver
