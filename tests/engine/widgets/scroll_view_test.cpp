#include "engine/widgets/scroll_view.h"

#include "engine/widgets/slider.h"
#include "widget_fixture.h"

namespace engine::widgets {
namespace {

using ::testing::ElementsAre;

// Ten rows 100 high in a window 400 × 300 around the origin: the content reaches 700 below the window.
class Scrolling : public Widgets {
 protected:
  Scrolling() {
    Panel& clip = list.add<Panel>();
    clip.clipping = true;
    clip.clipSize = {400, 300};
    view.inertia = false;
    for (int i = 0; i < 10; ++i)
      rows.push_back(&button(list, "row" + std::to_string(i), 0, {0, 100 - 100.0 * i}, {400, 100}));
    world.frame(0.025);
  }
  Object& list = world.scene().createRoot("list");
  ScrollView& view = list.add<ScrollView>();
  std::vector<Object*> rows;
};

TEST_F(Scrolling, ADragScrollsTheListAndTheRowItBeganOnDoesNotClick) {
  drag({0, 0}, {0, 150});
  EXPECT_DOUBLE_EQ(view.offset(), 150);
  // Taken over by the list at its first move, beyond the slop.
  EXPECT_THAT(log, ElementsAre("row1.down", "row1.drag", "row1.out", "row1.drag", "row1.drag", "row1.drag", "row1.up"));
  // Row 4 lay below the window and has come into it; the upper half of row 1 went above it and is clipped away.
  log.clear();
  tap({0, -120});
  EXPECT_THAT(log, ElementsAre("row4.down", "row4.up", "row4.click"));
  EXPECT_EQ(pointerEventsOf(world).topmostAt(pixelOf({0, 140})), rows[1]);
  EXPECT_EQ(pointerEventsOf(world).topmostAt(pixelOf({0, 170})), nullptr);

  // A finger that trembles a few pixels still clicks.
  log.clear();
  drag({0, -120}, {0, -115}, 2);
  EXPECT_THAT(log, ElementsAre("row4.down", "row4.drag", "row4.drag", "row4.up", "row4.click"));
}

TEST_F(Scrolling, TheWheelAndDragsStopAtTheEndsOfTheContent) {
  drag({0, 0}, {0, -200});
  EXPECT_DOUBLE_EQ(view.offset(), 0);
  pointer(Wheel{pixelOf({0, 0}), -3});  // towards the user: further down the list
  EXPECT_DOUBLE_EQ(view.offset(), 180);
  pointer(Wheel{pixelOf({0, 0}), -100});
  EXPECT_DOUBLE_EQ(view.offset(), 700);
  EXPECT_EQ(list.get<Panel>()->worldClip().min, Vec2(-200, -150));  // the window stays where it was
  view.resetPosition();
  EXPECT_EQ(list.position(), Vec2(0, 0));
  EXPECT_EQ(list.get<Panel>()->clipOffset, Vec2(0, 0));
}

TEST_F(Scrolling, AFlickGlidesOnAfterTheReleaseAndSlowsToAStop) {
  view.inertia = true;
  drag({0, -100}, {0, 50});  // 150 units in four frames of 0.025 s: 1500 units a second
  const double released = 150;
  EXPECT_GT(view.offset(), released);  // the frame of the release glides already
  for (int i = 0; i < 160; ++i) world.frame(0.025);
  EXPECT_FALSE(view.gliding());
  // Losing speed at the rate 6 a second, 1500 units a second carry about 1500 / 6 further.
  EXPECT_NEAR(view.offset(), released + 250, 40);
  // A press stops a glide at once.
  drag({0, 0}, {0, 150}, 4, false);
  pointer(PointerUp{0, pixelOf({0, 150})});
  pointer(PointerDown{0, pixelOf({0, 0})});
  const double caught = view.offset();
  world.frame(0.025);
  EXPECT_DOUBLE_EQ(view.offset(), caught);
}

TEST_F(Scrolling, ScrollingToShowAnItemMovesTheLeastAndTheBarFollowsBothWays) {
  Object& barObject = world.scene().createRoot("bar");
  barObject.add<Panel>();
  barObject.setPosition({300, 0});
  Slider& bar = barObject.add<Slider>();
  bar.direction = Slider::Direction::Vertical;
  barObject.add<physics::BoxCollider>().size = {20, 300};
  view.bar = bar;

  scrollIntoView(*rows[6]);  // row 6 spans -550 .. -450: its bottom comes to the window's, -150
  EXPECT_DOUBLE_EQ(view.offset(), 400);
  scrollIntoView(*rows[5]);  // already in view: nothing moves
  EXPECT_DOUBLE_EQ(view.offset(), 400);
  scrollIntoView(*rows[0]);
  EXPECT_DOUBLE_EQ(view.offset(), 0);
  view.scrollToEnd();
  world.frame(0.025);
  EXPECT_DOUBLE_EQ(bar.value(), 0);  // the thumb at the bottom of the bar
  // A tap on the bar a quarter down from its top shows the list a quarter down from its top.
  tap({300, 75});
  EXPECT_DOUBLE_EQ(bar.value(), 0.75);
  EXPECT_DOUBLE_EQ(view.offset(), 0.25 * 700);
  // With rows taken away the rest fits: the list goes back to its start and the bar goes.
  for (int i = 3; i < 10; ++i) rows[i]->setActive(false);
  world.frame(0.025);
  EXPECT_DOUBLE_EQ(view.offset(), 0);
  EXPECT_FALSE(barObject.activeSelf());
}

TEST_F(Scrolling, ADragAreaOutsideTheListDragsIt) {
  Object& back = world.scene().createRoot("background");
  back.add<Panel>().depth = -1;
  back.add<physics::BoxCollider>().size = {1280, 720};
  back.add<ScrollDragArea>().scrollView = view;
  drag({500, 0}, {500, 100});
  EXPECT_DOUBLE_EQ(view.offset(), 100);
}

}  // namespace
}  // namespace engine::widgets
