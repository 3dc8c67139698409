/*
 * Loads widgets from template text and checks that attributes, references between widgets and
 * errors come through. The fixture keeps the texts in a map that stands in for files, and a
 * template library reads from it for the prefabs. One test builds a popup, adds it to the scene,
 * runs a frame and then works its list and text field with the pointer and typed text. The other
 * loads broken templates and looks for the file and the bad name in the error.
 */
#include <gmock/gmock.h>

#include "engine/resources/content_error.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/object.h"
#include "engine/widgets/anchor.h"
#include "engine/widgets/drag_drop.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/text_input.h"
#include "engine/widgets/typewriter.h"
#include "test_atlas.h"
#include "widget_fixture.h"

namespace engine::widgets {
namespace {

// A popup with every widget, written as the game's templates are.
constexpr const char* kPopup = R"(<Panel name="popup" depth="3">
  <Sprite name="frame" sprite="ui/frame" kind="sliced" size="600 400" component="Anchor" horizontal="stretch" offset="40 0"/>
  <Object name="list" component="Panel ScrollView" clipping="true" clipSize="300 200" bar="bar" x="-100">
    <Object name="grid" component="Grid" arrangement="vertical" cellSize="300 100" y="50">
      <Sprite name="row${i}" repeat="4" sprite="ui/frame" size="300 90" component="BoxCollider"/>
    </Object>
  </Object>
  <Sprite name="bar" sprite="ui/frame" component="BoxCollider Slider" direction="vertical" size="20 200" x="100" thumb="knob">
    <Sprite name="knob" sprite="ui/coin" naturalSize="true"/>
  </Sprite>
  <Sprite name="gauge" sprite="ui/frame" kind="radialFill" fillAmount="0.25" flipX="true" y="-150"/>
  <TextInput name="input" component="BoxCollider" size="200 40" characterLimit="8" message="nameEntered" y="150">
    <Label name="text" align="left" fontSize="20"/>
  </TextInput>
  <Label name="story" text="Ahoy" component="Typewriter" charactersPerSecond="30" clock="engine" finishOnTap="true"/>
  <Object name="stats" component="Table" columns="2" padding="4 2"/>
  <Sprite name="tower" sprite="ui/coin" component="BoxCollider DragItem" returnHome="false" x="250"/>
  <Sprite name="slot" sprite="ui/frame" component="BoxCollider DropSurface" message="towerPlaced" x="250" y="-150"/>
</Panel>)";

class WidgetTemplates : public Widgets {
 protected:
  // The atlas is in place before any template is loaded, so an unknown sprite name fails while
  // loading and not at the first drawing.
  WidgetTemplates() {
    atlas.add("ui/coin", 0xff00ffff, {{-32, -10}, {32, 54}});
    atlas.add("ui/frame", 0xffffffff, Rect::around({0, 0}, {64, 64}), {16, 16, 16, 16});
    spriteSettingsOf(world).sprites = &atlas;
  }
  // Each text gets a file of its own, since the library keeps what it has read.
  std::unique_ptr<Object> make(const std::string& text) {
    // The map grows by one with each call, so the names run popup0, popup1 and so on without
    // repeating. The text is stored before the prefab is asked for, because the library reads it
    // during that call.
    const std::string name = "Prefabs/popup" + std::to_string(files.size());
    files[name + ".xml"] = text;
    return prefabs.instantiate(name);
  }

  TestAtlas atlas;
  std::map<std::string, std::string> files;
  // Looks a file up in `files` and answers nullopt for one that is not there. The members are
  // declared in the order they depend on each other: the texts, the library that reads them, then
  // the prefabs that use the library.
  resources::TemplateLibrary library{[this](const std::string& file) -> std::optional<std::string> {
    const auto found = files.find(file);
    return found == files.end() ? std::nullopt : std::optional(found->second);
  }};
  Prefabs prefabs{world, library};
};

TEST_F(WidgetTemplates, APopupOfEveryWidgetLoadsAndWorks) {
  // make() returns an object that belongs to no scene yet; addRoot() takes it over and gives back
  // a reference.
  Object& popup = world.scene().addRoot(make(kPopup));
  world.frame(0.025);
  // The offset of 40 is kept free at both sides, so 80 comes off the window's width and the 600 of
  // the template is replaced.
  EXPECT_EQ(popup.find("frame")->get<Sprite>()->size.x, 1280 - 80);  // stretched across the screen
  Sprite& knob = *popup.findDeep("knob")->get<Sprite>();
  // naturalSize takes the size from the coin's box, as the template gives none.
  EXPECT_EQ(knob.size, Vec2(64, 64));
  Sprite& gauge = *popup.find("gauge")->get<Sprite>();
  EXPECT_EQ(gauge.kind, SpriteKind::RadialFill);
  EXPECT_TRUE(gauge.flipX);
  // Cells are 100 high and run downwards from row1 at 0, so row4 lies 3 × 100 below.
  EXPECT_EQ(popup.findDeep("row4")->position(), Vec2(0, -300));  // copies count from 1
  EXPECT_EQ(popup.find("stats")->get<Table>()->columns, 2);
  EXPECT_EQ(popup.find("story")->get<Typewriter>()->clock, Typewriter::Clock::Engine);
  EXPECT_FALSE(popup.find("tower")->get<DragItem>()->returnHome);

  // The list scrolls under a drag, and its bar, found by its path, follows.
  ScrollView& list = *popup.find("list")->get<ScrollView>();
  EXPECT_EQ(list.bar.get(), popup.find("bar")->get<Slider>());
  // Four moves of 25 up, with the pointer still held, so the offset is exactly the distance
  // dragged. Releasing here would start the glide and spoil the exact comparison.
  drag({-100, 30}, {-100, 130}, 4, false);
  EXPECT_DOUBLE_EQ(list.offset(), 100);
  pointer(PointerUp{0, pixelOf({-100, 130})});
  // The list keeps the speed of the drag when it is let go, so the frame of the release already
  // carries it past 100.
  EXPECT_GT(list.offset(), 100);  // gliding on
  EXPECT_LT(list.bar.get()->value(), 1);

  // The field takes its label from below and keeps to its limit.
  tap({0, 150});
  // Fifteen characters go in and the limit of 8 from the template keeps "Castaway".
  world.input().push(engine::TextInput{"Castaway Marlow"});
  world.frame(0.025);
  EXPECT_EQ(popup.find("input")->get<widgets::TextInput>()->text(), "Castaway");
  EXPECT_EQ(popup.find("input/text")->get<Label>()->text(), "Castaway");
}

TEST_F(WidgetTemplates, AnUnknownSpriteOrKindIsAnErrorThatNamesTheFileAndTheName) {
  // Each pair holds a template and the bad name its error has to mention: first a sprite the atlas
  // lacks, then a kind that does not exist.
  for (const auto& [text, named] : {std::pair{R"(<Sprite sprite="ui/no_such_thing"/>)", "ui/no_such_thing"},
                                    std::pair{R"(<Sprite sprite="ui/coin" kind="tiled"/>)", "tiled"}}) {
    try {
      make(text);
      // Records the failure and goes on, where FAIL() would leave the test and skip the second
      // template.
      ADD_FAILURE() << "no error for " << named;
    } catch (const resources::ContentError& error) {
      // Only the start of the name is compared, since the number at its end differs between the
      // two templates.
      EXPECT_THAT(error.what(), ::testing::HasSubstr("Prefabs/popup"));
      EXPECT_THAT(error.what(), ::testing::HasSubstr(named));
    }
  }
}

}  // namespace
}  // namespace engine::widgets
