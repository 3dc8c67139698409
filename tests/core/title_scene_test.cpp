/*
 * Leads players through the title against a test backend: version check, consent, nickname, intro
 * and hub, with each refusal on the way. Accounts live in the backend and not in the run, so a
 * title opened again meets what an earlier one stored, and a test can prepare an account through a
 * session before opening it. Objects are found and tapped by name, and settleChange lets a scene
 * change finish before the scene is checked. The rules for reading a nickname are also tested on
 * their own, without a scene.
 */
#include "core/title/nickname.h"
#include "engine/widgets/label.h"
#include "scene_flow_fixture.h"

namespace quelbrine::testing {
namespace {

using ::testing::ElementsAre;

class TitleFlow : public SceneFlow {
 protected:
  // Dereferences what it finds, so it may be called only while the nickname dialog is open.
  engine::widgets::TextInput& nicknameField() { return *shown("input")->get<engine::widgets::TextInput>(); }
  // Types a name into the open nickname dialog and confirms it; the backend's answer comes within a few frames.
  void confirmName(std::string_view name) {
    type(name);
    tap("confirm");
    run->run(0.2);
  }
  // Asks the backend through a session of its own, so it shows what is really stored and not what
  // the running game believes.
  std::optional<backend::Account> account() {
    Session s = session();
    return s.ask<backend::Account>([&](auto answer) { s.client->account(answer); });
  }
};

TEST_F(TitleFlow, ANewPlayerAgreesNamesThemselfWatchesTheIntroAndIsInTheHubAndTheNextStartGoesStraightThere) {
  GameManager& core = openedTitle();
  EXPECT_EQ(shown("Version")->get<engine::widgets::Label>()->text(), "Ver : 1.60");
  EXPECT_EQ(shown("Connecting"), nullptr) << "the version check has answered";
  EXPECT_EQ(run->popups.find("AlertDialog"), nullptr) << "1.6 is the published version";
  EXPECT_EQ(shown("privacyPopUp"), nullptr);

  tap("start");
  ASSERT_NE(shown("privacyPopUp"), nullptr) << "a new account is asked for its consent first";
  tap("agree");
  EXPECT_EQ(shown("privacyPopUp"), nullptr);
  ASSERT_NE(shown("InputDialog"), nullptr);
  EXPECT_EQ(shown("tip")->get<engine::widgets::Label>()->text(), core.getString(TitleScene::kNicknameTip));
  EXPECT_EQ(shown("hint")->get<engine::widgets::Label>()->text(), "Please enter a name!");

  // The spaces are trimmed and two characters remain, so the name is sent as "Mo." and shown as
  // "Mo"; the account below holds the dotted form.
  confirmName("  Mo  ");
  settleChange();
  ASSERT_EQ(scene(), "Intro");
  EXPECT_EQ(core.playerName, "Mo") << "a two-letter name is shown without its dot";
  EXPECT_FALSE(introDone());

  // Steps second by second and stops as soon as the hub is reached. The bound of 300 turns an
  // intro that never ends into a failed check instead of a hanging test.
  for (int second = 0; second < 300 && scene() != "Game"; ++second) run->run(1);
  settleChange();
  EXPECT_EQ(scene(), "Game") << "the whole intro plays to its end";
  EXPECT_TRUE(introDone());
  EXPECT_THAT(stored("lobbyData"), ::testing::Optional(::testing::HasSubstr("\"agree\":1")));
  EXPECT_EQ(account()->displayName, "Mo.");

  // A fresh start on the same account: consent, name and finished intro all come from what the
  // first pass stored.
  GameManager& again = openedTitle();
  tap("start");
  settleChange();
  EXPECT_EQ(scene(), "Game") << "neither consent, nickname nor intro again";
  EXPECT_EQ(again.playerName, "Mo");
}

TEST_F(TitleFlow, AnAccountWithANameButNoConsentAgreesAndGoesOnWithoutTheNicknameDialog) {
  {
    // Names the account before the title opens, which leaves it with a name but without consent.
    Session s = session();
    ASSERT_TRUE(s.ask<std::string>([&](auto answer) { s.client->setDisplayName("Marlow", answer); }));
  }
  run.reset();
  openedTitle(platform::Language::Korean);
  tap("start");
  tap("agree");
  EXPECT_EQ(shown("InputDialog"), nullptr);
  settleChange();
  EXPECT_EQ(scene(), "Intro");
}

TEST_F(TitleFlow, NamesTheDialogRefusesLeaveItOpenWithTheirReason) {
  {
    // Another device takes the name first. The list below tries it in lower case too, since names
    // that differ only in case count as the same.
    Session other = session("another-device");
    ASSERT_TRUE(other.ask<std::string>([&](auto answer) { other.client->setDisplayName("Marlow", answer); }));
  }
  // In Korean the shown texts equal the constants of TitleScene, so the toasts can be compared
  // with them directly.
  openedTitle(platform::Language::Korean);
  tap("start");
  tap("agree");
  const struct {
    std::string typed;
    std::string_view toast;
  } refused[] = {
      {"", TitleScene::kNicknameHint},        {"A", TitleScene::kTooShortText},
      {"   ", TitleScene::kTooShortText},     {"abcdefghijklmnop", TitleScene::kTooLongText},
      {"Marlow", TitleScene::kNameTakenText}, {"marlow", TitleScene::kNameTakenText},
  };
  for (const auto& name : refused) {
    SCOPED_TRACE(name.typed);
    // The dialog stays open after a refusal, so the last name has to be cleared before the next is
    // typed.
    nicknameField().setText("");
    confirmName(name.typed);
    EXPECT_EQ(toast(), name.toast);
    EXPECT_NE(shown("InputDialog"), nullptr);
  }
  // "Marlowe" passes the dialog's own checks, so the refusal has to come from the backend. An
  // error other than a taken name gets the general text.
  run->client->inject(backend::Call::SetDisplayName, backend::Fault::failing(backend::ErrorCode::InvalidInput));
  nicknameField().setText("");
  confirmName("Marlowe");
  EXPECT_EQ(toast(), TitleScene::kNameRefusedText) << "any other refusal";
  EXPECT_EQ(account()->displayName.value_or(""), "") << "nothing is stored";

  nicknameField().setText("");
  // A forbidden word is answered by an alert instead of a toast, and the field is emptied when
  // that alert closes.
  confirmName("bullshit");
  PopupRecord* alert = run->popups.find("AlertDialog");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->texts.at("Child/text"), TitleScene::kForbiddenWordText);
  alert->close();
  EXPECT_EQ(nicknameField().text(), "") << "closing the alert empties the field";
  EXPECT_EQ(scene(), "Title");
}

// The length is counted after trimming, in characters and not bytes: fifteen Hangul syllables take
// 45 bytes in UTF-8 and still fit, while sixteen letters are too long. Two characters get a dot
// when sent, and showing removes it again, so "ab" and "ab." both appear as "ab". "abc." has three
// characters before its dot and keeps it.
TEST(Nickname, IsTrimmedCountedInCharactersAndATwoCharacterNameIsMarked) {
  const struct {
    std::string_view typed;
    NicknameFault fault;
    std::string_view sent, shown;
  } cases[] = {
      {" ab ", NicknameFault::None, "ab.", "ab"},
      {"ab.", NicknameFault::None, "ab.", "ab"},
      {"abc.", NicknameFault::None, "abc.", "abc."},
      {"abc", NicknameFault::None, "abc", "abc"},
      {"해적", NicknameFault::None, "해적.", "해적"},
      {"abcdefghijklmno", NicknameFault::None, "abcdefghijklmno", "abcdefghijklmno"},
      {"가나다라마바사아자차카타파하가", NicknameFault::None, "가나다라마바사아자차카타파하가",
       "가나다라마바사아자차카타파하가"},
      {"abcdefghijklmnop", NicknameFault::TooLong, "", ""},
      {"\t\n ", NicknameFault::TooShort, "", ""},
      // The ideographic space of the Chinese and Japanese keyboards, and a no-break space, are white space too.
      {"\u3000ab\u3000", NicknameFault::None, "ab.", "ab"},
      {"\u00A0海賊王\u3000", NicknameFault::None, "海賊王", "海賊王"},
      {"\u3000\u3000\u3000", NicknameFault::TooShort, "", ""},
      {"", NicknameFault::Empty, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const NicknameEntry entry = readNickname(c.typed);
    EXPECT_EQ(entry.fault, c.fault);
    EXPECT_EQ(entry.sent, c.sent);
    // A refused entry carries no name to send, so there is nothing to show for it.
    if (c.fault == NicknameFault::None) {
      EXPECT_EQ(shownNickname(entry.sent), c.shown);
    }
  }
}

TEST_F(TitleFlow, ANewerPublishedVersionAsksForTheUpdateAndAnyAnswerOpensTheStoreAndQuits) {
  // Set before the title opens, because the version check reads it on the way in. 1.61 is above
  // the running 1.60, while an equal version raises no alert.
  backendSettings.titleData["version"] = R"({"android":1.61})";
  openedTitle();
  PopupRecord* alert = run->popups.find("AlertDialog");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->texts.at("Child/text"), "You need to update to the latest version. Update now?");
  // Closes the alert without choosing yes; that too opens the store page and quits.
  alert->close();
  EXPECT_THAT(links.opened, ElementsAre(kStorePage));
  EXPECT_EQ(run->quits, 1);
}

TEST_F(TitleFlow, StartBeforeTheVersionIsKnownOnlySaysThatTheGameIsConnecting) {
  // Opens the title without waiting for the version check, unlike openedTitle, so the tap comes
  // before its answer.
  open(platform::Language::Korean);
  tap("start");
  EXPECT_EQ(toast(), TitleScene::kConnectingText);
  EXPECT_EQ(shown("privacyPopUp"), nullptr);
  EXPECT_EQ(scene(), "Title");
}

TEST_F(TitleFlow, ThePrivacyDetailOpensTheShippedPageOfTheLanguageUnlessAnAddressIsSet) {
  openedTitle(platform::Language::Korean);
  tap("start");
  tap("detail");
  ASSERT_EQ(links.opened.size(), 1u);
  EXPECT_TRUE(links.opened[0].ends_with("Text/privacy_ko.html")) << links.opened[0];
  EXPECT_TRUE(std::filesystem::exists(links.opened[0]));

  // The English address also serves Japanese. The consent dialog is still open, so the same button
  // can be tapped again once the services are provided anew and the language is changed.
  run->services.privacyEnglish = "https://quelbrine.example/privacy";
  GameManager::provide(run->services);
  GameManager::Instance()->Launguage = platform::Language::Japanese;
  tap("detail");
  // The list keeps growing: its first entry is still the Korean page from above.
  EXPECT_THAT(links.opened, ElementsAre(::testing::_, "https://quelbrine.example/privacy"));
}

TEST_F(TitleFlow, BackClosesTheOpenDialogFirstAndOtherwiseAsksWhetherToQuit) {
  openedTitle();
  tap("start");
  press(engine::Key::Back);
  EXPECT_EQ(shown("privacyPopUp"), nullptr);
  EXPECT_EQ(run->popups.find("Dialog"), nullptr);
  // With no dialog left to close, the same key now asks about quitting.
  press(engine::Key::Back);
  PopupRecord* dialog = run->popups.find("Dialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->texts.at("Child/text"), "Do you want to quit the game?");
  dialog->yes();
  EXPECT_EQ(run->quits, 1);
}

}  // namespace
}  // namespace quelbrine::testing
