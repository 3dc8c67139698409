/*
 * Runs the parts of a battle scene that do not depend on the mode: input, the hero tick, the auto
 * toggle, the pause dialog and the rank line. The automatic setting lives in the preferences, and
 * refreshAutoBtns brings the buttons in line with it. Both the Back key and a move to the
 * background end in pauseClick, whose confirmation leads to the hub scene. Callbacks that may come
 * late hold handles and test them, since the scene or a widget can be gone by then.
 */
#include "battle/mode_scene.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/title/scene_flow.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"
#include "platform/preference_store.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {

namespace {
constexpr float kWideAspect = 1.7777778F;
constexpr double kBannerFade = 1;
constexpr double kAttackGroupLeft = 180, kAttackGroupUp = 20;
constexpr std::string_view kAutoPreference = "autoOn";
}  // namespace

std::string translated(std::string_view korean) {
  GameManager* core = GameManager::Instance();
  return core ? core->getString(korean) : std::string(korean);
}

void ModeScene::describe(engine::ComponentClass<ModeScene> c) {
  describeLayers(c);
  c.field("DarkEffect", &ModeScene::DarkEffect);
  c.field("ripple", &ModeScene::ripple).field("HudT", &ModeScene::HudT).field("DownBtn", &ModeScene::DownBtn);
  c.field("AttackBtn", &ModeScene::AttackBtn).field("skillBtn", &ModeScene::skillBtn);
  c.field("left", &ModeScene::left).field("right", &ModeScene::right);
  c.field("autoToggleBtn", &ModeScene::autoToggleBtn);
  // The name playerUpdate is also what updateTimeBuf passes to the repeating call, so the strings
  // must change together.
  c.message("updateTimeBuf", &ModeScene::updateTimeBuf).message("playerUpdate", &ModeScene::playerUpdate);
  c.message("pauseClick", &ModeScene::pauseClick).message("AutoClick", &ModeScene::AutoClick);
  c.message("OnTouch", &ModeScene::OnTouch).message("OnApplicationPause", &ModeScene::OnApplicationPause);
}

void ModeScene::fitLane() {
  const auto* camera = engine::view::Camera::main(world());
  const engine::Vec2 window = camera ? camera->view().window : engine::view::kLeastView;
  // In single precision, so that an exact 16:9 screen keeps the wide lane.
  const auto aspect = static_cast<float>(window.x) / static_cast<float>(window.y);
  // A 1280 by 800 window has an aspect of 1.6 and gets the narrow lane. The wide lane is never set
  // back here, only left as it was.
  if (window.y > 0 && aspect / kWideAspect < 1) mapSizeX = kNarrowLane;
}

void ModeScene::showDayBanner(const std::string& text, double delay) {
  if (!DarkEffect) return;
  DarkEffect->setActive(true);
  engine::Object* child = DarkEffect->child("text");
  auto* label = child ? child->get<engine::widgets::Label>() : nullptr;
  if (!label) return;
  child->setActive(true);
  label->setAlpha(1);
  label->setText(text);
  // The fade runs at the pace of the battle: at a play speed of 1.2 it takes about 0.83 s. The
  // banner goes inactive only when the fade is done, so it stays up through the delay.
  engine::tween::fade(*label, 0, kBannerFade / playSpeed).delay(delay).onComplete([banner = DarkEffect] {
    if (banner) banner->setActive(false);
  });
}

void ModeScene::refreshAutoBtns() {
  // The stored value overrides autoOn; without a core the member keeps what it had.
  if (GameManager* core = GameManager::Instance()) autoOn = core->sealedPreferences().getInt(kAutoPreference, 0);
  if (autoToggleBtn) autoToggleBtn->setChecked(autoOn);
  // Zero means the player fights by hand: the attack button and the hold pads show, and DownBtn
  // hides. Any other value turns this round.
  const bool byHand = autoOn == 0;
  for (engine::Object* shown : {AttackBtn ? &AttackBtn->object() : nullptr, left ? &left->object() : nullptr,
                                right ? &right->object() : nullptr})
    if (shown) shown->setActive(byHand);
  if (DownBtn) DownBtn->setActive(!byHand);
  engine::Object* group = skillBtn ? skillBtn->object().parent() : nullptr;
  if (!group) return;
  // By hand, the hero buttons sit beside the attack button: with that at (500, −200) the group
  // goes to (320, −180). Otherwise they return to skillPos, which a mode must have set unless (0,
  // 0) is meant.
  if (byHand && AttackBtn) {
    const engine::Vec2 attack = AttackBtn->object().position();
    group->setPosition({attack.x - kAttackGroupLeft, attack.y + kAttackGroupUp});
  } else {
    group->setPosition(skillPos);
  }
}

void ModeScene::AutoClick(engine::Object* sender) {
  const auto* toggle = sender ? sender->get<ui_kit::ToggleBtn>() : nullptr;
  autoOn = toggle ? toggle->toggleIdx : 0;
  // Saved before the refresh, which reads the preference back and would otherwise restore the old
  // choice.
  if (GameManager* core = GameManager::Instance()) core->sealedPreferences().setInt(kAutoPreference, autoOn);
  refreshAutoBtns();
}

void ModeScene::updateTimeBuf() {
  // The running schedule is cancelled first, so that another call restarts the tick rather than
  // adding to it.
  cancelInvoke("playerUpdate");
  invokeRepeating("playerUpdate", kHeroTick, kHeroTick);
}

void ModeScene::onFrame() {
  engine::Input& input = world().input();
  if (input.pressed(engine::Key::Back)) {
    // Back closes the topmost popup first and asks to pause only if there was none. A touch in the
    // same frame as Back shows no ripple.
    if (!ui_kit::closeTopmostPopup(world())) pauseClick();
  } else if (const auto at = input.primaryWentDownAt()) {
    showRipple(ripple.get(), *at);
  }
}

void ModeScene::pauseClick(engine::Object*) {
  GameManager* core = GameManager::Instance();
  auto* camera = engine::view::Camera::main(world());
  if (!core || !camera) return;
  core->Dialog("", translated(pauseText()), [handle = engine::Handle<ModeScene>(*this)] {
    if (handle) handle->changeScene(kHubScene);
  });
  engine::Object& holder = camera->object();
  // Goes from the last child to the first and stops at the first living dialog, so an older one
  // earlier in the order stays untouched. The test precedes the decrement, which keeps the
  // unsigned index from wrapping at zero.
  for (std::size_t i = holder.childCount(); i-- > 0;) {
    engine::Object& dialog = holder.child(i);
    if (dialog.name() != "Dialog" || !dialog.alive()) continue;
    if (auto* popup = dialog.get<ui_kit::UIPopup>()) {
      popup->objectdestoy = true;
      popup->timePause(heroSkeletonSpeed());
    }
    // The dialog's template writes its answers in Korean.
    for (std::string_view answer : {"Child/YesBtn/text", "Child/NoBtn/text"})
      if (engine::Object* found = dialog.find(answer))
        if (auto* label = found->get<engine::widgets::Label>()) label->setText(translated(label->text()));
    break;
  }
}

void ModeScene::OnApplicationPause() {
  if (!pausesInBackground()) return;
  // One question at a time: a second pause dialog would give the time back as soon as either closed.
  if (auto* camera = engine::view::Camera::main(world()))
    for (const engine::Object& shown : camera->object().children())
      if (shown.name() == "Dialog" && shown.alive() && shown.activeSelf()) return;
  pauseClick();
}

void ModeScene::showBoardRank(engine::Handle<engine::widgets::Label> label, std::string_view statistic,
                              std::function<void(std::int32_t)> known) {
  constexpr std::int32_t kUnranked = 1000;
  if (label) label->setText(fmt::format(fmt::runtime(translated("순위 {0}등")), kUnranked));
  GameManager* core = GameManager::Instance();
  if (!core) return;
  core->backendClient().readBoardAroundPlayer(
      {.statistic = std::string(statistic), .count = 1},
      [scene = engine::Handle<ModeScene>(*this), label,
       known = std::move(known)](const backend::Outcome<backend::Board>& board) {
        // An empty board or a value of 0 counts as unranked: the label keeps 1000 and known is not
        // called.
        if (!scene || !board || board->entries.empty() || board->entries.front().value == 0) return;
        // Board positions start at 0, so position 0 is shown as rank 1.
        const auto rank = static_cast<std::int32_t>(board->entries.front().position + 1);
        if (label) label->setText(fmt::format(fmt::runtime(translated("순위 {0}등")), rank));
        if (known) known(rank);
      });
}

// Returns null without templates or HudT. The screen belongs to HudT once adopted, so the caller
// gets only a borrowed pointer.
engine::Object* ModeScene::openScreen(std::string_view templatePath, std::string_view name) {
  engine::Prefabs* prefabs = engine::prefabsOf(world());
  if (!prefabs || !HudT) return nullptr;
  engine::Object& screen = HudT->adopt(prefabs->instantiate(templatePath));
  screen.setName(std::string(name));
  screen.setScale(1);
  screen.setPosition({0, 0});
  return &screen;
}

void ModeScene::changeScene(std::string_view name) { world().scenes().fadeTo(name, kSceneFade, kSceneFade); }

bool ModeScene::leftHeld() const { return (left && left->Press) || world().input().held(engine::Key::Left); }

bool ModeScene::rightHeld() const { return (right && right->Press) || world().input().held(engine::Key::Right); }

}  // namespace quelbrine
