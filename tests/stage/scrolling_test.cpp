/*
 * Moves a camera past a row of ground strips and reads where the scrolling script puts them, then
 * switches the regions whose pictures the strips show. A strip reacts during the world's frame,
 * not when the camera is moved, so each move is followed by a frame. For the regions a counting
 * sprite source stands in for the atlases and records which pages were asked for and let go.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/sprite.h"
#include "stage/scrolling_script.h"

namespace quelbrine {
namespace {

class Scrolling : public ::testing::Test {
 protected:
  // Three strips 1600 apart make a row 4800 long. The closing frame lets the script start with the
  // camera at 0, before a test moves it.
  Scrolling() {
    camera.add<engine::view::Camera>();
    layer = &world.scene().createRoot("layer").add<ScrollingScript>();
    for (double x : {0.0, 1600.0, 3200.0}) layer->object().addChild("strip").setPosition({x, 0});
    world.frame(0.02);
  }
  double stripX(std::size_t i) const { return layer->object().child(i).position().x; }
  void cameraTo(double x) {
    camera.setPosition({x, 0});
    world.frame(0.02);
  }

  // Declared before camera, whose initializer already uses it. The world owns the objects; camera
  // and layer merely refer to them.
  engine::World world;
  engine::Object& camera = world.scene().createRoot("camera");
  ScrollingScript* layer;
};

TEST_F(Scrolling, AStripLeftOneAndAHalfWidthsBehindJumpsAhead) {
  // One and a half widths are 1.5 × 1600 = 2400, and that distance itself does not count yet. One
  // unit further, strip 0 jumps by the whole row, 3 × 1600, to 4800, while strip 1 is just 801
  // behind and stays.
  cameraTo(2400);
  EXPECT_DOUBLE_EQ(stripX(0), 0);
  cameraTo(2401);
  EXPECT_DOUBLE_EQ(stripX(0), 4800);
  EXPECT_DOUBLE_EQ(stripX(1), 1600);
}

TEST_F(Scrolling, AFarLayerFollowsItsShareOfTheCamera) {
  layer->speedrate = 0.8F;
  // The script moves the layer by the camera's change since this value: (100 - 0) × 0.8 = 80, so
  // the last strip goes from 3200 to 3280.
  layer->oldcameraX = 0;
  cameraTo(100);
  EXPECT_NEAR(stripX(0), 80, 1e-5);  // the share is a single-precision 0.8
  EXPECT_NEAR(stripX(2), 3280, 1e-5);
}

// One page for each region's pictures, counting what is asked of it.
class RegionPages : public engine::render::SpriteSource {
 public:
  struct Page : engine::render::Texture {
    int width() const override { return 4; }
    int height() const override { return 4; }
    void update(const engine::render::PixelRect&, const std::uint32_t*) override {}
    void want() const override { ++wanted; }
    void drop() const override { ++dropped; }
    // Mutable because want() and drop() are const in the interface yet have to count.
    mutable int wanted = 0, dropped = 0;
  };

  const engine::render::SpriteFrame* findSprite(std::string_view name) const override {
    // The region is the name up to its last underscore: "regions/beach_ground" belongs to the page
    // "regions/beach".
    const std::string region(name.substr(0, name.rfind('_')));
    // A frame is filled on its first request. Entries of a std::map keep their address when others
    // are added, so the pointers handed out stay valid.
    auto [at, made] = frames_.try_emplace(region);
    if (made) at->second = {&pages_[region], {}, {}, {}};
    return &at->second;
  }
  const Page& of(const std::string& region) { return pages_[region]; }

 private:
  mutable std::map<std::string, Page> pages_;
  mutable std::map<std::string, engine::render::SpriteFrame> frames_;
};

TEST(Regions, ARegionAskedForAheadIsShownAndTheOneBeforeIsLetGo) {
  engine::World world;
  RegionPages pages;
  engine::widgets::spriteSettingsOf(world).sprites = &pages;
  ScrollingScript& ground = world.scene().createRoot("ground").add<ScrollingScript>();
  ground.object().addChild("strip").add<engine::widgets::Sprite>();
  // The other two layers may be null; then just the ground gets its picture.
  showRegion(1, &ground, nullptr, nullptr);
  EXPECT_EQ(ground.object().child(0).get<engine::widgets::Sprite>()->spriteName(), "regions/beach_ground");

  // Asking ahead must reach the new region's page before anything shows it. Switching then drops
  // the old page once.
  wantRegion(world, 4);
  EXPECT_GE(pages.of("regions/volcano").wanted, 1);
  showRegion(4, &ground, nullptr, nullptr);
  EXPECT_EQ(ground.object().child(0).get<engine::widgets::Sprite>()->spriteName(), "regions/volcano_ground");
  EXPECT_EQ(pages.of("regions/beach").dropped, 1);
  // The same region again keeps its pictures.
  showRegion(4, &ground, nullptr, nullptr);
  EXPECT_EQ(pages.of("regions/volcano").dropped, 0);
}

}  // namespace
}  // namespace quelbrine
