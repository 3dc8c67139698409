/*
 * Common ground of the side-battle scenes: access to the player's records, the countdown before a
 * fight, labels and portraits, and the way back to the hub. Widgets that a scene lacks are
 * skipped, so the helpers can be called without checking first.
 */
#include "modes/side/side_battle.h"

#include "core/game_manager.h"
#include "core/title/scene_flow.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "modes/side/raid_rules.h"

namespace quelbrine {
namespace {

constexpr double kReadySeconds = 2, kGoSeconds = 0.2;

}  // namespace

GameManager& SideBattle::core() { return *GameManager::Instance(); }

// These three return references into the manager's data, so a caller sees later changes too.
const UserData& SideBattle::progress() { return core().userData; }
const TreasureList& SideBattle::treasures() { return core().treasureList; }
const Table<TreasureExcel>& SideBattle::treasureRows() { return core().tables.TreasureExcels; }

// `go` runs after 2 s together with the "GO" text, `fight` 0.2 s later once the label is hidden.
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

// Hero key "7" selects the sprite "profile7_icon" on both parts.
void showPortrait(engine::Object& entry, const std::string& heroKey) {
  for (const char* part : {"SkillBtn", "bg"})
    if (engine::Object* picture = entry.child(part))
      if (auto* sprite = picture->get<engine::widgets::Sprite>()) sprite->setSpriteName("profile" + heroKey + "_icon");
}

// `path` is relative to the result popup.
void SideBattle::setLabel(std::string_view path, const std::string& text) {
  if (engine::Object* found = Game_Over ? Game_Over->find(path) : nullptr)
    if (auto* label = found->get<engine::widgets::Label>()) label->setText(text);
}

void SideBattle::robyBtnClick(engine::Object*) { changeScene(kHubScene); }

void SideBattle::Game_End(engine::Object*) { changeScene(kHubScene); }

}  // namespace quelbrine
