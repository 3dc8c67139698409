/*
 * Fills the settings popup from GameManager when it starts and turns its taps into changes of
 * sound, language, sign-in, player name and coupons. The handlers fetch GameManager::Instance()
 * again instead of keeping a pointer, and callbacks that capture the popup are wrapped in
 * engine::whileAlive. Choices that belong to the device go into the sealed preferences, while
 * names and coupons wait for the backend's answer before anything is paid or granted. A coupon is
 * looked up in the title data first; only a code not found there goes on through redeem to
 * CouponConsumed.
 */
#include "screens/meta/setting_popup.h"

#include "core/game_manager.h"
#include "core/preference_keys.h"
#include "engine/scene/world.h"
#include "engine/text/script.h"
#include "engine/widgets/text_input.h"
#include "platform/language.h"
#include "platform/links.h"
#include "platform/preference_store.h"
#include "platform/sign_in.h"
#include "screens/meta/coupon_rules.h"
#include "screens/meta/screen_parts.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {

namespace {

// The Korean texts double as the keys that tr and getString look translations up by, so rewording
// one here means changing its translation entry too.
constexpr std::string_view kNameLabel = "이름";
constexpr std::string_view kLogIn = "로그인";
constexpr std::string_view kLogOut = "로그아웃";
constexpr std::string_view kNameTip = "섬에서 사용할 이름을 적어주세요. 본인의 이름일수록 몰입도가 높아집니다!";
constexpr std::string_view kNotEnoughRubies = "루비가 충분하지 않습니다. 구입하시겠습니까?";
constexpr std::string_view kForbiddenWord = "허용되지 않는 단어를 포함하고 있습니다.";
constexpr std::string_view kNameTaken = "이미 사용된 이름입니다. 다른 이름을 입력하여 주세요!.";
constexpr std::string_view kNameRefused = "허용되지 않는 이름입니다.. 다른 이름을 입력하여 주세요!.";
constexpr std::string_view kResetQuestion = "모든 데이터가 삭제됩니다. 초기화 하시겠습니까?";
constexpr std::string_view kChooseStars = "별을 선택해 주세요.";
constexpr std::string_view kThanks = "평가 감사합니다. 업데이트시에 더 재미있게 만들도록 하겠습니다.";
constexpr std::string_view kEnterCoupon = "쿠폰을 입력해주세요!";
constexpr std::string_view kCouponUsed = "이미 사용된 쿠폰입니다.";
constexpr std::string_view kRubiesReceived = "루비를 받았습니다.";
constexpr std::string_view kInvalidCoupon = "잘못된 쿠폰입니다.";
// trFormat puts the number of uses so far in place of {0}, so translations refer to that one
// argument by the same index.
constexpr std::string_view kCouponLimit = "해당쿠폰이 {0}회 이상 사용되어 한도 초과입니다.";
// Counted in 16-bit units after trimming, not in bytes: a Hangul syllable is one unit but three
// bytes of UTF-8.
constexpr std::size_t kShortestCoupon = 3;
// Both the number of star objects openReview looks for, star0 to star4, and the number of lit
// stars that counts as a full rating.
constexpr std::size_t kStars = 5;

// Serves the name dialog and the coupon dialog, which keep their field at the same path. An unset
// dialog, a missing child and a child without a TextInput all give null, so callers need one test
// only.
engine::widgets::TextInput* inputOf(const engine::Handle<engine::Object>& dialog) {
  engine::Object* field = dialog ? dialog->find("Child/input") : nullptr;
  return field ? field->get<engine::widgets::TextInput>() : nullptr;
}

void closeDialog(const engine::Handle<engine::Object>& dialog) {
  if (dialog) dialog->setActive(false);
}

// Null without a core. The callers use the result untested because each has already made sure that
// the core exists; a new caller must do the same.
platform::PreferenceStore* sealed() {
  GameManager* core = GameManager::Instance();
  return core ? &core->sealedPreferences() : nullptr;
}

}  // namespace

ENGINE_COMPONENT(SettingPopup);

// The keys must equal the names platform::languageName returns and the object names of the choices
// in languageGrid; the values are what the popup shows. launguageSelect reads the map with at,
// which throws for a missing key, so a newly supported language needs a row here as well.
const std::map<std::string, std::string> SettingPopup::supportlaunguage{{"English", "English"},
                                                                        {"Japanese", "日本語"},
                                                                        {"Korean", "한국어"},
                                                                        {"ChineseSimplified", "简体中文"},
                                                                        {"ChineseTraditional", "繁體中文"}};

// The toggles member is left out on purpose of this list: openReview finds the stars by path and
// fills it at run time.
void SettingPopup::describe(engine::ComponentClass<SettingPopup> c) {
  c.message("SetGameScene", &SettingPopup::SetGameScene);
  c.field("cuponDialog", &SettingPopup::cuponDialog).field("starDialog", &SettingPopup::starDialog);
  c.field("InputDialog", &SettingPopup::InputDialog).field("languagePopup", &SettingPopup::languagePopup);
  c.field("cafe", &SettingPopup::cafe).field("talk", &SettingPopup::talk).field("donate", &SettingPopup::donate);
  c.field("signInBtn", &SettingPopup::signInBtn).field("music", &SettingPopup::music);
  c.field("effect", &SettingPopup::effect).field("userIDText", &SettingPopup::userIDText);
  c.field("userNameText", &SettingPopup::userNameText).field("languageText", &SettingPopup::languageText);
  c.field("languageGrid", &SettingPopup::languageGrid);
  c.message("BtnClick", &SettingPopup::BtnClick)
      .message("settingclick", &SettingPopup::settingclick)
      .message("soundClick", &SettingPopup::soundClick)
      .message("launguageSelect", &SettingPopup::launguageSelect)
      .message("signInBtnClick", &SettingPopup::signInBtnClick)
      .message("ChangeName", &SettingPopup::ChangeName)
      .message("ChangeNameOK", &SettingPopup::ChangeNameOK)
      .message("reviewDone", &SettingPopup::reviewDone)
      .message("talkClick", &SettingPopup::talkClick)
      .message("DonateBtn", &SettingPopup::DonateBtn)
      .message("CouponClick", &SettingPopup::CouponClick);
}

// Without a core the popup keeps whatever its template shows.
void SettingPopup::onStart() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  const CoreServices& services = core->services();
  // A button whose address is not set leads nowhere, so it is not shown.
  if (cafe) cafe->setActive(core->Launguage == platform::Language::Korean && !services.communityBoard.empty());
  if (talk) talk->setActive(!services.chatRoom.empty());
  if (donate) donate->setActive(platform::isMailAddress(services.volunteersMail));
  // The stored value is the toggle's own state as soundClick wrote it: 0 is muted, anything else
  // is audible.
  if (music) music->setChecked(sealed()->getInt(kMusicPreference));
  if (effect) effect->setChecked(sealed()->getInt(kEffectPreference));
  // A language that has no row in the map leaves the label's text alone.
  const auto shown = supportlaunguage.find(std::string(platform::languageName(core->Launguage)));
  if (languageText && shown != supportlaunguage.end()) languageText->setText(shown->second);
  if (userIDText) userIDText->setText(fmt::format("ID : {0}", core->BackendId));
  showName();
  // A platform without a sign-in service counts as signed out.
  showSignIn(core->signIn() && core->signIn()->signedIn());
}

// Reads the core without a test, so it may be called only where one is known to exist. Besides
// onStart, the answer to a name change calls it to show the new name.
void SettingPopup::showName() {
  GameManager* core = GameManager::Instance();
  if (userNameText) userNameText->setText(fmt::format("{0} : {1}", meta::tr(kNameLabel), core->playerName));
}

// The button names what a tap will do, not the present state: a signed-in player reads the log-out
// text.
void SettingPopup::showSignIn(bool signedIn) {
  if (signInBtn) meta::setLabel(*signInBtn, "text", meta::tr(signedIn ? kLogOut : kLogIn));
}

// One handler serves several buttons and tells them apart by object name, so renaming a button in
// the template cuts it off without an error. A name that matches no branch does nothing.
void SettingPopup::BtnClick(engine::Object* button) {
  GameManager* core = GameManager::Instance();
  if (!button || !core) return;
  const std::string& name = button->name();
  if (name == "languageBtn" && languagePopup) {
    languagePopup->setActive(true);
    // The marks are set again at each opening, so they follow the language in use. With Korean
    // chosen, the child named "Korean" gets 1 and the other toggles get 0.
    if (languageGrid)
      for (engine::Object& choice : languageGrid->children())
        if (auto* toggle = choice.get<ui_kit::ToggleBtn>())
          toggle->setChecked(choice.name() == platform::languageName(core->Launguage) ? 1 : 0);
  } else if (name == "coupon" && cuponDialog) {
    cuponDialog->setActive(true);
    if (auto* input = inputOf(cuponDialog)) input->setText("");
  } else if (name == "resetBtn") {
    // Nothing is reset by the tap itself; resetServerData is called only from the question's
    // callback. That callback uses nothing of the popup, so it needs no whileAlive guard.
    core->Dialog("", core->getString(kResetQuestion), [] {
      if (GameManager* now = GameManager::Instance()) now->resetServerData();
    });
  } else if (name == "reviewBtn") {
    openReview();
  }
}

void SettingPopup::settingclick(engine::Object* button) {
  GameManager* core = GameManager::Instance();
  if (!button || !core) return;
  if (button->name() == "intro") world().scenes().fadeTo("Intro", 0.1, 0.1);
  // The address is not tested here: onStart has already hidden the button when it is empty or the
  // language is not Korean.
  if (button->name() == "cafe" && core->links()) core->links()->open(core->services().communityBoard);
}

void SettingPopup::talkClick(engine::Object* /*button*/) {
  GameManager* core = GameManager::Instance();
  // Relies on onStart too, which hides the talk button while chatRoom is empty.
  if (core && core->links()) core->links()->open(core->services().chatRoom);
}

void SettingPopup::DonateBtn(engine::Object* /*button*/) {
  GameManager* core = GameManager::Instance();
  if (!core || !core->links()) return;
  const CoreServices& services = core->services();
  // The mail opens with the subject filled in and an empty body. onStart shows the button only
  // when volunteersMail passes isMailAddress.
  core->links()->open(platform::mailtoLink(services.volunteersMail, services.volunteersSubject, ""));
}

// Takes the state the toggle already holds and applies it three times: to the core's flag, to the
// audio sources that exist now, and to the preferences that onStart reads. Turning "Music" off
// gives state 0, so music becomes false, BgAudio is muted and 0 is stored.
void SettingPopup::soundClick(engine::Object* toggle) {
  GameManager* core = GameManager::Instance();
  auto* button = toggle ? toggle->get<ui_kit::ToggleBtn>() : nullptr;
  if (!core || !button) return;
  const int state = button->toggleIdx;
  if (toggle->name() == "Music") {
    core->music = state != 0;
    if (core->BgAudio) core->BgAudio->setMute(state == 0);
    sealed()->setInt(kMusicPreference, state);
  } else if (toggle->name() == "Effect") {
    core->effect = state != 0;
    // Slots in the channel list may be empty, so each one is tested.
    for (auto& channel : core->EffectAudios)
      if (channel) channel->setMute(state == 0);
    sealed()->setInt(kEffectPreference, state);
  }
}

void SettingPopup::launguageSelect(engine::Object* toggle) {
  GameManager* core = GameManager::Instance();
  auto* button = toggle ? toggle->get<ui_kit::ToggleBtn>() : nullptr;
  if (!core || !button) return;
  // Tapping the language in use must not clear its mark or reload the scene; the toggle is put
  // back to 1 and nothing else happens.
  if (toggle->name() == platform::languageName(core->Launguage)) return button->setChecked(1);
  const std::optional<platform::Language> chosen = platform::languageNamed(toggle->name());
  if (!chosen) return;
  // The core's language is set before lanuageInit and before the scene change, so both run with
  // the new choice.
  core->Launguage = *chosen;
  sealed()->setInt(kLanguagePreference, static_cast<int>(*chosen));
  if (languageText) languageText->setText(supportlaunguage.at(toggle->name()));
  core->lanuageInit();
  // Labels pick their script's glyphs from here; the hub is built again in the new language.
  engine::widgets::textSettingsOf(world()).script = engine::text::scriptForLanguage(toggle->name());
  world().scenes().fadeTo("Game", 0.1, 0.1);
}

void SettingPopup::signInBtnClick(engine::Object* /*button*/) {
  GameManager* core = GameManager::Instance();
  platform::SignIn* signIn = core ? core->signIn() : nullptr;
  if (!signIn) return;
  // The label, the service call and the stored preference change together, with 1 kept for signing
  // in and 0 for signing out.
  if (signIn->signedIn()) {
    showSignIn(false);
    signIn->signOut();
    sealed()->setInt(kUsePlayGamePreference, 0);
  } else {
    showSignIn(true);
    signIn->signIn();
    sealed()->setInt(kUsePlayGamePreference, 1);
  }
}

void SettingPopup::ChangeName(engine::Object* /*button*/) {
  if (!InputDialog) return;
  InputDialog->setActive(true);
  meta::setLabel(*InputDialog, "Child/tip", meta::tr(kNameTip));
  meta::setLabel(*InputDialog, "Child/input/hint", meta::tr(meta::kEnterName));
  // Drops what was typed at an earlier opening, so the hint set above can show.
  if (auto* input = inputOf(InputDialog)) input->setText("");
}

// Checks run from cheap to costly: the rubies, the rules of names, the forbidden words, and last
// the backend, which alone knows whether a name is taken. The price is deducted only once the
// backend has accepted the name.
void SettingPopup::ChangeNameOK(engine::Object* /*button*/) {
  GameManager* core = GameManager::Instance();
  auto* input = inputOf(InputDialog);
  if (!core || !input) return;
  // The price is the number shown in the dialog's own label, so the template sets both what the
  // player reads and what is charged. A label without a number gives 0.
  const std::int64_t price = meta::numberIn(meta::labelText(*InputDialog, "Child/image/num"));
  if (core->RB < price) {
    core->Dialog("", core->getString(kNotEnoughRubies), engine::whileAlive(*this, [this] {
                   // The host is copied to a local first because the popup's members must not be
                   // read after destroy; the shop is opened through that copy.
                   MetaHost* host = gameScene;
                   object().destroy();
                   if (host) host->showShopPopUP();
                 }));
    return;
  }
  const std::optional<std::string> typed = meta::typedName(*input);
  // typedName has already shown the toast that explains the refusal.
  if (!typed) return;
  const std::string& name = *typed;
  if (core->isForbidden(name)) {
    // The field is looked up again when the alert calls back, as the dialog may have gone by then.
    core->AlertDialog(core->getString(kForbiddenWord), engine::whileAlive(*this, [this] {
                        if (auto* field = inputOf(InputDialog)) field->setText("");
                      }));
    return;
  }
  // The answer comes after this method has returned, so name and price are captured by value.
  // Although name is a reference into a local, the capture copies the string itself.
  core->backendClient().setDisplayName(
      name, engine::whileAlive(*this, [this, name, price](const backend::Outcome<std::string>& answer) {
        GameManager* now = GameManager::Instance();
        if (!now) return;
        // Two codes mean that somebody holds the name, the second when it differs only in case.
        // Any other failure gets the general refusal. Both leave before the deduction, and the
        // dialog stays open for another try.
        if (!answer) {
          const bool taken = answer.code() == backend::ErrorCode::NameNotAvailable ||
                             answer.code() == backend::ErrorCode::NameTakenOtherCase;
          return meta::toast(taken ? kNameTaken : kNameRefused);
        }
        // The backend holds the stored form and the core the shown one: "AB" typed is sent as
        // "AB." and kept here as "AB".
        now->playerName = meta::shownName(name);
        now->addRuby(-price);
        if (gameScene) {
          gameScene->UpdateRuby();
          gameScene->setPlayerName(now->playerName);
        }
        closeDialog(InputDialog);
        showName();
      }));
}

void SettingPopup::openReview() {
  if (!starDialog) return;
  starDialog->setActive(true);
  // The list must be emptied at each opening. Otherwise a second opening would hold every star
  // twice, and reviewDone would count five lit stars as ten, which no longer equals kStars.
  toggles.clear();
  for (std::size_t i = 0; i < kStars; ++i) {
    engine::Object* check = starDialog->find(fmt::format("Child/star/star{}/check", i));
    auto* toggle = check ? check->get<ui_kit::ToggleBtn>() : nullptr;
    if (!toggle) continue;
    toggles.emplace_back(*toggle);
    toggle->setChecked(0);
    toggle->OnToggleCallback = engine::whileAlive(*this, [this](engine::Object& star) { lightStars(star); });
  }
}

// The tapped object is the "check" child, so the star's number comes from the name of its parent.
void SettingPopup::lightStars(engine::Object& star) {
  if (!star.parent()) return;
  const std::int64_t pressed = meta::numberIn(star.parent()->name());
  // Writes each star again, whatever state the tap left it in: a pressed number of 2 lights
  // indexes 0, 1 and 2 and clears 3 and 4, which reviewDone counts as three.
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i]) toggles[i]->setChecked(pressed >= static_cast<std::int64_t>(i) ? 1 : 0);
}

void SettingPopup::reviewDone(engine::Object* /*button*/) {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  std::size_t lit = 0;
  for (auto& toggle : toggles)
    if (toggle && toggle->toggleIdx == 1) ++lit;
  // With no star lit the dialog stays open, so the player can still choose.
  if (lit == 0) return core->AlertDialog(core->getString(kChooseStars));
  // Only a full rating leads on to gotoReview; one to four stars get the thanks.
  if (lit == kStars)
    core->gotoReview();
  else
    core->AlertDialog(core->getString(kThanks));
  closeDialog(starDialog);
}

void SettingPopup::CouponClick(engine::Object* /*button*/) {
  GameManager* core = GameManager::Instance();
  auto* input = inputOf(cuponDialog);
  if (!core || !input) return;
  if (input->text().empty()) return meta::toast(kEnterCoupon);
  const std::string code = meta::trimmed(input->text());
  // Blank input passes the test for empty text above but trims to length 0, so it ends here
  // without a request.
  if (meta::utf16Length(code) < kShortestCoupon) return;
  core->backendClient().readTitleData(
      {"coupons"},
      engine::whileAlive(*this, [this, code](const backend::Outcome<std::map<std::string, std::string>>& data) {
        GameManager* now = GameManager::Instance();
        if (!now) return;
        if (!data) return now->OnApiCallError(data.error());
        // Title data without "coupons" lists no coupon.
        const auto listed = data->find("coupons");
        const auto rubies = meta::titleCouponRubies(
            listed == data->end() ? std::nullopt : std::optional<std::string>(listed->second), code);
        // No value means that the title data does not list this code, so the backend's own
        // redemption decides.
        if (!rubies) return redeem(code);
        // The list of used codes is part of lobbyData and is saved with it, which is what holds a
        // code to one use per account.
        std::vector<std::string>& used = now->lobbyData.usedcouponlist;
        if (std::ranges::find(used, code) != used.end()) return meta::toast(kCouponUsed);
        now->addRuby(*rubies);
        meta::playSound("Sounds/itemget");
        if (gameScene) gameScene->UpdateRuby();
        meta::toast(kRubiesReceived);
        // The code joins the list before lobbyData is turned into JSON; the other way round, the
        // upload would lack it.
        used.push_back(code);
        now->saveUserDataToServer({{"lobbyData", toJson(now->lobbyData)}});
        couponDone();
      }));
}

// Uses the core untested, since CouponClick calls it only after checking for one.
void SettingPopup::redeem(const std::string& code) {
  GameManager::Instance()->backendClient().redeemCoupon(
      code, engine::whileAlive(*this, [this](const backend::Outcome<std::vector<std::string>>& granted) {
        // A redemption that grants nothing is no coupon the player can use.
        if (!granted || granted->empty()) return meta::toast(kInvalidCoupon);
        CouponConsumed(meta::trimmed(granted->front()));
        couponDone();
      }));
}

// Reached only when a code has been dealt with. The used and invalid answers return earlier and
// leave the dialog open with its text.
void SettingPopup::couponDone() {
  if (auto* input = inputOf(cuponDialog)) input->setText("");
  closeDialog(cuponDialog);
}

// Counts redemptions of each granted id under its own preference key, then hands the id to
// ProductConsumed.
void SettingPopup::CouponConsumed(const std::string& pid) {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  const std::string key = "coupon_" + pid;
  const int used = sealed()->getInt(key);
  // An id without a limit is never refused here. With a limit of 2, counts 0 and 1 pass and are
  // stored as 1 and 2; the third try finds 2 >= 2 and gets the toast.
  if (const auto limit = meta::couponUseLimit(pid); limit && used >= *limit)
    return core->Toast(meta::trFormat(kCouponLimit, used));
  sealed()->setInt(key, used + 1);
  core->ProductConsumed(pid, 0);
  // What the id grants is decided in ProductConsumed, so both counters are refreshed.
  if (gameScene) {
    gameScene->UpdateRuby();
    gameScene->UpdateGold();
  }
  meta::playSound("Sounds/itemget");
}

}  // namespace quelbrine
