/*
 * Turns expanded templates into live objects. The library expands a file into a TemplateNode tree,
 * and a Builder works through it in two passes: first the objects with their components and plain
 * fields, then the references between them. A scene file's root attributes are handled before its
 * objects are made, so that sounds, skeletons and pages are asked for early. Where a number, field
 * or component is refused with std::invalid_argument, the error is thrown again as a ContentError
 * with the element's place.
 */
#include "engine/resources/prefabs.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/audio/mixer.h"
#include "engine/render/texture.h"
#include "engine/resources/paths.h"
#include "engine/scene/component_class.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_library.h"
#include "engine/widgets/sprite.h"

namespace engine {
namespace {

using resources::ContentError;
using resources::TemplateNode;

// The attributes that nameOf and place use up. A component's own field of such a name cannot be
// set by the bare name, but `Class.x` still reaches it, as the whole attribute name is looked up
// here.
const std::set<std::string_view> kPlacement = {"name", "x", "y", "scale", "scaleX", "scaleY", "rotation", "active"};

// A reference field waiting for the whole tree, since a path may name an object made after it.
struct Reference {
  Component* component;
  const FieldInfo* field;
  Object* from;
  std::string path;
  resources::SourcePlace place;
};

class Builder {
 public:
  explicit Builder(World& world) : world_(world) {}

  // Roots made together can refer to each other by paths that start with a root's name.
  std::vector<std::unique_ptr<Object>> build(const std::vector<const TemplateNode*>& nodes) {
    std::vector<std::unique_ptr<Object>> roots;
    for (const TemplateNode* node : nodes) {
      roots.push_back(world_.make(nameOf(*node, nullptr)));
      fill(*roots.back(), *node);
    }
    // Listed before the references are resolved, because search falls back on the roots by name.
    for (const auto& root : roots) roots_.push_back(root.get());
    resolveReferences();
    return roots;
  }

 private:
  // Roots pass no bound field, so without a `name` they take their tag.
  static std::string nameOf(const TemplateNode& node, const std::string* boundField) {
    if (const std::string* name = node.attribute("name")) return *name;
    if (boundField) return *boundField;
    return node.tag;
  }

  // Components come first, because the fields are set on them. Children come last, when this
  // object's components exist, so that a child's `field` can bind upwards at once. A child is
  // added to its parent before it is filled for the same reason: the search follows parent().
  void fill(Object& object, const TemplateNode& node) {
    addComponents(object, node);
    place(object, node);
    for (const auto& [name, value] : node.attributes) {
      if (kPlacement.contains(name) || name == "component" || name == "field") continue;
      setField(object, node, name, value);
    }
    if (const std::string* field = node.attribute("field")) bindToEnclosing(object, *field, node.place);
    for (const TemplateNode& childNode : node.children) {
      Object& child = object.addChild(nameOf(childNode, childNode.attribute("field")));
      fill(child, childNode);
    }
  }

  // The tag's component is added before the listed ones, which keep their order. Runs of spaces
  // are allowed: in "A  B" the second space gives an empty piece (start and end both 2), which is
  // skipped.
  static void addComponents(Object& object, const TemplateNode& node) {
    std::vector<std::string> classes;
    if (node.tag != "Object") classes.push_back(node.tag);
    if (const std::string* more = node.attribute("component")) {
      std::size_t start = 0;
      while (start < more->size()) {
        const std::size_t end = std::min(more->find(' ', start), more->size());
        if (end > start) classes.push_back(more->substr(start, end - start));
        start = end + 1;
      }
    }
    for (const std::string& name : classes) {
      if (!ComponentRegistry::global().find(name)) throw ContentError(node.place, "no component \"" + name + "\"");
      try {
        object.add(name);
      } catch (const std::invalid_argument& error) {
        throw ContentError(node.place, error.what());
      }
    }
  }

  static double number(const TemplateNode& node, const std::string& name, const std::string& text) {
    try {
      return detail::parseNumber<double>(text);
    } catch (const std::invalid_argument& error) {
      throw ContentError(node.place, name + ": " + error.what());
    }
  }

  // Starts from the object's present position and scale, so that an axis not named keeps its
  // value. Attributes count in the order they stand: scale="2" scaleX="3" gives (3, 2), but
  // scaleX="3" scale="2" gives (2, 2).
  static void place(Object& object, const TemplateNode& node) {
    Vec2 position = object.position();
    Vec2 scale = object.scale();
    for (const auto& [name, value] : node.attributes) {
      if (name == "x") position.x = number(node, name, value);
      if (name == "y") position.y = number(node, name, value);
      if (name == "scale") scale = Vec2{1, 1} * number(node, name, value);
      if (name == "scaleX") scale.x = number(node, name, value);
      if (name == "scaleY") scale.y = number(node, name, value);
      if (name == "rotation") object.setRotation(number(node, name, value));
      if (name == "active") {
        if (value != "true" && value != "false") throw ContentError(node.place, "active is true or false");
        object.setActive(value == "true");
      }
    }
    object.setPosition(position);
    object.setScale(scale);
  }

  // A bare name sets the field on each component here that has it; `Class.field` is split at the
  // first dot and skips components of other classes. References are queued, not bound.
  void setField(Object& object, const TemplateNode& node, const std::string& name, const std::string& value) {
    std::string_view className, fieldName = name;
    if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
      className = std::string_view(name).substr(0, dot);
      fieldName = std::string_view(name).substr(dot + 1);
    }
    bool found = false;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
      Component& component = object.component(i);
      if (!className.empty() && component.componentClass().name != className) continue;
      const FieldInfo* field = component.componentClass().field(fieldName);
      if (!field) continue;
      found = true;
      if (field->isReference()) {
        // An empty path queues nothing and leaves the field as it was, but is no error.
        if (!value.empty()) references_.push_back({&component, field, &object, value, node.place});
        continue;
      }
      try {
        field->fromText(component, value);
      } catch (const std::invalid_argument& error) {
        throw ContentError(node.place, name + ": " + error.what());
      }
    }
    if (!found) throw ContentError(node.place, "no component here has a field \"" + name + "\"");
  }

  static void bind(Component& component, const FieldInfo& field, Object& target, const resources::SourcePlace& place) {
    try {
      field.bind(component, target);
    } catch (const std::invalid_argument& error) {
      throw ContentError(place, error.what());
    }
  }

  // Walks outwards from the parent, so the object's own components are not considered. A field of
  // that name that is no reference is passed over and the walk goes on. Binding need not wait for
  // resolveReferences, because the object and those around it already exist.
  void bindToEnclosing(Object& object, const std::string& fieldName, const resources::SourcePlace& place) {
    for (Object* enclosing = object.parent(); enclosing; enclosing = enclosing->parent())
      for (std::size_t i = 0; i < enclosing->componentCount(); ++i) {
        Component& component = enclosing->component(i);
        if (const FieldInfo* field = component.componentClass().field(fieldName); field && field->isReference())
          return bind(component, *field, object, place);
      }
    throw ContentError(place, "no enclosing component has a field \"" + fieldName + "\"");
  }

  // Tries the path from the object, then from each ancestor in turn, so the nearest match wins.
  // Only then is the first part taken as a root's name: "Hud/Score" becomes find("Score") on the
  // root "Hud". The first root of that name decides, even when it holds no such object.
  Object* search(Object& from, const std::string& path) const {
    if (path == ".") return &from;
    for (Object* base = &from; base; base = base->parent())
      if (Object* found = base->find(path)) return found;
    const std::size_t slash = path.find('/');
    const std::string_view first = std::string_view(path).substr(0, slash);
    for (Object* root : roots_)
      if (root->name() == first) return slash == std::string::npos ? root : root->find(path.substr(slash + 1));
    return nullptr;
  }

  void resolveReferences() {
    for (const Reference& reference : references_) {
      Object* target = search(*reference.from, reference.path);
      if (!target) throw ContentError(reference.place, "no object \"" + reference.path + "\" from here");
      bind(*reference.component, *reference.field, *target, reference.place);
    }
    references_.clear();
  }

  World& world_;
  std::vector<Reference> references_;
  std::vector<Object*> roots_;
};

}  // namespace

std::unique_ptr<Object> Prefabs::instantiate(std::string_view resourcePath) {
  return make(library_.expand(resourcePath));
}

std::unique_ptr<Object> Prefabs::make(const resources::TemplateNode& node) {
  return std::move(Builder(world_).build({&node}).front());
}

namespace {
// What a scene surely draws, though not all of it from its first frame (what it shows once it starts): the atlases
// named in its `atlases`, and the pages of the sprites named in its `sprites` (space-separated each). Their pages
// are read ahead as it is built, so that its first sight of them does not wait. Nothing before the atlases are known.
void wantPages(World& world, std::string_view attribute, std::string_view names, const resources::SourcePlace& place) {
  const render::SpriteSource* sprites = widgets::spriteSettingsOf(world).sprites;
  // Without a sprite source the names go unchecked too, so an unknown one raises no error in such
  // a world.
  if (!sprites) return;
  std::istringstream words{std::string(names)};
  for (std::string name; words >> name;) {
    if (attribute == "sprites") {
      const render::SpriteFrame* frame = sprites->findSprite(name);
      if (!frame) throw ContentError(place, "no sprite is named \"" + name + "\"");
      if (frame->page) frame->page->want();
    } else if (!sprites->wantAtlas(name)) {
      throw ContentError(place, "no atlas is named \"" + name + "\"");
    }
  }
}

// The sounds named in a scene's `sounds`, decoded as it is built: a clip is decoded whole where it is first played,
// which would cost the frame of a fever's or a boss's first sound a few milliseconds.
void loadSounds(World& world, std::string_view names, const resources::SourcePlace& place) {
  std::istringstream words{std::string(names)};
  for (std::string name; words >> name;) {
    const auto file = resources::locate(name, audio::kClipExtension);
    if (!file || !std::filesystem::is_regular_file(*file))
      throw ContentError(place, "no sound is named \"" + name + "\"");
    audio::mixerOf(world).clip(name);
  }
}

// The figures of the folders named in a scene's `skeletons` ("Skeletons/enemy"), each skeleton in them read and
// built as the scene is built: one read where its first figure is made cost that step a few tenths of a millisecond.
void loadSkeletons(World& world, std::string_view folders, const resources::SourcePlace& place) {
  auto* library = world.system<skeleton::SkeletonLibrary>();
  std::istringstream words{std::string(folders)};
  for (std::string folder; words >> folder;) {
    const auto path = resources::locate(folder, "");
    std::error_code error;
    if (!path || !std::filesystem::is_directory(*path, error))
      throw ContentError(place, "no folder of skeletons is named \"" + folder + "\"");
    // Tested after the folder, so that a wrong name is reported even in a world without a skeleton
    // library.
    if (!library) continue;
    std::vector<std::string> names;
    // Subfolders are not entered. The extension is cut off, as load is given resource names:
    // orc.xml in "Skeletons/enemy" becomes "Skeletons/enemy/orc".
    for (const auto& entry : std::filesystem::directory_iterator(*path))
      if (entry.path().extension() == ".xml") names.push_back(folder + "/" + entry.path().stem().string());
    // Directory order is unspecified; sorting makes the load order the same on every run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) library->load(name);
  }
}
}  // namespace

namespace {
// Goes through the whole expanded tree by tag, so a component given only in a `component` list is
// passed over. Unlike in wantPages, an unknown sprite name is skipped without an error.
void readPagesAhead(World& world, const TemplateNode& node) {
  if (node.tag == "SkeletonAnimation")
    if (const std::string* data = node.attribute("data"))
      if (auto* library = world.system<skeleton::SkeletonLibrary>()) library->load(*data)->wantPages();
  if (node.tag == "Sprite")
    if (const std::string* name = node.attribute("sprite"))
      if (const render::SpriteSource* sprites = widgets::spriteSettingsOf(world).sprites)
        if (const render::SpriteFrame* frame = sprites->findSprite(*name); frame && frame->page) frame->page->want();
  for (const TemplateNode& child : node.children) readPagesAhead(world, child);
}
}  // namespace

// The expansion also leaves the parsed file with the library, so making the template later does
// not read it again.
void Prefabs::readAhead(std::string_view resourcePath) { readPagesAhead(world_, library_.expand(resourcePath)); }

// The objects are built in full before the first is added, so a content error leaves none of them
// in the scene. All roots go through one Builder, which lets them refer to each other.
void Prefabs::fill(Scene& scene, std::string_view resourcePath) {
  const TemplateNode root = library_.expand(resourcePath);
  if (root.tag != "Scene") throw ContentError(root.place, "a scene file is <Scene>");
  for (const auto& [name, value] : root.attributes) {
    if (name == "sounds")
      loadSounds(world_, value, root.place);
    else if (name == "skeletons")
      loadSkeletons(world_, value, root.place);
    else if (name == "atlases" || name == "sprites")
      wantPages(world_, name, value, root.place);
    else
      throw ContentError(root.place, "<Scene> takes no attribute \"" + name + "\"");
  }
  // These point into `root`, whose children must stay where they are until build returns.
  std::vector<const TemplateNode*> nodes;
  for (const TemplateNode& node : root.children) nodes.push_back(&node);
  for (auto& made : Builder(world_).build(nodes)) scene.addRoot(std::move(made));
}

// Null both when the world holds no WorldPrefabs and when its pointer is unset, so callers must
// test the result.
Prefabs* prefabsOf(const World& world) {
  const auto* given = world.system<WorldPrefabs>();
  return given ? given->prefabs : nullptr;
}

}  // namespace engine
