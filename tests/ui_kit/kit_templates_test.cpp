// The kit's templates as the core opens them: every piece found where the core looks for it, the buttons wired to
// the popup through real presses, and one picture of them all.
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/atlases.h"
#include "engine/render/headless.h"
#include "engine/resources/paths.h"
#include "engine/resources/prefabs.h"
#include "engine/resources/template.h"
#include "engine/text/shared_fonts.h"
#include "engine/widgets/label.h"
#include "engine/widgets/painter.h"
#include "kit_fixture.h"
#include "support/drawn_world.h"
#include "support/memory_texture.h"
#include "ui_kit/tolvic_btn.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine::ui_kit {
namespace {

using engine::widgets::Label;
using engine::widgets::Sprite;

// The five upper buttons stand 240 units apart from -480 to 480, inside the 1280-unit width, and
// the sixth hangs 90 below the middle one. Only "buy" names a message, so it alone can show that
// the attribute reaches the button.
constexpr const char* kButtonRow = R"(<Object name="row">
  <Button name="buy" style="buy" text="Buy" message="upClick" x="-480"/>
  <Button name="reward" style="reward" text="Reward" x="-240"/>
  <Button name="choose" style="choose" text="Select"/>
  <Button name="danger" style="danger" text="Close" x="240"/>
  <Button name="neutral" style="neutral" text="Heroes" x="480"/>
  <Button name="off" style="off" text="In use" y="-90"/>
</Object>)";

// The content folder, with one template of our own beside it.
std::unique_ptr<engine::resources::TemplateLibrary> contentWithButtonRow() {
  // One path is answered from memory and every other goes to the content folder, so the row is
  // instantiated by name exactly like a shipped template. The path arrives here with its .xml
  // ending, which callers of instantiate leave out.
  auto library = std::make_unique<engine::resources::TemplateLibrary>([](const std::string& file) {
    if (file == "Prefabs/test/buttonRow.xml") return std::optional<std::string>(kButtonRow);
    return engine::resources::readText(file, "");
  });
  library->loadAllStyles();
  return library;
}

// Member order matters: prefabs keeps to a library that must already exist, and atlases is built
// with maker, so each is declared after what it needs.
class KitTemplates : public Kit {
 protected:
  // The body runs after the members are built, so the address handed to the world is that of a
  // finished atlas set.
  KitTemplates() { engine::widgets::spriteSettingsOf(world).sprites = &atlases; }

  // Opened as the core opens a dialog: made from its template, named, under the main camera.
  engine::Object& open(const std::string& name) {
    engine::Object& popup = camera.adopt(prefabs.instantiate("Prefabs/" + name));
    popup.setName(name);
    world.frame(kFrame);
    return popup;
  }
  // A path that is not in the template is printed with the failure, which tells a renamed piece
  // from a wrong text.
  static Label& labelAt(engine::Object& popup, std::string_view path) {
    engine::Object* found = popup.find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found->get<Label>();
  }
  // Read at the moment of the press rather than stored, since a popup's pieces may still be moving
  // while it pops in. The result can go straight to tap because the camera stands at the origin.
  static engine::Vec2 at(engine::Object& popup, std::string_view path) { return popup.find(path)->worldPosition(); }

  support::MemoryTextureMaker maker;
  engine::render::Atlases atlases{engine::render::Atlases::besideBinary(), maker};
  std::unique_ptr<engine::resources::TemplateLibrary> library = contentWithButtonRow();
  engine::Prefabs prefabs{world, *library};
};

// Each pass opens a fresh dialog, because the press ends the life of the one before. All three
// callbacks are set each time and write their own path, so a list with just the pressed path
// proves both that the right one ran and that the other two did not.
TEST_F(KitTemplates, TheDialogHasItsTextsAndItsYesNoAndCloseButtonsReachThePopup) {
  for (const char* pressed : {"Child/YesBtn", "Child/NoBtn", "Child/CloseBtn"}) {
    SCOPED_TRACE(pressed);
    engine::Object& dialog = open("Dialog");
    labelAt(dialog, "Child/top_txt").setText("Quit?");
    labelAt(dialog, "Child/text").setText("Leave the island?");
    EXPECT_FALSE(labelAt(dialog, "Child/NoBtn/text").text().empty());
    UIPopup& popup = *dialog.get<UIPopup>();
    EXPECT_GT(dialog.get<engine::widgets::Panel>()->depth, 0);
    std::vector<std::string> answers;
    popup.OnYesCallback = [&](engine::Object&) { answers.push_back("Child/YesBtn"); };
    popup.OnNoCallback = [&](engine::Object&) { answers.push_back("Child/NoBtn"); };
    popup.OnCloseCallback = [&](engine::Object&) { answers.push_back("Child/CloseBtn"); };
    run(0.3);  // popped in
    // A handle turns empty when its object is destroyed, so it can still be asked after the
    // reference has become invalid.
    const engine::Handle<engine::Object> handle = dialog;
    tap(at(dialog, pressed));
    EXPECT_THAT(answers, ::testing::ElementsAre(pressed));
    EXPECT_FALSE(dialog.activeSelf());
    // 21 frames, just beyond the 0.4 seconds that a closed popup lives on.
    run(0.42);
    EXPECT_FALSE(handle);  // made from a template: destroyed after it closed
  }
}

TEST_F(KitTemplates, TheAlertAndTheToastHaveTheirLabelsAndTheAlertShieldsTheScene) {
  engine::Object& under = area(ui, "under", {0, 0});
  add<TolvicBtn>(under);
  engine::Object& alert = open("AlertDialog");
  labelAt(alert, "Child/text").setText("No connection");
  run(0.3);
  tap({0, 200});  // on the dimmer, off the frame
  EXPECT_TRUE(alert.activeSelf());
  EXPECT_TRUE(log.empty());
  bool confirmed = false;
  // Set only after the press on the dimmer, so the flag can come from the yes button alone.
  alert.get<UIPopup>()->OnYesCallback = [&](engine::Object&) { confirmed = true; };
  tap(at(alert, "Child/YesBtn"));
  EXPECT_TRUE(confirmed);

  engine::Object& toast = open("toast");
  labelAt(toast, "Child/text").setText("Saved");
  EXPECT_NE(toast.get<engine::widgets::Panel>(), nullptr);
  EXPECT_EQ(topmostPopup(world), nullptr) << "the alert has closed, and the Back key passes the toast by";
}

TEST_F(KitTemplates, AButtonIsOneLineWithItsStyleTextAndMessage) {
  engine::Object& row = ui.adopt(prefabs.instantiate("Prefabs/test/buttonRow"));
  world.frame(kFrame);
  engine::Object& buy = *row.child("buy");
  EXPECT_EQ(buy.get<Sprite>()->spriteName(), "ui/button_green");
  EXPECT_EQ(buy.get<TolvicBtn>()->message, "upClick");
  EXPECT_EQ(buy.child("text")->get<Label>()->text(), "Buy");
  // Walks every button of the row, so a style that falls below 56 units in height or 16 in font
  // size, or loses its bold text, is reported under the button's name.
  for (const engine::Object& button : row.children()) {
    EXPECT_GE(button.get<Sprite>()->size.y, 56) << button.name();
    EXPECT_GE(button.child("text")->get<Label>()->style().fontSize, 16) << button.name();
    EXPECT_TRUE(button.child("text")->get<Label>()->style().bold) << button.name();
  }
}

// Draws the kit's templates headless at 1280 × 720 over a stand-in scene: the button row in every style, the
// dialog, the alert and a toast. QUELBRINE_SHOTS=FOLDER keeps the picture.
class KitPicture : public Headless {
 protected:
  // The length of one pixel row in the buffer that readPixels returns. It has to equal the width
  // given to open, or the samples below would come from the wrong rows.
  static constexpr std::size_t kFullWidth = 1280;
  void SetUp() override { open(1280, 720); }
};

// Builds its own world and camera instead of using Kit, because here the widgets go to a renderer
// and no input is needed. The frames come first, then the draw list, then the picture and the
// pixel samples.
TEST_F(KitPicture, TheKitTemplatesDrawnTogether) {
  support::DrawnWorld drawn(*renderer, {1280, 720});
  engine::World& world = drawn.world;
  engine::Object& camera = world.scene().createRoot("camera");
  camera.add<engine::view::Camera>();
  std::unique_ptr<engine::resources::TemplateLibrary> library = contentWithButtonRow();
  engine::Prefabs prefabs(world, *library);

  engine::Object& hud = camera.addChild("hud");
  hud.add<engine::widgets::Panel>();
  // Lifts the whole row to the top: its lowest button ends up at 250 - 90 = 160.
  hud.adopt(prefabs.instantiate("Prefabs/test/buttonRow")).setPosition({0, 250});
  // The offset goes to Child and not to the root, so the dimmer, which hangs beside Child, stays
  // centred. The root's scale applies to the offset too: -370 at scale 0.8 moves the dialog by
  // -296 units.
  const auto place = [&](const char* name, engine::Vec2 at, double scale) -> engine::Object& {
    engine::Object& popup = camera.adopt(prefabs.instantiate(std::string("Prefabs/") + name));
    popup.find("Child")->setPosition(popup.find("Child")->position() + at);
    popup.setScale(scale);
    return popup;
  };
  engine::Object& dialog = place("Dialog", {-370, -110}, 0.8);
  dialog.find("Child/top_txt")->get<Label>()->setText("Quit");
  dialog.find("Child/text")->get<Label>()->setText("Leave the island for now? Your heroes keep fighting.");
  engine::Object& alert = place("AlertDialog", {430, -130}, 0.8);
  alert.find("Child/text")->get<Label>()->setText("The server cannot be reached. Please try again.");
  alert.find("dimmer")->setActive(false);  // one dimmed layer is enough to see
  engine::Object& toast = place("toast", {0, -95}, 1);
  toast.find("Child/text")->get<Label>()->setText("Saved: 128K 450 gold");
  for (int i = 0; i < 25; ++i) world.frame(0.02);  // popped in

  engine::render::DrawList list;
  engine::widgets::paintWorld(world, list);
  renderer->clear({0.28f, 0.55f, 0.72f, 1});
  renderer->draw(list);
  const auto file = shoot("kit-templates.png");
  // Loading the file again proves that a readable image was written; its pixels are not compared,
  // the samples below come from the renderer.
  SDL_Surface* picture = IMG_Load(file.c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  SDL_FreeSurface(picture);

  // The yes button is green beside its label; the scene beyond the frames lies under the dimmer.
  const std::vector<std::uint32_t> pixels = renderer->readPixels();
  // Turns a point in units, with y up from the middle, into an index in the row-by-row pixel
  // buffer. The fractions are cut off before the row is multiplied, otherwise a part of a row
  // would shift the column.
  const auto pixelAt = [&](engine::Vec2 units) {
    const engine::Vec2 p = renderer->view().toPixels(units);
    return pixels[static_cast<std::size_t>(p.y) * kFullWidth + static_cast<std::size_t>(p.x)];
  };
  // Works out to x = 0.8 * -510 - 70 = -478 and y = 0.8 * -250 = -200. The 70 is outside the
  // scaling, so it is a distance in window units. Moving or scaling the dialog above means
  // changing these numbers as well.
  const std::uint32_t yes = pixelAt({0.8 * (-370 - 140) - 70, 0.8 * (-110 - 140)});
  EXPECT_GT(green(yes), red(yes) + 40);
  EXPECT_GT(green(yes), blue(yes) + 60);
  // Ten units in from the top left corner, where no frame reaches. The background's blue is 0.72 *
  // 255, about 184, and the dimmer must bring it below 60 percent of that, about 110. Only the
  // dialog's dimmer can do it, as the alert's is switched off.
  const std::uint32_t corner = pixelAt({-630, 350});
  EXPECT_LT(blue(corner), 0.72 * 255 * 0.6);
}

}  // namespace
}  // namespace quelbrine::ui_kit
