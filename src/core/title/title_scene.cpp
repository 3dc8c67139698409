/*
 * Leads the player from login to the next scene. A repeating check waits for the login and then
 * asks for the published version; until that answer is stored, server_version stays 0 and holds
 * the start button back. After that the start button decides between consent, nickname and
 * leaving, and the handlers of both dialogs end in the same exit, GotoRoby. The game manager holds
 * the account state that these steps read and change.
 */
#include "core/title/title_scene.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/preference_keys.h"
#include "core/title/nickname.h"
#include "core/title/scene_flow.h"
#include "core/title/version_check.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/pointer_events.h"
#include "platform/preference_store.h"
#include "platform/profanity_filter.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {
namespace {

constexpr std::string_view kTitleMusic = "Sounds/bgm_title";
constexpr std::string_view kLogoSlot = "title_name";
constexpr std::string_view kLogoAnimation = "title";
// The first check comes after 0.1 seconds, then one each second until the login is there.
constexpr double kVersionCheckDelay = 0.1, kVersionCheckPeriod = 1;

constexpr std::string_view kTipPath = "Child/tip";
constexpr std::string_view kHintPath = "Child/input/hint";
constexpr std::string_view kInputPath = "Child/input";

// "0.00#": two decimals at least, a third when it is not 0.
std::string versionText(float version) {
  // 1.2 gives "1.200" and is shown as "1.20"; 1.234 keeps all three decimals. At most one zero is
  // dropped.
  std::string digits = fmt::format("{:.3f}", version);
  if (digits.ends_with('0')) digits.pop_back();
  return "Ver : " + digits;
}

// Accepts a null object, so the result of a find can be passed in unchecked.
void setLabel(engine::Object* object, std::string text) {
  if (auto* label = object ? object->get<engine::widgets::Label>() : nullptr) label->setText(std::move(text));
}

}  // namespace

ENGINE_COMPONENT(TitleScene);

void TitleScene::describe(engine::ComponentClass<TitleScene> c) {
  c.field("InputDialog", &TitleScene::InputDialog)
      .field("privacyPopUp", &TitleScene::privacyPopUp)
      .field("Connecting", &TitleScene::Connecting)
      .field("ripple", &TitleScene::ripple)
      .field("titleSkeleton", &TitleScene::titleSkeleton)
      .field("Version", &TitleScene::Version);
  // The names are how timers and buttons reach these methods: "VersionCheck" must stay equal to
  // the string given to invokeRepeating and cancelInvoke.
  c.message("VersionCheck", &TitleScene::VersionCheck)
      .message("StartClick", &TitleScene::StartClick)
      .message("AgreeClick", &TitleScene::AgreeClick)
      .message("PrivacyDetailClick", &TitleScene::PrivacyDetailClick)
      .message("nameMakeClick", &TitleScene::nameMakeClick);
}

void TitleScene::onStart() {
  GameManager& core = *GameManager::Instance();
  if (Version) Version->setText(versionText(GameManager::kVersion));
  core.Bg_sound(std::string(kTitleMusic));
  if (titleSkeleton) {
    engine::skeleton::Skeleton& logo = titleSkeleton->skeleton();
    // Every language but Korean gets the English logo.
    logo.setAttachment(kLogoSlot, core.Launguage == platform::Language::Korean ? "korean" : "english");
    logo.setAnimation(0, kLogoAnimation, true);
  }
  invokeRepeating("VersionCheck", kVersionCheckDelay, kVersionCheckPeriod);
}

void TitleScene::onDisable() {
  // Tested before the manager is asked for, so that a shutdown leaves it and its audio alone.
  if (GameManager::isShuttingDown()) return;
  if (GameManager* core = GameManager::Instance(); core && core->BgAudio) core->BgAudio->stop();
}

void TitleScene::onFrame() {
  engine::Input& input = world().input();
  if (input.pressed(engine::Key::Back)) {
    // Back closes an open popup first; only when there is none does it ask whether to quit.
    if (ui_kit::closeTopmostPopup(world())) return;
    GameManager& core = *GameManager::Instance();
    core.Dialog("", core.getString(kQuitText), [&core] { core.quitApplication(); });
    return;
  }
  if (const auto at = input.primaryWentDownAt()) showRipple(ripple.get(), *at);
}

void TitleScene::VersionCheck() {
  GameManager& core = *GameManager::Instance();
  if (!core.backendClient().loggedIn()) return;
  // The login is there, so the timer ends before the request goes out; otherwise each further tick
  // would send another one.
  cancelInvoke("VersionCheck");
  core.backendClient().readTitleData({std::string(kVersionKey)},
                                     answers_.own([this](const auto& answer) { onVersion(answer); }));
}

void TitleScene::onVersion(const backend::Outcome<std::map<std::string, std::string>>& answer) {
  GameManager& core = *GameManager::Instance();
  // Hidden before the answer is looked at, so the notice goes away on failure too.
  if (Connecting) Connecting->setActive(false);
  if (!answer) {
    core.OnApiCallError(answer.error());
    return;
  }
  const std::optional<float> published = publishedVersion(answer.value());
  if (!published) {
    // Without a version the start button would wait for ever: the title data is broken.
    core.OnApiCallError({backend::ErrorCode::InvalidInput, "the title data \"version\" holds no \"android\" number"});
    return;
  }
  server_version = *published;
  // An equal or older published version passes without a question.
  if (server_version > GameManager::kVersion) askForUpdate(core);
}

// An account known to have no name needs consent first and then a nickname. Any other account
// needs the lobby data and consent before it may leave. While neither state is reached, the click
// only shows the connecting text.
void TitleScene::StartClick(engine::Object*) {
  const GameManager& core = *GameManager::Instance();
  // Zero stands for "no version answer yet".
  if (server_version == 0) return toast(kConnectingText);
  // An empty name counts as missing only once nameReady is set; before that the click falls
  // through to the lobby check.
  if (core.nameReady && core.playerName.empty()) {
    if (core.lobbyData.agree < 1)
      showPrivacy();
    else
      makeNick();
  } else if (core.lobbyReady) {
    if (core.lobbyData.agree != 0)
      GotoRoby();
    else
      showPrivacy();
  } else {
    toast(kConnectingText);
  }
}

void TitleScene::AgreeClick(engine::Object*) {
  GameManager& core = *GameManager::Instance();
  if (privacyPopUp) privacyPopUp->setActive(false);
  // Set before the lobby data is turned into JSON, so that the saved copy carries the consent.
  core.lobbyData.agree = 1;
  core.saveUserDataToServer({{"lobbyData", toJson(core.lobbyData)}});
  // With a name and the lobby ready there is nothing left to ask; otherwise the nickname comes
  // next.
  if (core.lobbyReady && !core.playerName.empty())
    GotoRoby();
  else
    makeNick();
}

void TitleScene::PrivacyDetailClick(engine::Object*) { GameManager::Instance()->openPrivacyPage(); }

// The texts are looked up at each opening, so they follow the current language, and whatever was
// typed before is cleared.
void TitleScene::makeNick() {
  if (!InputDialog) return;
  const GameManager& core = *GameManager::Instance();
  InputDialog->setActive(true);
  setLabel(InputDialog->find(kTipPath), core.getString(kNicknameTip));
  setLabel(InputDialog->find(kHintPath), core.getString(kNicknameHint));
  if (auto* input = nicknameInput()) input->setText("");
}

// The checks run from local to remote: length, forbidden words, then the backend. Each failure
// returns with the dialog still open for another try.
void TitleScene::nameMakeClick() {
  engine::widgets::TextInput* input = nicknameInput();
  if (!input) return;
  GameManager& core = *GameManager::Instance();
  const NicknameEntry entry = readNickname(input->text());
  switch (entry.fault) {
    case NicknameFault::Empty:
      return toast(kNicknameHint);
    case NicknameFault::TooShort:
      return toast(kTooShortText);
    case NicknameFault::TooLong:
      return toast(kTooLongText);
    case NicknameFault::None:
      break;
  }
  // Compared with the trimmed text, so that only an added dot rewrites the field: "AB" becomes
  // "AB.", while " ABC " keeps its blanks on screen although "ABC" is sent.
  if (entry.sent != trimmedText(input->text())) input->setText(entry.sent);
  if (nicknameProfanity().containsForbidden(entry.sent)) {
    // The alert may close after the field is gone, so it holds a handle and tests it instead of
    // keeping the raw pointer.
    core.AlertDialog(core.getString(kForbiddenWordText), [field = engine::Handle<engine::widgets::TextInput>(*input)] {
      if (field) field->setText("");
    });
    return;
  }
  // The answer comes with its own copy of the sent name, since `entry` ends with this call.
  core.backendClient().setDisplayName(
      entry.sent, answers_.own([this, sent = entry.sent](const auto& answer) { onNameSet(sent, answer); }));
}

void TitleScene::onNameSet(const std::string& sent, const backend::Outcome<std::string>& answer) {
  if (!answer) {
    const backend::ErrorCode code = answer.error().code;
    // Both codes mean that the name is in use, the second with other upper and lower case; any
    // other error shows the general refusal.
    const bool taken = code == backend::ErrorCode::NameNotAvailable || code == backend::ErrorCode::NameTakenOtherCase;
    return toast(taken ? kNameTakenText : kNameRefusedText);
  }
  // The game keeps the shown form, so a two-character name is stored without its dot.
  GameManager::Instance()->playerName = shownNickname(sent);
  GotoRoby();
}

void TitleScene::GotoRoby() {
  // A preference that was never stored reads as 0 and leads to the intro.
  const bool introSeen = GameManager::Instance()->sealedPreferences().getInt(kIntroDonePreference, 0) >= 1;
  world().scenes().fadeTo(introSeen ? kHubScene : kIntroScene, kSceneFade, kSceneFade);
}

void TitleScene::showPrivacy() {
  if (privacyPopUp) privacyPopUp->setActive(true);
}

// Takes the Korean source text, which is also the key of the translation.
void TitleScene::toast(std::string_view korean) const {
  GameManager& core = *GameManager::Instance();
  core.Toast(core.getString(korean));
}

// Null when the dialog, its input child or the text component is absent, so callers must test the
// result.
engine::widgets::TextInput* TitleScene::nicknameInput() const {
  engine::Object* field = InputDialog ? InputDialog->find(kInputPath) : nullptr;
  return field ? field->get<engine::widgets::TextInput>() : nullptr;
}

}  // namespace quelbrine
