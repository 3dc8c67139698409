#include "kit_fixture.h"
#include "ui_kit/toggle_btn.h"
#include "ui_kit/touch_areas.h"

namespace quelbrine::ui_kit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class KitTouch : public Kit {};

TEST_F(KitTouch, AToggleCyclesItsPicturesAndReportsTheNewState) {
  ToggleBtn& toggle = add<ToggleBtn>(area("toggle"));
  toggle.Images = {"ui/check_off", "ui/check_on", "ui/toggle_on"};
  toggle.setChecked(2);
  std::vector<int> seen;
  toggle.OnToggleCallback = [&](engine::Object& sender) { seen.push_back(sender.get<ToggleBtn>()->toggleIdx); };
  world.frame(kFrame);
  EXPECT_EQ(toggle.ui2DSprite->spriteName(), "ui/toggle_on");

  tap();
  EXPECT_EQ(toggle.ui2DSprite->spriteName(), "ui/check_off");
  EXPECT_THAT(seen, ElementsAre(0));
  EXPECT_THAT(log, ElementsAre("toggle", "sound"));

  // Disabled by a screen that writes the flag: the click still cycles and sounds, but reports nothing.
  toggle.Disabled = true;
  tap();
  EXPECT_EQ(toggle.toggleIdx, 1);
  EXPECT_THAT(log, ElementsAre("toggle", "sound", "sound"));
  // Disabled through setDisable: the hit area is off, and the toggle is dimmed.
  toggle.setDisable(true);
  tap();
  EXPECT_EQ(toggle.toggleIdx, 1);
  EXPECT_FLOAT_EQ(toggle.ui2DSprite->alpha(), 0.5f);
}

TEST_F(KitTouch, AnEventAreaEitherTintsOrReports) {
  TouchEvent& tint = add<TouchEvent>(area("tint"));
  tint.btn = *tint.get<engine::widgets::Sprite>();
  tint.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  TouchEvent& report = add<TouchEvent>(area("report", {300, 0}));
  report.touchEvent = true;
  world.frame(kFrame);
  down();
  EXPECT_TRUE(tint.Press);
  EXPECT_EQ(tint.btn->color, tint.pressedColor);
  up();
  EXPECT_FALSE(tint.Press);
  EXPECT_EQ(tint.btn->color, engine::Color(1, 1, 1, 1));
  tap({300, 0});
  EXPECT_THAT(log, ElementsAre("report"));  // on down only, and never from the tinting one
}

TEST_F(KitTouch, APadIsHeldOnlyWhileItsOwnHitAreaIsTopmostUnderThePointer) {
  TouchPanel& pad = add<TouchPanel>(area("pad"));
  log.clear();
  engine::Object& cover = world.scene().createRoot("popup");
  cover.add<engine::widgets::Panel>().depth = 5;
  engine::Object& backdrop = cover.addChild("backdrop");
  backdrop.setPosition({300, 0});
  backdrop.add<engine::widgets::Sprite>();
  backdrop.add<engine::physics::BoxCollider>().size = {100, 100};
  world.frame(kFrame);

  down({20, 0});
  EXPECT_TRUE(pad.Press);
  moveTo({40, 10});
  EXPECT_THAT(log, ElementsAre("pad"));  // reported once, on the change
  moveTo({400, 0});
  EXPECT_FALSE(pad.Press);
  EXPECT_THAT(log, ElementsAre("pad", "pad"));
  up({400, 0});

  backdrop.setPosition({0, 0});  // a popup's backdrop now lies over the pad
  down({20, 0});
  EXPECT_FALSE(pad.Press);
  up({20, 0});
  EXPECT_THAT(log, ElementsAre("pad", "pad"));
}

struct SwipeCase {
  engine::Vec2 move;  // of one drag event, in window pixels with y up
  std::vector<std::string> sent;
};

TEST_F(KitTouch, ASwipeIsOneQuickHorizontalDragEventAPress) {
  const SwipeCase cases[] = {
      {{17, 0}, {"OnSwipRight"}},
      {{-17, 9}, {"OnSwipeLeft"}},
      {{16, 0}, {}},
      {{-16, 0}, {}},
      {{40, 10}, {}},
      {{40, -10}, {}},
  };
  add<SwipeArea>(area("swipe", {0, 0}));
  world.frame(kFrame);
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.move.x) + "," + std::to_string(c.move.y));
    messages.clear();
    down();
    pointer(engine::PointerMove{0, pixelOf({0, 0}) + engine::Vec2{c.move.x, -c.move.y}});
    pointer(
        engine::PointerMove{0, pixelOf({0, 0}) + engine::Vec2{c.move.x * 2, -c.move.y * 2}});  // at most one a press
    up(c.move * 2.0);
    EXPECT_EQ(messages, c.sent);
  }
  // A slow drag of small steps never swipes, however far it goes.
  log.clear();
  down({-40, 0});
  for (int x = -30; x <= 40; x += 10) moveTo({static_cast<double>(x), 0});
  up({40, 0});
  EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace quelbrine::ui_kit
