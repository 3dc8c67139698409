/*
 * Ties a Skeleton to a scene object: template fields load and configure it, waking starts its
 * first animation, each step advances it, and drawing places it. The fields may arrive in either
 * order around the data path, because the component remembers them and hands them over once the
 * skeleton exists. Skeleton handlers are wrapped so that they go quiet when a component dies.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_library.h"
#include "engine/time/clocks.h"

namespace engine::skeleton {

ENGINE_COMPONENT(SkeletonAnimation);

void SkeletonAnimation::describe(ComponentClass<SkeletonAnimation> c) {
  widgets::Widget::describe(c);
  c.field("data", &SkeletonAnimation::setDataPath)
      .field("animation", &SkeletonAnimation::setStartAnimation)
      .field("loop", &SkeletonAnimation::setLoop)
      .field("speed", &SkeletonAnimation::setSpeed)
      .field("flip", &SkeletonAnimation::setFlip)
      .field("sortingOrder", &SkeletonAnimation::setSortingOrder);
}

std::shared_ptr<const SkeletonData> SkeletonAnimation::load(std::string_view path) const {
  SkeletonLibrary* library = world().system<SkeletonLibrary>();
  if (library == nullptr) throw std::logic_error("the world holds no skeleton library");
  try {
    return library->load(path);
  } catch (const SkeletonError& error) {
    // Bad data becomes the exception type that the template loader reports; a world without a
    // library is a setup error and stays a logic_error.
    throw std::invalid_argument(error.what());
  }
}

void SkeletonAnimation::setDataPath(std::string path) {
  // Loads first, so a failure leaves the old path and figure in place.
  auto data = load(path);
  path_ = std::move(path);
  if (skeleton_) return setData(std::move(data));
  // Speed, flip and order may have been set before there was a skeleton to take them.
  skeleton_ = std::make_unique<Skeleton>(std::move(data));
  skeleton_->setSpeed(speed_);
  skeleton_->setFlipX(flip_);
  skeleton_->setSortingOrder(sortingOrder_);
  checkStartAnimation();
}

void SkeletonAnimation::setStartAnimation(std::string name) {
  startAnimation_ = std::move(name);
  checkStartAnimation();
}

void SkeletonAnimation::checkStartAnimation() const {
  // Passes while either the skeleton or the name is missing; whichever setter comes second makes
  // the real check.
  if (skeleton_ && !startAnimation_.empty() && skeleton_->data().findAnimation(startAnimation_) == nullptr)
    throw std::invalid_argument(fmt::format("{} has no animation \"{}\"", path_, startAnimation_));
}

void SkeletonAnimation::setSpeed(double speed) {
  speed_ = speed;
  if (skeleton_) skeleton_->setSpeed(speed);
}

void SkeletonAnimation::setFlip(bool flip) {
  flip_ = flip;
  if (skeleton_) skeleton_->setFlipX(flip);
}

void SkeletonAnimation::setSortingOrder(int order) {
  sortingOrder_ = order;
  if (skeleton_) skeleton_->setSortingOrder(order);
}

Skeleton& SkeletonAnimation::skeleton() {
  requireSkeleton();
  return *skeleton_;
}

const Skeleton& SkeletonAnimation::skeleton() const {
  requireSkeleton();
  return *skeleton_;
}

void SkeletonAnimation::requireSkeleton() const {
  if (!skeleton_) throw std::logic_error(fmt::format("object \"{}\" has a skeleton without data", object().name()));
}

void SkeletonAnimation::setData(std::shared_ptr<const SkeletonData> data) {
  // Read before the move below empties `data`.
  path_ = data->path;
  if (skeleton_)
    skeleton_->setData(std::move(data));
  else
    skeleton_ = std::make_unique<Skeleton>(std::move(data));
}

void SkeletonAnimation::initialize() {
  Skeleton& figure = skeleton();
  // The starting animation is not played here; onWake() does that.
  figure.reset();
  figure.onEvent(nullptr);
  figure.onComplete(nullptr);
}

void SkeletonAnimation::onEvent(const Component& owner, EventHandler handler) {
  // Captures the two lifetime records instead of the components, so the check works even after one
  // of them is destroyed. A figure holds one event handler: a second call replaces the first.
  skeleton().onEvent([own = lifetime(), other = owner.lifetime(), handler = std::move(handler)](const TrackEntry& entry,
                                                                                                const Event& event) {
    if (own->alive && other->alive) handler(entry, event);
  });
}

void SkeletonAnimation::onComplete(const Component& owner, CompletionHandler handler) {
  skeleton().onComplete(
      [own = lifetime(), other = owner.lifetime(), handler = std::move(handler)](const TrackEntry& entry) {
        if (own->alive && other->alive) handler(entry);
      });
}

void SkeletonAnimation::onWake() {
  // The loop flag is read here, so a later setLoop() does not alter the animation already playing.
  if (skeleton_ && !startAnimation_.empty()) skeleton_->setAnimation(0, startAnimation_, loop_);
}

void SkeletonAnimation::onStep() {
  // Handlers run inside update() and may destroy the skeleton, so nothing may touch it after this
  // call.
  if (skeleton_) skeleton_->update(kStepSeconds);
}

Rect SkeletonAnimation::worldBounds() const { return object().worldTransform() * skeleton().bounds(); }

void SkeletonAnimation::draw(render::DrawList& list, const Affine& view) const {
  // Read from right to left: object space to world, then world to view.
  if (skeleton_) skeleton_->draw(list, view * object().interpolatedWorldTransform());
}

void SkeletonAnimation::paint(render::DrawList& list, const Affine& toView, Color tint) const {
  // `toView` already starts from the object's space; adding the object's transform would place the
  // figure twice.
  if (skeleton_) skeleton_->draw(list, toView, tint);
}

}  // namespace engine::skeleton
