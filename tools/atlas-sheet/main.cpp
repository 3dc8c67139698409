// atlas-sheet FILE.png [REGION]: a region's three layers, scrolled so that their seams are in view, with the UI
// skin over them: stretched nine-slices, bars at several fills, a radial cool-down, icons and a tinted frame.
// Headless: SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=opengl build/atlas-sheet shot.png beach
#include <cstdio>
#include <string>

#include "engine/render/atlases.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/window.h"

namespace {

using namespace engine;
using namespace engine::render;

constexpr double kRegionWidth = 1920;

class Sheet {
 public:
  explicit Sheet(const Atlases& atlases) : atlases_(atlases) {}

  void sprite(const std::string& name, Vec2 at, SpriteLook look = {}, double scale = 1) {
    const SpriteFrame* frame = atlases_.findSprite(name);
    if (!frame) {
      std::fprintf(stderr, "no sprite %s\n", name.c_str());
      return;
    }
    drawSprite(list, *frame, Affine::of(at, 0, {scale, scale}), look);
  }

  DrawList list;

 private:
  const Atlases& atlases_;
};

void region(Sheet& sheet, const std::string& name) {
  // Each layer is drawn twice, its seam a third of the way across.
  for (const char* layer : {"_far", "_mid", "_ground"})
    for (double x : {-kRegionWidth / 2 - 220, kRegionWidth / 2 - 220}) sheet.sprite("regions/" + name + layer, {x, 0});
}

void skin(Sheet& sheet) {
  sheet.sprite("ui/frame", {-560, 300}, {.size = {520, 420}});
  sheet.sprite("ui/ribbon", {-300, 320}, {.size = {300, 64}});
  sheet.sprite("ui/close", {-60, 300});
  const char* buttons[] = {"ui/button_green", "ui/button_gold", "ui/button_blue", "ui/button_red"};
  for (int i = 0; i < 4; ++i) sheet.sprite(buttons[i], {-520, 200 - i * 80.0}, {.size = {180 + i * 40.0, 64}});
  for (int i = 0; i < 4; ++i) {
    const Vec2 at{-250, 180 - i * 50.0};
    sheet.sprite("ui/bar_back", at, {.size = {200, 24}});
    sheet.sprite("ui/bar_green", at + Vec2{2, -3}, {.size = {196, 18}, .fill = Fill::Horizontal, .amount = i / 3.0});
  }
  sheet.sprite("ui/round_tile", {-180, -170});
  sheet.sprite("ui/cooldown", {-180, -170}, {.tint = {0, 0, 0, 0.5f}, .fill = Fill::Radial, .amount = 0.25});
  const char* icons[] = {"i_gold", "i_ruby", "i_heroes", "i_gear", "i_treasure", "i_summon", "i_shop", "i_settings"};
  for (int i = 0; i < 8; ++i) sheet.sprite(icons[i], {100 + i * 70.0, 300});
  sheet.sprite("ui/grade_frame", {500, 180}, {.tint = {1, 0.78f, 0.24f, 1}});
  sheet.sprite("ui/glow", {300, 150}, {.blend = Blend::Additive});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.png [REGION]\n", argv[0]);
    return 2;
  }
  try {
    Window window("atlas-sheet", 1280, 720);
    Renderer renderer(window);
    Atlases atlases(Atlases::besideBinary(), renderer);
    Sheet sheet(atlases);
    region(sheet, argc > 2 ? argv[2] : "beach");
    skin(sheet);
    renderer.clear(kBlack);
    renderer.draw(sheet.list);
    renderer.screenshot(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
