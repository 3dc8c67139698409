/*
 * Turns a slash-separated path into an object and an object back into its path. findPath() settles
 * one name at a time, each search starting from the children of the object found before.
 */
#include "driver/object_path.h"

#include <deque>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace driver {
namespace {

bool usable(const engine::Object& object) { return object.alive() && object.activeInHierarchy(); }

// Breadth first, so that the shallowest match is met first.
engine::Object* shallowest(const std::vector<engine::Object*>& starts, std::string_view name) {
  std::deque<engine::Object*> queue(starts.begin(), starts.end());
  while (!queue.empty()) {
    engine::Object* object = queue.front();
    queue.pop_front();
    // Skipping an object here also keeps its children out of the queue, so nothing below an
    // inactive object is found.
    if (!usable(*object)) continue;
    if (object->name() == name) return object;
    for (engine::Object& child : object->children()) queue.push_back(&child);
  }
  return nullptr;
}

std::vector<engine::Object*> childrenOf(engine::Object& object) {
  std::vector<engine::Object*> found;
  for (engine::Object& child : object.children()) found.push_back(&child);
  return found;
}

}  // namespace

engine::Object* findPath(engine::World& world, std::string_view path) {
  if (path.empty()) return nullptr;
  engine::Object* found = nullptr;
  std::size_t start = 0;
  // With <= a trailing slash gets one more round: "a/" yields an empty name and so no object,
  // while "a" ends with start at 2, past its size of 1.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (name.empty()) return nullptr;
    found = shallowest(found ? childrenOf(*found) : world.roots(), name);
    if (!found) return nullptr;
    start = end + 1;
  }
  return found;
}

std::string pathOf(const engine::Object& object) {
  std::string path = object.name();
  for (const engine::Object* above = object.parent(); above; above = above->parent()) path = above->name() + "/" + path;
  return path;
}

}  // namespace driver
