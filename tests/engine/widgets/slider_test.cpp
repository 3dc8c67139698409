#include "engine/widgets/slider.h"

#include "engine/widgets/sprite.h"
#include "widget_fixture.h"

namespace engine::widgets {
namespace {

// Writes the value of every slider that tells it of a change.
class ValueLog : public Component {
 public:
  std::vector<double> values;
  static void describe(ComponentClass<ValueLog> c) { c.message("OnValueChange", &ValueLog::changed); }
  void changed(Object* slider) { values.push_back(slider->get<Slider>()->value()); }
};
ENGINE_COMPONENT(ValueLog);

// A bar 200 wide from x = -100 to 100, with a thumb on it and a fill.
class Sliding : public Widgets {
 protected:
  Sliding() {
    Object& ui = panel("ui", 0);
    Swatch& track = swatch(ui, "slider", 1, 0);
    track.size = {200, 20};
    track.object().add<physics::BoxCollider>().size = {200, 20};
    slider = &track.object().add<Slider>();
    Object& knob = swatch(track.object(), "thumb", 1, 1).object();
    knob.get<Swatch>()->size = {30, 30};
    knob.add<physics::BoxCollider>().size = {30, 30};
    slider->thumb = knob;
    slider->fill = track.object().addChild("fill").add<Sprite>();
    slider->target = world.scene().createRoot("screen");
    receiver = &slider->target.get()->add<ValueLog>();
    world.frame(0.025);
  }
  Slider* slider = nullptr;
  ValueLog* receiver = nullptr;
};

TEST_F(Sliding, DraggingTheThumbOrTappingTheBarMovesTheValueAndTellsTheTarget) {
  EXPECT_EQ(slider->thumb.get()->position().x, -100);
  drag({-100, 0}, {50, 5}, 3);  // the thumb, grabbed at 0, let go three quarters along
  EXPECT_DOUBLE_EQ(slider->value(), 0.75);
  EXPECT_EQ(slider->thumb.get()->position().x, 50);
  EXPECT_DOUBLE_EQ(slider->fill.get()->fillAmount, 0.75);
  EXPECT_THAT(receiver->values, ::testing::ElementsAre(0, 0.25, 0.5, 0.75));
  drag({50, 0}, {400, 0}, 1);  // beyond the end of the bar
  EXPECT_DOUBLE_EQ(slider->value(), 1);
  tap({-90, 0});
  EXPECT_DOUBLE_EQ(slider->value(), 0.05);
}

TEST_F(Sliding, StepsRoundTheValueAndSettingItByCodeTellsTooEvenUnchanged) {
  slider->steps = 5;  // 0, 0.25, 0.5, 0.75, 1
  tap({15, 0});       // 0.575
  EXPECT_DOUBLE_EQ(slider->value(), 0.5);
  receiver->values.clear();
  slider->setValue(0.5);
  slider->setValue(0.9);
  EXPECT_THAT(receiver->values, ::testing::ElementsAre(0.5, 1));
}

}  // namespace
}  // namespace engine::widgets
