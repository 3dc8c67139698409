#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widgets/widget.h"

namespace engine::skeleton {

// A skeleton on an object: the figure a template names by its data path, stepped with the world and drawn
// where the object stands. Its events and loop ends reach game code through handlers, on the main thread.
// The world must hold a SkeletonLibrary (World::attach) before a template sets the data path.
//
// It is a widget, so that a figure under a panel (a hero in a popup, the intro's story) is drawn in that panel's
// order and depth, faded by its alpha and tinted by the widget's colour. A figure that no panel holds is drawn by
// the world's figure drawing through draw(), by its sorting order.
class SkeletonAnimation : public widgets::Widget {
 public:
  static void describe(ComponentClass<SkeletonAnimation> c);

  // Template fields. The data path loads at once; a fault (or an unknown starting animation) throws
  // std::invalid_argument, which the template loader reports with its own file and line.
  void setDataPath(std::string path);
  void setStartAnimation(std::string name);
  void setLoop(bool loop) { loop_ = loop; }
  void setSpeed(double speed);
  double speed() const { return speed_; }
  void setFlip(bool flip);
  void setSortingOrder(int order);

  const std::string& dataPath() const { return path_; }
  bool hasSkeleton() const { return skeleton_ != nullptr; }
  // Throws std::logic_error while no data path was given.
  Skeleton& skeleton();
  const Skeleton& skeleton() const;

  // Another figure for the live skeleton (see Skeleton::setData).
  void setData(std::shared_ptr<const SkeletonData> data);
  // As if made anew from its data: the rest pose, the data's own attachments, no animation and no handlers.
  // Speed, flip and sorting order stay.
  void initialize();
  // Handlers reach `owner` only while it and this component live.
  void onEvent(const Component& owner, EventHandler handler);
  void onComplete(const Component& owner, CompletionHandler handler);

  // The box around the current pose in world space.
  Rect worldBounds() const;
  // Where the object stands between its last two steps; `view` maps world space to view units.
  void draw(render::DrawList& list, const Affine& view) const;
  // Drawn as a widget: `toView` maps the object's space into the view.
  void paint(render::DrawList& list, const Affine& toView, Color tint) const override;
  // Layouts measure the pose, not the widget's box.
  Rect shownRect() override { return skeleton_ ? skeleton_->bounds() : Widget::shownRect(); }

 protected:
  void onWake() override;
  void onStep() override;

 private:
  std::shared_ptr<const SkeletonData> load(std::string_view path) const;
  void checkStartAnimation() const;
  void requireSkeleton() const;

  std::string path_;
  std::string startAnimation_;
  std::unique_ptr<Skeleton> skeleton_;
  bool loop_ = true;
  double speed_ = 1;
  bool flip_ = false;
  int sortingOrder_ = 0;
};

}  // namespace engine::skeleton
