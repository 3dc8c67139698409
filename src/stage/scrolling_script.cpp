#include "stage/scrolling_script.h"

#include "engine/scene/object.h"
#include "engine/view/camera.h"
#include "engine/widgets/sprite.h"

namespace quelbrine {

ENGINE_COMPONENT(ScrollingScript);

void ScrollingScript::InitBG(const std::string& sprite) {
  for (engine::Object& strip : object().children())
    if (auto* picture = strip.get<engine::widgets::Sprite>()) picture->setSpriteName(sprite);
  if (auto* camera = engine::view::Camera::main(world())) oldcameraX = camera->object().position().x;
}

void ScrollingScript::scroll(double cameraX) {
  if (speedrate > 0) {
    xoffset = cameraX - oldcameraX;
    oldcameraX = cameraX;
  }
  const double strips = static_cast<double>(object().childCount());
  for (engine::Object& strip : object().children()) {
    engine::Vec2 at = strip.position();
    if (speedrate > 0) at.x += xoffset * speedrate;
    if (cameraX > at.x + sizeX + 0.5 * sizeX) at.x += sizeX * strips;
    strip.setPosition(at);
  }
}

void ScrollingScript::onStep() {
  if (auto* camera = engine::view::Camera::main(world())) scroll(camera->object().position().x);
}

}  // namespace quelbrine
