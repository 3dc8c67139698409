#include "modes/side/side_battle.h"

#include "core/game_manager.h"
#include "core/title/scene_flow.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "modes/side/raid_rules.h"

namespace quelbrine {
namespace {

constexpr double kRedFlashSeconds = 0.2;
// The overlay covers the whole view, so its flash peaks at a tint rather than a solid red.
constexpr float kRedFlashPeak = 0.35F;
constexpr double kReadySeconds = 2, kGoSeconds = 0.2;

}  // namespace

GameManager& SideBattle::core() { return *GameManager::Instance(); }

const UserData& SideBattle::progress() { return core().userData; }
const TreasureList& SideBattle::treasures() { return core().treasureList; }
const Table<TreasureExcel>& SideBattle::treasureRows() { return core().tables.TreasureExcels; }

std::unique_ptr<engine::Object> SideBattle::instantiate(std::string_view templatePath) {
  return engine::prefabsOf(world())->instantiate(templatePath);
}

void SideBattle::playSound(std::string_view clip, double delay) {
  playEffect(std::string(clip), static_cast<float>(delay));
}

bool SideBattle::korean() { return core().Launguage == platform::Language::Korean; }

void SideBattle::flashRed() {
  if (!RedEffect) return;
  engine::tween::kill(*RedEffect);
  RedEffect->setAlpha(kRedFlashPeak);
  engine::tween::fade(*RedEffect, 0, kRedFlashSeconds / ModeScene::playSpeed);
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

void SideBattle::setLabel(std::string_view path, const std::string& text) {
  if (engine::Object* found = Game_Over ? Game_Over->find(path) : nullptr)
    if (auto* label = found->get<engine::widgets::Label>()) label->setText(text);
}

void SideBattle::robyBtnClick(engine::Object*) { changeScene(kHubScene); }

void SideBattle::Game_End(engine::Object*) { changeScene(kHubScene); }

}  // namespace quelbrine
