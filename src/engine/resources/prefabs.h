#pragma once

#include <memory>
#include <string_view>

#include "engine/resources/template.h"

namespace engine {

class Object;
class Scene;
class World;

// Makes objects from templates ("Prefabs/...") and fills scenes from scene files ("Scenes/...").
//
// An element becomes an object named by its `name`, else by the field it is bound to, else by its tag. Its tag
// (unless "Object") and its `component` list are its components. `x`, `y`, `scale`, `scaleX`, `scaleY`,
// `rotation` and `active` place it; every other attribute sets that field on each of its components that has
// it (`Class.field` on one of them). A reference field's text is a path searched from the object outwards
// ("." is the object itself); `field="name"` binds the object to that field of the nearest enclosing
// component that has it. Any mistake is a resources::ContentError that names the file and line.
class Prefabs {
 public:
  Prefabs(World& world, resources::TemplateLibrary& library) : world_(world), library_(library) {}

  // A new tree, standing on its own until it is adopted or added to a scene; its components wake then.
  std::unique_ptr<Object> instantiate(std::string_view resourcePath);
  std::unique_ptr<Object> make(const resources::TemplateNode& node);

  // Reads ahead the pages that a template's figures and sprites draw from (Texture::want), making nothing: what
  // the game will make of it soon then finds its pictures in when it first shows.
  void readAhead(std::string_view resourcePath);

  // A scene file is <Scene> whose children are the scene's root objects.
  void fill(Scene& scene, std::string_view resourcePath);

  resources::TemplateLibrary& library() { return library_; }

 private:
  World& world_;
  resources::TemplateLibrary& library_;
};

// The template maker a running game gives its world, for components that make objects while they play (a
// popup, a projectile, a unit). None in a world that was given none.
struct WorldPrefabs {
  Prefabs* prefabs = nullptr;
};
Prefabs* prefabsOf(const World& world);

}  // namespace engine
