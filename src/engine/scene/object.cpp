/*
 * Keeps the tree of objects: ownership moves between lists of unique_ptr, while activity, messages
 * and destruction spread down the subtree. A change of switch or place ends in refreshActivity,
 * which compares the wanted state with activeInHierarchy_ and enables or disables components only
 * on a difference. Destruction has two phases: markDead empties handles across the subtree, then
 * runDestroyHooks disables and calls onDestroy, once per object. Callbacks may change the tree
 * under a running loop, so such loops walk handle snapshots or indices and check state again.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "engine/scene/component_class.h"
#include "engine/scene/routines.h"
#include "engine/scene/scene.h"
#include "engine/scene/timers.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Snapshot for loops that run callbacks: the source vector may grow or shrink meanwhile, and an
// item that has died since reads as null.
template <class T>
std::vector<Handle<T>> handles(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<Handle<T>> result;
  result.reserve(owned.size());
  for (const auto& item : owned) result.emplace_back(*item);
  return result;
}

}  // namespace

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() {
  if (destroyQueued_) world_->forgetDestroy(*this);
  // An object freed without destroy(), say by dropping its unique_ptr, gets its hooks here, while
  // its children and components still exist.
  if (!destroyHooksRan_) {
    markDead();
    runDestroyHooks();
  }
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivity();
}

void Object::refreshActivity() {
  // Once the hooks ran, no later switch or move may wake the components again.
  if (destroyHooksRan_) return;
  // A root follows its scene's live flag. With neither parent nor scene the result is false, so an
  // object being filled stays asleep.
  const bool should = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : scene_ && scene_->live());
  // Children depend on this flag alone, so if it is unchanged nothing below needs a look.
  if (should == activeInHierarchy_) return;
  // Set before the callbacks: if an onWake calls setActive(false), the nested call flips it back
  // and the loop below stops enabling.
  activeInHierarchy_ = should;
  if (should) {
    for (const auto& component : handles(components_))
      if (Component* c = component.get(); c && activeInHierarchy_) enableComponent(*c);
  } else {
    disableOwn();
  }
  // Callbacks above may have moved or destroyed children; each one still here looks at its parent afresh.
  for (const auto& child : handles(children_))
    if (Object* c = child.get(); c && c->parent_ == this) c->refreshActivity();
}

void Object::enableComponent(Component& c) {
  if (!activeInHierarchy_ || !c.lifetime_->alive) return;
  if (!c.woken_) {
    c.woken_ = true;
    c.onWake();
  }
  // onWake may have deactivated the object, removed or disabled the component, or led to a nested
  // call that hooked it already; hence the whole check again.
  if (!activeInHierarchy_ || !c.lifetime_->alive || !c.enabled_ || c.hooked_) return;
  // Set before onEnable, so that a deactivation from inside that hook finds the component hooked
  // and calls its onDisable.
  c.hooked_ = true;
  world_->hook(c);
  if (!c.started_) world_->queueStart(c);
  c.onEnable();
}

void Object::disableComponent(Component& c) {
  if (!c.hooked_) return;
  // Cleared first, so a nested call returns at once and onDisable runs once per hooking.
  c.hooked_ = false;
  world_->unhook(c);
  c.onDisable();
}

void Object::disableOwn() {
  // Callers have cleared activeInHierarchy_ by now, and Routines::start refuses inactive objects,
  // so onDisable cannot start a routine that would linger.
  world_->routines().stop(*this);
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->hooked_) disableComponent(*components_[i]);
}

// Marks the whole subtree before any hook runs, so no hook reaches a doomed relative through a
// handle. It runs no callbacks, so plain iteration will do.
void Object::markDead() {
  lifetime_->alive = false;
  for (const auto& component : components_) component->lifetime_->alive = false;
  for (const auto& child : children_) child->markDead();
}

// Disables the subtree from the top down and runs the destroy hooks from the bottom up.
void Object::runDestroyHooks() {
  if (destroyHooksRan_) return;
  // Set before the hooks, so a destroyNow() from within one returns at once.
  destroyHooksRan_ = true;
  if (activeInHierarchy_) {
    activeInHierarchy_ = false;
    disableOwn();
  }
  world_->routines().stop(*this);
  // For P with children A and B the order is: P disabled, A disabled, A destroyed, B disabled, B
  // destroyed, P destroyed.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->runDestroyHooks();
  // onDestroy pairs with onWake: a component that never woke gets neither.
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->woken_) components_[i]->onDestroy();
}

Scene* Object::scene() const {
  const Object* top = this;
  while (top->parent_) top = top->parent_;
  return top->scene_;
}

Object& Object::root() {
  Object* top = this;
  while (top->parent_) top = top->parent_;
  return *top;
}

// Throws for an object without a place. setParent on such an object therefore fails before
// anything has changed.
std::vector<std::unique_ptr<Object>>& Object::siblings() {
  if (parent_) return parent_->children_;
  if (scene_) return scene_->roots_;
  throw std::logic_error("object \"" + name_ + "\" stands on its own");
}

std::unique_ptr<Object> Object::release() {
  auto& list = siblings();
  const auto found = std::find_if(list.begin(), list.end(), [this](const auto& item) { return item.get() == this; });
  // Moved out before the erase, which would otherwise delete this object while its own method
  // runs.
  std::unique_ptr<Object> self = std::move(*found);
  list.erase(found);
  parent_ = nullptr;
  scene_ = nullptr;
  return self;
}

// Counts objects queued for destruction too, as they stay in the list until they are taken out; 0
// without a place.
std::size_t Object::siblingIndex() const {
  if (!parent_ && !scene_) return 0;
  const auto& list = const_cast<Object*>(this)->siblings();
  return static_cast<std::size_t>(
      std::find_if(list.begin(), list.end(), [this](const auto& item) { return item.get() == this; }) - list.begin());
}

bool Object::isDescendantOf(const Object& ancestor) const {
  for (const Object* above = parent_; above; above = above->parent_)
    if (above == &ancestor) return true;
  return false;
}

Object& Object::addChild(std::string name) { return adopt(world_->make(std::move(name))); }

Object& Object::adopt(std::unique_ptr<Object> child) {
  if (!child) throw std::invalid_argument("no object to adopt");
  if (child->world_ != world_) throw std::invalid_argument("object \"" + child->name_ + "\" is of another world");
  if (child->parent_ || child->scene_) throw std::invalid_argument("object \"" + child->name_ + "\" has a place");
  Object& adopted = *child;
  adopted.parent_ = this;
  children_.push_back(std::move(child));
  // Last, so that components waking now find the object already in its place.
  adopted.refreshActivity();
  return adopted;
}

void Object::setParent(Object& parent) {
  if (&parent == parent_) return;
  // A cycle would make objects own each other and leave root() climbing forever. isDescendantOf is
  // false for the object itself, hence the separate test.
  if (&parent == this || parent.isDescendantOf(*this))
    throw std::invalid_argument("object \"" + name_ + "\" cannot go under itself");
  if (parent.world_ != world_) throw std::invalid_argument("object \"" + name_ + "\" cannot go to another world");
  std::unique_ptr<Object> self = release();
  parent_ = &parent;
  parent.children_.push_back(std::move(self));
  // Between two active parents the state stays true, so components see neither onDisable nor
  // onEnable.
  refreshActivity();
}

Object* Object::child(std::string_view name) const {
  for (const auto& child : children_)
    if (child->alive() && child->name_ == name) return child.get();
  return nullptr;
}

// "a/./b" steps to a, stays there, then steps to b. An empty path gives this object, and a
// trailing slash is ignored: "a/" gives a.
Object* Object::find(std::string_view path) const {
  const Object* at = this;
  while (at && !path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (name != ".") at = at->child(name);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

Object* Object::findDeep(std::string_view name) const {
  std::deque<const Object*> open{this};
  while (!open.empty()) {
    const Object* at = open.front();
    open.pop_front();
    for (const auto& child : at->children_) {
      // A dying child is not queued either, so its whole subtree is left out.
      if (!child->alive()) continue;
      if (child->name_ == name) return child.get();
      open.push_back(child.get());
    }
  }
  return nullptr;
}

void Object::setPosition(Vec2 position) {
  const World::Tick tick = world_->tick();
  if (tick == World::Tick::None) {
    movedIn_ = 0;  // a jump: drawn where it is
  } else {
    const bool tween = tick == World::Tick::Tween;
    const std::uint64_t serial = tween ? world_->clocks().tweenTicks() : world_->clocks().steps();
    // Only the first move in a step saves the old position: going from 0 to 1 and then 2 within
    // one step keeps 0 as the previous. Steps and tween ticks are counted apart, so equal serials
    // still need the flag to tell them apart.
    if (movedIn_ != serial || movedByTween_ != tween) {
      previousPosition_ = position_;
      movedIn_ = serial;
      movedByTween_ = tween;
    }
  }
  position_ = position;
}

Vec2 Object::previousPosition() const {
  const Clocks& clocks = world_->clocks();
  const std::uint64_t serial = movedByTween_ ? clocks.tweenTicks() : clocks.steps();
  // Once the clock has passed the tick that moved the object, the serials differ and it rests at
  // position_ instead of replaying the move.
  return movedIn_ != 0 && movedIn_ == serial ? previousPosition_ : position_;
}

Vec2 Object::interpolatedPosition() const {
  const Clocks& clocks = world_->clocks();
  const double share = movedByTween_ ? clocks.tweenInterpolation() : clocks.interpolation();
  const Vec2 from = previousPosition();
  // From 0 to 10 with a share of 0.25 this gives 2.5.
  return from + (position_ - from) * share;
}

Affine Object::worldTransform() const {
  return parent_ ? parent_->worldTransform() * localTransform() : localTransform();
}

// Each ancestor is interpolated by the clock that moved it; rotation and scale are taken as they
// stand.
Affine Object::interpolatedWorldTransform() const {
  const Affine local = Affine::of(interpolatedPosition(), rotation_, scale_);
  return parent_ ? parent_->interpolatedWorldTransform() * local : local;
}

void Object::setWorldPosition(Vec2 position) {
  setPosition(parent_ ? parent_->worldTransform().inverse() * position : position);
}

Component& Object::add(std::string_view className) {
  const ComponentClassInfo& info = ComponentRegistry::global().get(className);
  auto component = info.make();
  Component& added = *component;
  attachComponent(std::move(component), info);
  return added;
}

void Object::attachComponent(std::unique_ptr<Component> component, const ComponentClassInfo& info) {
  Component& added = *component;
  // Owner and class must be set before enableComponent, whose hooks may use them. On a dead object
  // the component starts dead and never wakes.
  added.object_ = this;
  added.class_ = &info;
  added.lifetime_->alive = alive();
  components_.push_back(std::move(component));
  enableComponent(added);
}

void Object::remove(Component& component) {
  const auto found =
      std::find_if(components_.begin(), components_.end(), [&](const auto& item) { return item.get() == &component; });
  if (found == components_.end()) return;
  // Out of the list before its hooks run, so a nested remove() of the same component finds nothing
  // and returns.
  std::unique_ptr<Component> removed = std::move(*found);
  components_.erase(found);
  removed->lifetime_->alive = false;
  world_->routines().stop(*removed);
  disableComponent(*removed);
  if (removed->woken_) removed->onDestroy();
  // Kept by the world rather than freed here, since the call may come from the component's own
  // callback.
  world_->bury(std::move(removed));
}

void Object::send(std::string_view message, Object* argument) {
  if (!alive() || !activeInHierarchy_) return;
  // Receivers are fixed before the first handler runs: components added by a handler miss this
  // message, and those removed by one are skipped.
  std::vector<std::pair<Handle<Component>, const MessageHandler*>> receivers;
  for (const auto& component : components_)
    if (const MessageHandler* handler = component->class_->message(message))
      receivers.emplace_back(*component, handler);
  for (const auto& [receiver, handler] : receivers)
    if (Component* c = receiver.get()) (*handler)(*c, argument);
}

void Object::broadcast(std::string_view message, Object* argument) {
  if (!alive() || !activeInHierarchy_) return;
  send(message, argument);
  // Taken after this object's own handlers, so children they added hear the message too.
  for (const auto& child : handles(children_))
    if (Object* c = child.get(); c && c->parent_ == this) c->broadcast(message, argument);
}

void Object::destroy() {
  if (!alive()) return;
  markDead();
  if (!parent_ && !scene_) {
    runDestroyHooks();  // on its own: whoever holds it frees it
    return;
  }
  destroyQueued_ = true;
  world_->queueDestroy(*this);
}

void Object::destroy(double delay) { world_->timers().scheduleDestroy(*this, delay); }

void Object::destroyNow() {
  // Tests the hooks rather than alive(), so it can still finish at once an object that destroy()
  // has only queued.
  if (destroyHooksRan_) return;
  markDead();
  runDestroyHooks();
  // Released after the hooks, which can thus still see the parent. An object without a place stays
  // with its holder.
  if (parent_ || scene_) world_->bury(release());
}

}  // namespace engine
