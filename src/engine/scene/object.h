#pragma once

#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class Scene;
class World;

// A thing in a scene: a name, a place relative to its parent, children and components. A parent owns its
// children and an object its components; everything else refers to objects through Handle<Object>.
//
// An object is made by World::make (on its own, for a loader to fill) or by addChild, and joins a scene
// through Scene::addRoot or adopt. Its components wake when it first is active in a live scene.
class Object {
 public:
  Object(World& world, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Handle<Object> handle() { return *this; }
  std::shared_ptr<const Lifetime> lifetime() const { return lifetime_; }
  // False from the moment destroy() or destroyNow() is called.
  bool alive() const { return lifetime_->alive; }

  // Activity: the object's own switch, and whether it and all above it are on in a live scene.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Hierarchy. Children keep their order; find and findDeep skip objects that are being destroyed.
  Object* parent() const { return parent_; }
  Scene* scene() const;  // of the root; none while the object stands on its own
  Object& root();
  std::size_t childCount() const { return children_.size(); }
  Object& child(std::size_t index) const { return *children_[index]; }
  // For reading: a callback that adds or removes children while this is walked invalidates it.
  auto children() const {
    return children_ | std::views::transform([](const std::unique_ptr<Object>& c) -> Object& { return *c; });
  }
  std::size_t siblingIndex() const;
  bool isDescendantOf(const Object& ancestor) const;

  Object& addChild(std::string name);
  Object& adopt(std::unique_ptr<Object> child);
  // Moves this object under another one (of the same world), keeping its local position, rotation and scale.
  void setParent(Object& parent);

  Object* child(std::string_view name) const;     // a direct child by name
  Object* find(std::string_view path) const;      // "a/b/c": direct children, one step each
  Object* findDeep(std::string_view name) const;  // any descendant by name, the shallowest first

  // Place. Position is local (doubles: a hero runs on for days), rotation in degrees counter-clockwise.
  Vec2 position() const { return position_; }
  void setPosition(Vec2 position);
  double rotation() const { return rotation_; }
  void setRotation(double degrees) { rotation_ = degrees; }
  Vec2 scale() const { return scale_; }
  void setScale(Vec2 scale) { scale_ = scale; }
  void setScale(double scale) { scale_ = {scale, scale}; }

  // Where a renderer draws the object: between its local position before the last step (or tween tick)
  // that moved it and its position now, by how far that clock stands towards its next tick. A move
  // outside a step or tick (a drag, a layout) jumps.
  Vec2 previousPosition() const;
  Vec2 interpolatedPosition() const;

  Affine localTransform() const { return Affine::of(position_, rotation_, scale_); }
  Affine worldTransform() const;
  Affine interpolatedWorldTransform() const;
  Vec2 worldPosition() const { return worldTransform().origin; }
  void setWorldPosition(Vec2 position);

  // Components, in the order they were added.
  template <class T>
  T& add();
  Component& add(std::string_view className);  // by registered name; unknown names throw
  template <class T>
  T* get() const;
  template <class T>
  std::vector<T*> getAll() const;
  template <class T>
  T* getInChildren(bool includeInactive = false) const;  // this object first, then depth first
  template <class T>
  std::vector<T*> getAllInChildren(bool includeInactive = false) const;
  std::size_t componentCount() const { return components_.size(); }
  Component& component(std::size_t index) const { return *components_[index]; }
  auto components() const {
    return components_ | std::views::transform([](const std::unique_ptr<Component>& c) -> Component& { return *c; });
  }
  void remove(Component& component);  // its onDisable and onDestroy run at once

  // Messages by name, answered by every component of the receiving objects that lists the message; none
  // needs to. Only objects active in the hierarchy receive. The argument is usually the sender's object.
  void send(std::string_view message, Object* argument = nullptr);
  void broadcast(std::string_view message, Object* argument = nullptr);  // this object and its subtree

  // Destruction of this object and its subtree: handles read empty at once and no further callback reaches
  // it. destroy() leaves the rest to the end of the step (or frame); destroyNow() disables, runs the
  // destroy hooks and takes the object out of the hierarchy right away. Both are safe inside callbacks of
  // the object itself; the memory goes at the end of the step.
  void destroy();
  void destroyNow();
  // Destroys it after `delay` s of engine time, also while it is inactive; nothing if it went before.
  void destroy(double delay);

 private:
  friend class World;
  friend class Scene;
  friend class Component;

  void attachComponent(std::unique_ptr<Component> component, const ComponentClassInfo& info);
  void refreshActivity();
  void enableComponent(Component& component);
  void disableComponent(Component& component);
  void disableOwn();
  void markDead();
  void runDestroyHooks();
  std::vector<std::unique_ptr<Object>>& siblings();  // the list that owns this object
  std::unique_ptr<Object> release();                 // out of that list, without a change of activity
  template <class T>
  void collect(std::vector<T*>& found, bool includeInactive) const;

  World* world_;
  std::string name_;
  std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool destroyHooksRan_ = false;

  Vec2 position_{0, 0};
  // The position before the step or tween tick numbered `movedIn_` moved it.
  Vec2 previousPosition_{0, 0};
  std::uint64_t movedIn_ = 0;
  bool movedByTween_ = false;
  double rotation_ = 0;
  Vec2 scale_{1, 1};
};

template <class T>
T* Component::get() const {
  return object().get<T>();
}

template <class T>
T* Object::get() const {
  for (const auto& component : components_)
    if (auto* found = dynamic_cast<T*>(component.get()); found && found->lifetime()->alive) return found;
  return nullptr;
}

template <class T>
std::vector<T*> Object::getAll() const {
  std::vector<T*> found;
  for (const auto& component : components_)
    if (auto* match = dynamic_cast<T*>(component.get()); match && match->lifetime()->alive) found.push_back(match);
  return found;
}

template <class T>
void Object::collect(std::vector<T*>& found, bool includeInactive) const {
  if (!alive() || (!includeInactive && !activeInHierarchy_)) return;
  for (T* match : getAll<T>()) found.push_back(match);
  for (const auto& child : children_) child->collect(found, includeInactive);
}

template <class T>
std::vector<T*> Object::getAllInChildren(bool includeInactive) const {
  std::vector<T*> found;
  collect(found, includeInactive);
  return found;
}

template <class T>
T* Object::getInChildren(bool includeInactive) const {
  if (!alive() || (!includeInactive && !activeInHierarchy_)) return nullptr;
  if (T* own = get<T>()) return own;
  for (const auto& child : children_)
    if (T* found = child->getInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
const ComponentClassInfo& componentClassOf();  // component_class.h

template <class T>
T& Object::add() {
  auto component = std::make_unique<T>();
  T& added = *component;
  attachComponent(std::move(component), componentClassOf<T>());
  return added;
}

}  // namespace engine
