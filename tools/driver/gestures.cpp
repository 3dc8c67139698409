// Input as a player gives it: presses at an object's centre, drags, typing and keys.
#include <cmath>
#include <sstream>

#include "driver/driver.h"
#include "driver/object_path.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/widget.h"

namespace driver {
namespace {

// After each gesture the game has this long to answer it.
constexpr double kAfterGesture = 0.5;
// A drag moves in this many frames, as a finger does.
constexpr int kDragFrames = 10;

engine::Object& objectAt(engine::World& world, const std::string& path) {
  engine::Object* object = findPath(world, path);
  if (!object) throw CommandFailure("no active object at " + path);
  return *object;
}

// The centre of what is pressed: the hit area, else the widget's box, else the object's origin.
engine::Vec2 centreOf(const engine::Object& object) {
  const engine::Affine toWorld = object.worldTransform();
  if (const auto* area = object.get<engine::physics::BoxCollider>()) return toWorld * area->offset;
  if (const auto* widget = object.get<engine::widgets::Widget>()) return toWorld * widget->localRect().centre();
  return toWorld.origin;
}

engine::view::View seenBy(engine::World& world) {
  const engine::view::Camera* camera = engine::view::Camera::main(world);
  if (!camera) throw CommandFailure("no camera shows the scene");
  engine::view::View seen = camera->view();
  seen.window = engine::view::camerasOf(world).window();
  return seen;
}

std::string pixelText(engine::Vec2 pixel) {
  std::ostringstream text;
  text << "(" << std::lround(pixel.x) << ", " << std::lround(pixel.y) << ")";
  return text.str();
}

// The window pixel at the object's centre, scrolled into view first, where a press reaches the object itself (or
// what it lies in or holds).
engine::Vec2 pressPoint(engine::World& world, const std::string& path) {
  const engine::Object& target = objectAt(world, path);
  engine::widgets::scrollIntoView(target);
  const engine::view::View seen = seenBy(world);
  const engine::Vec2 pixel = seen.worldToScreen(centreOf(target));
  const engine::Vec2 window = seen.window;
  if (pixel.x < 0 || pixel.y < 0 || pixel.x >= window.x || pixel.y >= window.y)
    throw CommandFailure(path + " lies outside the window, at " + pixelText(pixel));
  const engine::Object* hit = engine::widgets::pointerEventsOf(world).topmostAt(pixel);
  if (!hit) throw CommandFailure("nothing takes a press at " + path + ", " + pixelText(pixel));
  if (hit != &target && !target.isDescendantOf(*hit) && !hit->isDescendantOf(target))
    throw CommandFailure(pathOf(*hit) + " takes the press at " + path + ", " + pixelText(pixel));
  return pixel;
}

}  // namespace

void Driver::tap(const std::string& path, double holdSeconds) {
  engine::World& world = game_->world();
  const engine::Vec2 pixel = pressPoint(world, path);
  world.input().push(engine::PointerDown{engine::kMousePointer, pixel});
  stepFrame();
  step(holdSeconds);
  world.input().push(engine::PointerUp{engine::kMousePointer, pixel});
  step(kAfterGesture);
}

void Driver::drag(const std::string& path, double dx, double dy) {
  engine::World& world = game_->world();
  const engine::Vec2 from = pressPoint(world, path);
  const double pixelsPerUnit = 1 / seenBy(world).unitsPerPixel();
  const engine::Vec2 by{dx * pixelsPerUnit, -dy * pixelsPerUnit};  // units have y up, pixels y down
  world.input().push(engine::PointerDown{engine::kMousePointer, from});
  stepFrame();
  for (int i = 1; i <= kDragFrames; ++i) {
    world.input().push(engine::PointerMove{engine::kMousePointer, from + by * (static_cast<double>(i) / kDragFrames)});
    stepFrame();
  }
  world.input().push(engine::PointerUp{engine::kMousePointer, from + by});
  step(kAfterGesture);
}

void Driver::type(const std::string& text) {
  game_->world().input().push(engine::TextInput{text});
  step(kAfterGesture);
}

void Driver::background() {
  game_->sendToBackground();
  step(kAfterGesture);
}

void Driver::key(const std::string& name, double holdSeconds) {
  const engine::Key key = name == "back" ? engine::Key::Back : name == "left" ? engine::Key::Left : engine::Key::Right;
  engine::World& world = game_->world();
  world.input().push(engine::KeyDown{key});
  stepFrame();
  step(holdSeconds);
  world.input().push(engine::KeyUp{key});
  step(kAfterGesture);
}

}  // namespace driver
