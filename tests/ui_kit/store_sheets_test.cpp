// The store's and the video's sheets on their real templates, answered by real presses: what the player sees, and
// what the store and the video hear back.
#include "ui_kit/store_sheets.h"

#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "core/localization.h"
#include "engine/render/atlases.h"
#include "engine/render/headless.h"
#include "engine/resources/paths.h"
#include "engine/resources/prefabs.h"
#include "engine/resources/template.h"
#include "engine/widgets/label.h"
#include "engine/widgets/painter.h"
#include "kit_fixture.h"
#include "platform/store_catalog.h"
#include "support/drawn_world.h"
#include "support/memory_texture.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine::ui_kit {
namespace {

using platform::PurchaseFailure;

// Joins a local store and a local video to the sheets under test, and listens to both beside them.
// Members are built from top to bottom: sheets needs the four objects above it, and each
// subscription follows the lists it writes to, so it is gone before they are.
class Sheets : public Kit {
 protected:
  // Styles are loaded here, after sheets is built but before a test can open one, so a sheet's
  // template finds them.
  Sheets() {
    engine::widgets::spriteSettingsOf(world).sprites = &atlases;
    library.loadAllStyles();
    // Marks what went through the translation, so that the test sees every text that the player reads translated.
    kitServicesOf(world).translate = [](std::string_view korean) { return "[" + std::string(korean) + "]"; };
  }

  // Null when no sheet of that name hangs under the camera. A closed sheet stays there until it is
  // destroyed, so a test that opens several waits between them, or it could be handed the old one.
  engine::Object* sheet(std::string_view name) { return camera.child(name); }
  // A missing path fails the test and gives an empty text, so the remaining checks still run.
  std::string textAt(engine::Object& popup, std::string_view path) {
    engine::Object* found = popup.find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? found->get<engine::widgets::Label>()->text() : "";
  }
  // Aims at where the button is now, so the sheet should have finished popping in before this is
  // called.
  void press(engine::Object& popup, std::string_view path) { tap(popup.find(path)->worldPosition()); }

  support::MemoryTextureMaker maker;
  engine::render::Atlases atlases{engine::render::Atlases::besideBinary(), maker};
  engine::resources::TemplateLibrary library;
  engine::Prefabs prefabs{world, library};
  // The price is a ready text for each product, and the sheet shows it as it stands.
  platform::LocalStore store{{{"quelbrine_ruby399", "$3.99"}, {"quelbrine_luckybag", "$9.99"}}};
  // The video takes its time from the world's real clock, so run moves it forward and the test
  // never waits for real seconds.
  platform::CardVideo video{[this] { return world.clocks().realTime(); }};
  StoreSheets sheets{world, prefabs, store, video};

  std::vector<std::string> purchased;
  std::vector<PurchaseFailure> failed;
  // Each answer goes into a list and not a flag, so an answer given twice would show.
  platform::Subscription events = store.connect({
      .purchased = [this](const std::string& id) { purchased.push_back(id); },
      .failed = [this](const std::string&, PurchaseFailure why) { failed.push_back(why); },
  });
  // Payment and closing are counted apart, because a video can close without having paid.
  std::vector<bool> closed;
  int paid = 0;
  platform::Subscription paying = video.onCompleted([this] { ++paid; });
  platform::Subscription closing = video.onClosed([this](bool completed) { closed.push_back(completed); });
};

// The price is the one text expected without brackets: it comes from the store and does not pass
// through the translation, while the title, the notice and the button do.
TEST_F(Sheets, APurchaseAsksWithTheProductItsPriceAndTheNoticeAndBuyCompletesIt) {
  store.purchase("quelbrine_ruby399");
  run(0.3);
  engine::Object* asked = sheet(StoreSheets::kPurchaseSheet);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(textAt(*asked, "Child/product"), "[" + std::string(platform::productTitle("quelbrine_ruby399")) + "]");
  EXPECT_EQ(textAt(*asked, "Child/priceBack/price"), "$3.99");
  EXPECT_EQ(textAt(*asked, "Child/noticeBack/notice"), "[" + std::string(platform::kNoMoneyNotice) + "]");
  EXPECT_EQ(textAt(*asked, "Child/BuyBtn/text"), "[" + std::string(kBuyText) + "]");
  EXPECT_GT(asked->get<engine::widgets::Panel>()->depth, 80) << "above the core's dialogs and toasts";
  EXPECT_TRUE(purchased.empty()) << "nothing is bought before the player says so";

  press(*asked, "Child/BuyBtn");
  EXPECT_EQ(purchased, std::vector<std::string>{"quelbrine_ruby399"});
  EXPECT_TRUE(failed.empty());
  EXPECT_FALSE(asked->activeSelf());
  // Taken while the closed sheet still exists, inactive. The pointer must not be used after the
  // half second that follows, but the handle can be asked.
  const engine::Handle<engine::Object> gone = asked->handle();
  run(0.5);
  EXPECT_FALSE(gone);
}

// The failures are cleared for each answer, so each must give exactly one cancellation. The
// purchases are never cleared, so the last check covers all three rounds.
TEST_F(Sheets, CancelTheCloseButtonAndTheBackKeyEachCancelThePurchase) {
  for (const char* answer : {"Child/CancelBtn", "Child/CloseBtn", "back"}) {
    SCOPED_TRACE(answer);
    failed.clear();
    store.purchase("quelbrine_luckybag");
    run(0.3);
    engine::Object* asked = sheet(StoreSheets::kPurchaseSheet);
    ASSERT_NE(asked, nullptr);
    // The Back key has no button in the template, so this case goes through the function that
    // closes the topmost popup.
    if (std::string_view(answer) == "back")
      EXPECT_TRUE(closeTopmostPopup(world));
    else
      press(*asked, answer);
    EXPECT_EQ(failed, std::vector<PurchaseFailure>{PurchaseFailure::Cancelled});
    EXPECT_FALSE(asked->activeSelf());
    // Longer than the 0.4 seconds before a closed sheet is destroyed, so the next round finds its
    // own sheet.
    run(0.5);
  }
  EXPECT_TRUE(purchased.empty());
}

TEST_F(Sheets, ASheetGoneWithItsSceneCancelsAndTheStoreTakesTheNextPurchase) {
  store.purchase("quelbrine_luckybag");
  // Destroying the object passes by its buttons and the popup's closing, as happens when a scene
  // is dropped. The store must still hear an answer, or it would go on waiting for this purchase.
  sheet(StoreSheets::kPurchaseSheet)->destroy();
  world.frame(kFrame);
  EXPECT_EQ(failed, std::vector<PurchaseFailure>{PurchaseFailure::Cancelled});
  store.purchase("quelbrine_luckybag");
  ASSERT_NE(sheet(StoreSheets::kPurchaseSheet), nullptr) << "not refused as busy";
  // Still the one failure from before: the second purchase was neither refused nor cancelled.
  EXPECT_EQ(failed.size(), 1u);
}

// Payment comes as the five seconds run out, with the card still open; closing it afterwards
// reports a completed video and does not pay again.
TEST_F(Sheets, TheVideoCardCountsDownOnTheRealClockAndPaysOnlyWhenClosedAfterItsFiveSeconds) {
  video.load();
  ASSERT_TRUE(video.show());
  engine::Object* card = sheet(StoreSheets::kVideoSheet);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(textAt(*card, "Child/top_txt"), "[" + std::string(kVideoTitle) + "]");
  EXPECT_EQ(textAt(*card, "Child/screen/notice"), "[" + std::string(kVideoNotice) + "]");
  std::string waiting = "[" + std::string(kVideoWaiting) + "]";
  // The placeholder is three characters long. A waiting text without it would make find return
  // npos, and replace would then throw.
  waiting.replace(waiting.find("{0}"), 3, "5");
  EXPECT_EQ(textAt(*card, "Child/card/countdown"), waiting);
  freeze();  // a frozen game does not hold the card
  run(2.5);
  // After 2.5 of 5 seconds the rest is shown rounded up, as 3. Only the digit is looked for, so
  // the wording around it may change.
  EXPECT_NE(textAt(*card, "Child/card/countdown").find('3'), std::string::npos);
  EXPECT_EQ(paid, 0);
  // Brings the total to 5.1 seconds, just past the end.
  run(2.6);
  EXPECT_EQ(paid, 1) << "watched to its end";
  EXPECT_EQ(textAt(*card, "Child/card/countdown"), "[" + std::string(kVideoWatched) + "]");
  const auto* fill = card->find("Child/card/barBack/fill")->get<engine::widgets::Sprite>();
  EXPECT_DOUBLE_EQ(fill->fillAmount, 1);
  thaw();
  press(*card, "Child/NoBtn");
  EXPECT_EQ(closed, std::vector<bool>{true});
  EXPECT_FALSE(card->activeSelf());
  EXPECT_EQ(paid, 1);
}

// One second is well short of five, so each ending must report false. The payments are checked
// once after the loop and so cover all four endings.
TEST_F(Sheets, AVideoClosedEarlyByItsButtonsTheBackKeyOrItsScenePaysNothingAndTheNextOneShows) {
  for (const char* ending : {"Child/NoBtn", "Child/CloseBtn", "back", "scene"}) {
    SCOPED_TRACE(ending);
    closed.clear();
    video.load();
    ASSERT_TRUE(video.show());
    run(1);
    engine::Object* card = sheet(StoreSheets::kVideoSheet);
    ASSERT_NE(card, nullptr);
    const std::string_view how = ending;
    if (how == "back")
      EXPECT_TRUE(closeTopmostPopup(world));
    else if (how == "scene")
      card->destroy();
    else
      press(*card, ending);
    // Gives the destroyed card of the "scene" case a frame in which to report its end; the other
    // cases have already had theirs.
    world.frame(kFrame);
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_FALSE(video.showing());
    run(0.5);
  }
  EXPECT_EQ(paid, 0);
}

// Sheets hang under the main camera, so without one there is nowhere to show them. Both answers
// must arrive inside the call itself, as no frame runs before they are checked. The video's show
// still returns true, and the caller learns the outcome from the closing.
TEST_F(Sheets, WithoutACameraAPurchaseIsCancelledAndAVideoClosedAtOnce) {
  camera.destroy();
  world.frame(kFrame);
  store.purchase("quelbrine_ruby399");
  EXPECT_EQ(failed, std::vector<PurchaseFailure>{PurchaseFailure::Cancelled});
  video.load();
  EXPECT_TRUE(video.show());
  EXPECT_EQ(closed, std::vector<bool>{false});
  EXPECT_FALSE(video.showing());
}

// Both sheets drawn headless at 1280 × 720 in the game's translations, the purchase over the video. The purchase
// sheet's buttons stay green and red under their texts. QUELBRINE_SHOTS=FOLDER keeps the pictures.
class SheetPictures : public Headless, public ::testing::WithParamInterface<const char*> {
 protected:
  // The distance is scaled with the sheet: 430 * 0.72 is about 310 units to either side, close to
  // the middle of each half of the window.
  static constexpr double kSmall = 0.72, kApart = 430;
  void SetUp() override { open(1280, 720); }
};

TEST_P(SheetPictures, BothSheetsInTheLanguage) {
  const std::string language = GetParam();
  std::ifstream table(engine::resources::root() / "XmlData/localization.xml");
  std::stringstream text;
  text << table.rdbuf();
  // Declared before the world, so it outlives the translation hook that refers to it.
  Localization localization;
  ASSERT_TRUE(localization.load(language == "Korean" ? "" : language, text.str()));

  support::DrawnWorld drawn(*renderer, {1280, 720});
  engine::World& world = drawn.world;
  // Set before any sheet is made, so the labels are laid out for the right script from the start.
  engine::widgets::textSettingsOf(world).script = engine::text::scriptForLanguage(language);
  kitServicesOf(world).translate = [&](std::string_view korean) { return localization.getString(korean); };
  world.scene().createRoot("camera").add<engine::view::Camera>();
  engine::resources::TemplateLibrary library;
  library.loadAllStyles();
  engine::Prefabs prefabs(world, library);
  platform::LocalStore store{{{"quelbrine_package_starter999", "$9.99"}}};
  platform::CardVideo video{[&] { return world.clocks().realTime(); }};
  StoreSheets sheets(world, prefabs, store, video);
  video.load();
  video.show();
  // Two of the card's five seconds; with the half second below it stands at 2.5, so the picture
  // still shows a running countdown.
  for (int i = 0; i < 100; ++i) world.frame(0.02);  // two seconds into the card
  store.purchase("quelbrine_package_starter999");
  for (int i = 0; i < 25; ++i) world.frame(0.02);  // popped in
  // Side by side, at the scale of a small phone.
  const auto place = [&](std::string_view name, double x) {
    // Moves Child and not the sheet itself, which leaves the dimmer in the middle of the screen.
    engine::Object& sheet = *engine::view::Camera::main(world)->object().child(name);
    sheet.setScale(kSmall);
    sheet.find("Child")->setPosition({x, 0});
  };
  place(StoreSheets::kPurchaseSheet, -kApart);
  place(StoreSheets::kVideoSheet, kApart);
  // Only the purchase sheet's dimmer stays on, so the scene is not darkened twice.
  engine::view::Camera::main(world)->object().child(StoreSheets::kVideoSheet)->child("dimmer")->setActive(false);

  engine::render::DrawList list;
  engine::widgets::paintWorld(world, list);
  renderer->clear({0.28f, 0.55f, 0.72f, 1});
  renderer->draw(list);
  // The language is part of the name, so the runs do not overwrite each other's picture.
  const auto file = shoot("store-sheets-" + language + ".png");
  SDL_Surface* picture = IMG_Load(file.c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  SDL_FreeSurface(picture);
  const std::vector<std::uint32_t> pixels = renderer->readPixels();
  const auto pixelAt = [&](engine::Vec2 units) {
    const engine::Vec2 p = renderer->view().toPixels(units);
    return pixels[static_cast<std::size_t>(p.y) * 1280 + static_cast<std::size_t>(p.x)];
  };
  // x = 0.72 * -695, about -500, and y about -122. The red sample below mirrors it, 265 sheet
  // units to the other side of the sheet's middle, so a change of kApart or kSmall moves both
  // along.
  const std::uint32_t buy = pixelAt({kSmall * (-kApart - 150 - 115), kSmall * -170});
  EXPECT_GT(green(buy), red(buy) + 40);
  const std::uint32_t cancel = pixelAt({kSmall * (-kApart + 150 + 115), kSmall * -170});
  EXPECT_GT(red(cancel), green(cancel) + 60);
}

INSTANTIATE_TEST_SUITE_P(Languages, SheetPictures, ::testing::Values("Korean", "English", "Japanese"));

}  // namespace
}  // namespace quelbrine::ui_kit
