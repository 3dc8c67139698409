#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/view/view.h"

namespace engine {
class World;
}

namespace engine::view {

// What an object sees: the view is centred on the object's world position, y up, with at least 1280 × 720 units
// in it. The first camera enabled in a world is its main camera; what lies under the main camera's object moves
// with it (dialogs, the HUD).
class Camera final : public Component {
 public:
  // The view from where the camera's object is now.
  View view() const;
  // The view a frame is drawn with: from where the object is drawn, between its last two ticks.
  View drawnView() const;

  // The enabled camera that was enabled first; null while there is none.
  static Camera* main(World& world);

 protected:
  void onEnable() override;
  void onDisable() override;
};

// The window the cameras show into, and the enabled cameras in the order they were enabled.
class Cameras {
 public:
  void setWindow(Vec2 pixels) { window_ = pixels; }
  Vec2 window() const { return window_; }

  void add(Camera& camera) { enabled_.push_back(camera); }
  void remove(Camera& camera);
  Camera* main() const;

 private:
  Vec2 window_ = kLeastView;
  std::vector<Handle<Camera>> enabled_;
};

Cameras& camerasOf(World& world);

}  // namespace engine::view
