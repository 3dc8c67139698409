#include "stage/scrolling_script.h"

#include <array>
#include <string>

#include "engine/scene/object.h"
#include "engine/view/camera.h"
#include "engine/widgets/sprite.h"

namespace quelbrine {

ENGINE_COMPONENT(ScrollingScript);

void changeBackground(engine::Random& random, ScrollingScript* ground, ScrollingScript* middle, ScrollingScript* sky) {
  static constexpr std::array<const char*, 5> kRegions = {"beach", "jungle", "ruins", "volcano", "frozen"};
  static constexpr int kWholeSkyRegion = 4;
  const int n = random.range(1, static_cast<int>(kRegions.size()) + 1);
  const std::string region = std::string("regions/") + kRegions[static_cast<std::size_t>(n - 1)];
  if (ground) ground->InitBG(region + "_ground");
  if (middle) {
    middle->InitBG(region + "_mid");
    middle->speedrate = 0.6F;
  }
  if (sky) {
    sky->InitBG(region + "_far");
    sky->speedrate = n == kWholeSkyRegion ? 1.0F : 0.8F;
  }
}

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
