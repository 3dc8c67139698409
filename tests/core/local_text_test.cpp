/*
 * Builds labels and pictures in code as a template would hold them and checks what they show in
 * the current language. An object is kept off while its components are filled and then switched
 * on, because that is when the localizing component does its work. A test has to call open first,
 * as it provides the world and the language.
 */
#include "core/title/local_text.h"

#include "core/title/local_image.h"
#include "engine/render/atlases.h"
#include "scene_flow_fixture.h"

namespace quelbrine::testing {
namespace {

class LocalContent : public SceneFlow {
 protected:
  // A label written in the template with the text, switched on once its components are set.
  LocalText& localText(std::string text, std::function<void(LocalText&)> set = {}) {
    engine::Object& object = world().scene().createRoot("label");
    object.setActive(false);
    object.add<engine::widgets::Label>().setText(std::move(text));
    LocalText& local = object.add<LocalText>();
    if (set) set(local);
    object.setActive(true);
    return local;
  }
  // Only English and Japanese pictures are named, so Korean is left with the sprite set on the
  // widget.
  engine::widgets::Sprite& localImage(bool resize) {
    engine::Object& object = world().scene().createRoot("picture");
    object.setActive(false);
    auto& picture = object.add<engine::widgets::Sprite>();
    picture.setSpriteName("title/korean");
    auto& local = object.add<LocalImage>();
    local.en = "title/english";
    local.ja = "title/board";
    local.resizeImage = resize;
    object.setActive(true);
    run->settle();
    return picture;
  }
  // Gives the widgets the atlases from which a sprite's size is known; call it after open, whose
  // world it changes.
  void withSprites() { engine::widgets::spriteSettingsOf(world()).sprites = &atlases; }
};

TEST_F(LocalContent, ATemplateLabelShowsItsTrimmedTextTranslatedBetweenItsPreAndTail) {
  open(platform::Language::English);
  // The text is trimmed before the lookup and wrapped after it: "  건너뛰기 " becomes "건너뛰기", then
  // "Skip", then "[Skip]".
  EXPECT_EQ(localText("  건너뛰기 ", [](LocalText& t) { t.pre = "[", t.tail = "]"; }).label->text(), "[Skip]");
  EXPECT_EQ(localText("번역 없는 글").label->text(), "번역 없는 글");
  // With translation off the text is not even trimmed: the leading space stays.
  EXPECT_EQ(localText(" 건너뛰기", [](LocalText& t) { t.tanslateText = false; }).label->text(), " 건너뛰기");

  LocalText& changed = localText("확인");
  changed.changeText("동의하기");
  EXPECT_EQ(changed.label->text(), "Agree");
  // The Korean source is replaced too, not just the text on show.
  EXPECT_EQ(changed.korean, "동의하기");
}

TEST_F(LocalContent, KoreanShowsTheTrimmedSourceText) {
  open(platform::Language::Korean);
  EXPECT_EQ(localText("  건너뛰기 ").label->text(), "건너뛰기");
}

TEST_F(LocalContent, APictureIsTheLanguagesOwnAndTakesItsSizeWhenAsked) {
  open(platform::Language::English);
  withSprites();
  engine::widgets::Sprite& english = localImage(true);
  EXPECT_EQ(english.spriteName(), "title/english");
  EXPECT_EQ(english.size, (engine::Vec2{720, 160}));

  // Changed without a new open: a picture switched on from here on takes the new language.
  GameManager::Instance()->Launguage = platform::Language::Korean;
  engine::widgets::Sprite& korean = localImage(true);
  EXPECT_EQ(korean.spriteName(), "title/korean") << "Korean keeps the template's picture";
  EXPECT_EQ(korean.size, (engine::Vec2{540, 200})) << "and still takes its size";

  // The sprite measures 540 by 200, but without resizeImage the widget keeps its size.
  EXPECT_EQ(localImage(false).size, (engine::Vec2{100, 100})) << "a widget's own size";
}

}  // namespace
}  // namespace quelbrine::testing
