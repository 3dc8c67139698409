#include "stage/scrolling_script.h"

#include <array>
#include <string>

#include "engine/scene/object.h"
#include "engine/view/camera.h"
#include "engine/widgets/sprite.h"

namespace quelbrine {

ENGINE_COMPONENT(ScrollingScript);

namespace {

constexpr std::array<const char*, 5> kRegions = {"beach", "jungle", "ruins", "volcano", "frozen"};
constexpr int kWholeSkyRegion = 4;

struct RegionSprites {
  std::string ground, middle, sky;
};

RegionSprites regionSprites(int region) {
  const std::string name = std::string("regions/") + kRegions[static_cast<std::size_t>(region - 1)];
  return {name + "_ground", name + "_mid", name + "_far"};
}

}  // namespace

int pickRegion(engine::Random& random) { return random.range(1, static_cast<int>(kRegions.size()) + 1); }

void wantRegion(engine::World& world, int region) {
  const RegionSprites sprites = regionSprites(region);
  // Read during the boss fight and made as the region comes in, into the textures of the region that goes (a
  // region's pages are of one size): a new texture as large cost its frame some 14 ms, and held both meanwhile.
  engine::widgets::wantSpritePagesForLater(world, {sprites.ground, sprites.middle, sprites.sky});
}

void showRegion(int region, ScrollingScript* ground, ScrollingScript* middle, ScrollingScript* sky) {
  ScrollingScript* any = ground ? ground : middle ? middle : sky;
  if (!any) return;
  const auto shown = [](ScrollingScript* layer) {
    const engine::Object* strip = layer && layer->object().childCount() > 0 ? &layer->object().child(0) : nullptr;
    const auto* picture = strip ? strip->get<engine::widgets::Sprite>() : nullptr;
    return picture ? picture->spriteName() : std::string();
  };
  const RegionSprites before{shown(ground), shown(middle), shown(sky)};
  const RegionSprites sprites = regionSprites(region);
  if (ground) ground->InitBG(sprites.ground);
  if (middle) {
    middle->InitBG(sprites.middle);
    middle->speedrate = 0.6F;
  }
  if (sky) {
    sky->InitBG(sprites.sky);
    sky->speedrate = region == kWholeSkyRegion ? 1.0F : 0.8F;
  }
  // A region's pictures are on pages of its own: those of another region shown before are not drawn again soon.
  const std::string shownRegion = sprites.ground.substr(0, sprites.ground.rfind('_'));
  for (const std::string& picture : {before.ground, before.middle, before.sky})
    if (picture.starts_with("regions/") && !picture.starts_with(shownRegion + "_"))
      engine::widgets::dropSpritePages(any->world(), {picture});
}

void changeBackground(engine::Random& random, ScrollingScript* ground, ScrollingScript* middle, ScrollingScript* sky) {
  showRegion(pickRegion(random), ground, middle, sky);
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
