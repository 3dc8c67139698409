#include "modes/side/side_battle.h"

#include "core/game_manager.h"
#include "core/title/scene_flow.h"
#include "engine/input/input.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "modes/side/raid_rules.h"
#include "platform/preference_store.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {
namespace {

constexpr engine::Vec2 kShakeStrength{8, 8};
constexpr double kShakeSeconds = 0.5;
constexpr double kRedFlashSeconds = 0.2;
// The overlay covers the whole view, so its flash peaks at a tint rather than a solid red.
constexpr float kRedFlashPeak = 0.35F;
constexpr double kReadySeconds = 2, kGoSeconds = 0.2;
constexpr std::string_view kAutoOnPreference = "autoOn";

}  // namespace

GameManager& SideBattle::core() { return *GameManager::Instance(); }

const UserData& SideBattle::progress() { return core().userData; }
const TreasureList& SideBattle::treasures() { return core().treasureList; }
const Table<TreasureExcel>& SideBattle::treasureRows() { return core().tables.TreasureExcels; }

std::unique_ptr<engine::Object> SideBattle::instantiate(std::string_view templatePath) {
  return engine::prefabsOf(world())->instantiate(templatePath);
}

void SideBattle::playSound(std::string_view clip, double delay) {
  core().Effect_sound(std::string(clip), static_cast<float>(delay));
}

std::string SideBattle::translate(std::string_view korean) { return core().getString(korean); }

bool SideBattle::korean() { return core().Launguage == platform::Language::Korean; }

void SideBattle::vibrateScene(double strengthRate) {
  if (!GameChild || engine::tween::isTweening(*GameChild)) return;
  engine::Object* shaken = GameChild.get();
  engine::tween::shake(*GameChild, kShakeSeconds / kPlaySpeed,
                       {.strength = kShakeStrength * strengthRate, .vibrato = 10, .randomness = 0, .fadeOut = true})
      .onComplete([shaken] {
        shaken->setPosition({0, 0});
      });
}

void SideBattle::flashRed() {
  if (!RedEffect) return;
  engine::tween::kill(*RedEffect);
  RedEffect->setAlpha(kRedFlashPeak);
  engine::tween::fade(*RedEffect, 0, kRedFlashSeconds / kPlaySpeed);
}

void SideBattle::openFrame() {
  const engine::Vec2 window = engine::view::camerasOf(world()).window();
  mapWidth = battleMapWidth(window.x, window.y);
  refreshAutoBtns();
}

void SideBattle::refreshAutoBtns() {
  autoOn = core().sealedPreferences().getInt(kAutoOnPreference, 0);
  if (autoToggleBtn) autoToggleBtn->setChecked(autoOn);
  for (engine::Object* manual : {AttackBtn.get(), left ? &left->object() : nullptr, right ? &right->object() : nullptr})
    if (manual) manual->setActive(autoOn == 0);
}

void SideBattle::AutoClick(engine::Object* sender) {
  const auto* toggle = sender ? sender->get<ui_kit::ToggleBtn>() : nullptr;
  core().sealedPreferences().setInt(kAutoOnPreference, toggle ? toggle->toggleIdx : 0);
  refreshAutoBtns();
}

bool SideBattle::leftHeld() { return (left && left->Press) || world().input().held(engine::Key::Left); }

bool SideBattle::rightHeld() {
  return !leftHeld() && ((right && right->Press) || world().input().held(engine::Key::Right));
}

void SideBattle::readyCountdown(std::function<void()> go, std::function<void()> fight) {
  playSound("Sounds/voice_ready");
  if (ReadyCount) ReadyCount->object().setActive(true);
  engine::tween::wait(object(), kReadySeconds).onComplete([this, go = std::move(go), fight = std::move(fight)] {
    if (ReadyCount) ReadyCount->setText("GO");
    playSound("Sounds/voice_go");
    go();
    engine::tween::wait(object(), kGoSeconds).onComplete([this, fight] {
      if (ReadyCount) ReadyCount->object().setActive(false);
      fight();
    });
  });
}

void SideBattle::showName(engine::widgets::Label* label, std::string_view name) {
  if (label) label->setText(shownName(name));
}

void SideBattle::showPortrait(engine::Object& entry, const std::string& heroKey) {
  for (const char* part : {"SkillBtn", "bg"})
    if (engine::Object* picture = entry.child(part))
      if (auto* sprite = picture->get<engine::widgets::Sprite>()) sprite->setSpriteName("profile" + heroKey + "_icon");
}

void SideBattle::onFrame() {
  engine::Input& input = world().input();
  if (input.pressed(engine::Key::Back)) {
    if (!ui_kit::closeTopmostPopup(world())) pauseClick(nullptr);
    return;
  }
  if (input.primaryWentDown()) showRipple(ripple.get(), *input.primaryPointer());
}

void SideBattle::pauseClick(engine::Object*) {
  engine::Object* host = camera ? camera.get() : &object();
  engine::Object& dialog = host->adopt(instantiate("Prefabs/Dialog"));
  dialog.setName("Dialog");
  if (engine::Object* top = dialog.find("Child/top_txt"))
    if (auto* label = top->get<engine::widgets::Label>()) label->setText("");
  if (engine::Object* text = dialog.find("Child/text"))
    if (auto* label = text->get<engine::widgets::Label>()) label->setText(translate(pauseText()));
  if (auto* popup = dialog.get<ui_kit::UIPopup>()) {
    popup->objectdestoy = true;
    popup->timePause(pauseSpeed());
    popup->OnYesCallback = [this](engine::Object&) { leaveFor(kHubScene); };
  }
}

void SideBattle::robyBtnClick(engine::Object*) { leaveFor(kHubScene); }

void SideBattle::Game_End(engine::Object*) { leaveFor(kHubScene); }

void SideBattle::leaveFor(std::string_view scene) { world().scenes().fadeTo(scene, kSceneFade, kSceneFade); }

}  // namespace quelbrine
