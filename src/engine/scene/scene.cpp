/*
 * Owns the roots of a scene's object trees, finds objects by name and switches or empties the
 * scene as a whole. A root's scene_ pointer, set here, together with live_ decides in
 * Object::refreshActivity whether its tree is active.
 */
#include "engine/scene/scene.h"

#include <deque>
#include <stdexcept>

#include "engine/scene/world.h"

namespace engine {

Scene::~Scene() {
  // Holds the objects until every hook has run; they are freed when this list goes, with the
  // scene's members still in place.
  std::vector<std::unique_ptr<Object>> gone;
  clear(gone);
}

Object& Scene::createRoot(std::string name) { return addRoot(world_->make(std::move(name))); }

Object& Scene::addRoot(std::unique_ptr<Object> root) {
  if (!root) throw std::invalid_argument("no object to add");
  if (&root->world() != world_) throw std::invalid_argument("object \"" + root->name() + "\" is of another world");
  if (root->parent_ || root->scene_) throw std::invalid_argument("object \"" + root->name() + "\" has a place");
  Object& added = *root;
  added.scene_ = this;
  roots_.push_back(std::move(root));
  added.refreshActivity();
  return added;
}

Object* Scene::findRoot(std::string_view name) const {
  for (const auto& root : roots_)
    if (root->alive() && root->name() == name) return root.get();
  return nullptr;
}

Object* Scene::find(std::string_view path) const {
  const auto slash = path.find('/');
  Object* root = findRoot(path.substr(0, slash));
  // For "a/b/c" the root is a and the rest "b/c" goes to Object::find; without a slash the root
  // itself is the answer.
  return root && slash != std::string_view::npos ? root->find(path.substr(slash + 1)) : root;
}

Object* Scene::findDeep(std::string_view name) const {
  // The search below compares children only, so roots are checked here.
  if (Object* root = findRoot(name)) return root;
  // Breadth first over all roots, so that the shallowest match wins whichever root it is under.
  std::deque<const Object*> open;
  for (const auto& root : roots_)
    if (root->alive()) open.push_back(root.get());
  while (!open.empty()) {
    const Object* at = open.front();
    open.pop_front();
    for (std::size_t i = 0; i < at->childCount(); ++i) {
      Object& child = at->child(i);
      if (!child.alive()) continue;
      if (child.name() == name) return &child;
      open.push_back(&child);
    }
  }
  return nullptr;
}

void Scene::setLive(bool live) {
  // Set first, because refreshActivity reads it.
  live_ = live;
  std::vector<Handle<Object>> roots;
  for (const auto& root : roots_) roots.emplace_back(*root);
  // A callback may destroy a root or move it elsewhere, so each is checked again before its turn.
  for (const auto& root : roots)
    if (Object* r = root.get(); r && r->scene_ == this) r->refreshActivity();
}

std::unique_ptr<Object> Scene::release(Object& root) { return root.release(); }

// Everything is disabled before anything is destroyed, so that disable hooks still find the rest of the scene.
void Scene::clear(std::vector<std::unique_ptr<Object>>& graveyard) {
  // Hooks may add new roots; rounds repeat until none are left.
  while (!roots_.empty()) {
    setLive(false);
    // Taken out whole, so a root added by a hook lands in roots_ and not in the list being walked.
    std::vector<std::unique_ptr<Object>> roots = std::move(roots_);
    roots_.clear();
    for (auto& root : roots) {
      // From here the root stands on its own, so scene() is null in its destroy hooks.
      root->scene_ = nullptr;
      root->markDead();
      root->runDestroyHooks();
      graveyard.push_back(std::move(root));
    }
  }
}

}  // namespace engine
