#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class World;

// The root objects of a scene. A scene is live once it is shown: only then are its objects active in the
// hierarchy, so a scene being built (or loaded in the background) wakes nothing until it is shown.
class Scene {
 public:
  Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  bool live() const { return live_; }

  Object& createRoot(std::string name);
  Object& addRoot(std::unique_ptr<Object> root);
  std::size_t rootCount() const { return roots_.size(); }
  Object& root(std::size_t index) const { return *roots_[index]; }

  Object* findRoot(std::string_view name) const;
  // "root/child/...": a root by name, then direct children.
  Object* find(std::string_view path) const;
  // Any object by name, the shallowest first.
  Object* findDeep(std::string_view name) const;

 private:
  friend class Object;
  friend class World;

  void setLive(bool live);
  std::unique_ptr<Object> release(Object& root);
  void clear(std::vector<std::unique_ptr<Object>>& graveyard);  // disables, runs destroy hooks, empties

  World* world_;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
  bool live_ = false;
};

}  // namespace engine
