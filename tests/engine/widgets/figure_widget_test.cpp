/*
 * Checks that a skeleton is painted among the widgets: sorted by depth inside its panel, tinted by
 * its own colour and faded by the panel's alpha. The fixture supplies a skeleton of one bone and
 * one sprite, the library for it and a camera; the test paints the world and reads the vertices
 * back.
 */
#include <gmock/gmock.h>

#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_fixture.h"
#include "engine/view/camera.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/panel.h"
#include "widget_fixture.h"

namespace engine::widgets {
namespace {

class FigureInAPanel : public skeleton::testing::SkeletonTest {
 protected:
  FigureInAPanel() {
    sprites_.add("hero/body", {{-20, 0}, {20, 60}});
    write("Skeletons/hero", R"(<Skeleton sprites="hero/">
  <Bone name="body"/>
  <Slot name="body" bone="body" attachment="body"/>
</Skeleton>)");
    world.attach(std::make_unique<skeleton::SkeletonLibrary>(root_, sprites_));
    world.scene().createRoot("camera").add<view::Camera>();
  }
  // Declared here, so it is destroyed before the base fixture's sprites_ and root_, which the
  // library was given.
  World world;
};

TEST_F(FigureInAPanel, ASkeletonIsDrawnInItsPanelsOrderFadedAndTinted) {
  Object& popup = world.scene().createRoot("popup");
  Panel& front = popup.add<Panel>();
  front.depth = 5;
  front.alpha = 0.5f;
  Swatch& cover = popup.addChild("cover").add<Swatch>();
  cover.color = {0.9f, 0, 0, 1};
  cover.depth = 2;
  skeleton::SkeletonAnimation& hero = popup.addChild("hero").add<skeleton::SkeletonAnimation>();
  hero.setDataPath("Skeletons/hero");
  hero.color = {1, 0.5f, 1, 1};
  hero.depth = 1;
  hero.object().setPosition({100, 0});
  Object& hud = world.scene().createRoot("hud");
  hud.add<Panel>().depth = 0;
  hud.addChild("back").add<Swatch>().color = {0.1f, 0, 0, 1};
  world.frame(0.025);

  render::DrawList list;
  paintWorld(world, list);
  // Three quads of four vertices: back starts at 0, the figure at 4, cover at 8. They were created
  // in the order cover, hero, back, so the depths must produce this.
  ASSERT_EQ(list.vertices().size(), 3u * 4);
  EXPECT_FLOAT_EQ(list.vertices()[0].color.r, 0.1f);  // the other panel, lower
  const render::Vertex& figure = list.vertices()[4];  // below the cover in its own panel
  EXPECT_FLOAT_EQ(figure.color.g, 0.5f);
  EXPECT_FLOAT_EQ(figure.color.a, 0.5f);
  EXPECT_FLOAT_EQ(figure.x, 100 - 20);
  EXPECT_FLOAT_EQ(list.vertices()[8].color.r, 0.9f);
}

}  // namespace
}  // namespace engine::widgets
