/*
 * Runs the stage popup from opening to confirmation. InfoClick fills it and puts the slider at its
 * right end; that calls sliderNoiify, so t_stage begins at the best stage and follows the slider
 * from then on. The stage reaches the record when stageOK writes t_stage, saves and loads the hub
 * scene again, while stageRepeat takes effect at once.
 */
#include "stage/hub/stage_choice.h"

#include <fmt/format.h>

#include <cmath>

#include "core/game_manager.h"
#include "core/title/scene_flow.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "platform/preference_store.h"
#include "stage/hub/hub_preferences.h"
#include "ui_kit/toggle_btn.h"

namespace quelbrine {

namespace {

constexpr std::string_view kStageWord = "스테이지";

void setLabel(engine::Object& root, std::string_view path, std::string text) {
  engine::Object* found = root.find(path);
  // A missing child, or one without a Label, is passed over, so a changed popup layout loses only
  // that text.
  if (auto* label = found ? found->get<engine::widgets::Label>() : nullptr) label->setText(std::move(text));
}

void takeDown(engine::Handle<engine::Object>& tip) {
  if (tip) tip->destroy();
}

}  // namespace

ENGINE_COMPONENT(StageChoice);

void StageChoice::describe(engine::ComponentClass<StageChoice> c) {
  c.field("StagePopup", &StageChoice::StagePopup).field("stageTip", &StageChoice::stageTip);
  c.field("bossTip", &StageChoice::bossTip).field("skillTip", &StageChoice::skillTip);
  c.message("InfoClick", &StageChoice::InfoClick).message("sliderNoiify", &StageChoice::sliderNoiify);
  c.message("stageRepeat", &StageChoice::stageRepeat).message("stageOK", &StageChoice::stageOK);
}

std::int64_t stageOnSlider(double value, std::int64_t maxstage) {
  // With a best stage of 50, a value of 0.5 picks 25 and 1 picks 50; 0.01 floors to 0 and is
  // raised to 1, as is every value when maxstage is 0.
  const double picked = std::floor(value * static_cast<double>(maxstage));
  return picked <= 1 ? 1 : static_cast<std::int64_t>(picked);
}

void StageChoice::onStart() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  platform::PreferenceStore& plain = core->plainPreferences();
  if (plain.getInt(kStageTipPreference) > 0) takeDown(stageTip);
  if (plain.getInt(kBossTipPreference) > 0) takeDown(bossTip);
  if (plain.getInt(kSkillTipPreference) > 0) takeDown(skillTip);
}

void StageChoice::InfoClick(engine::Object*) {
  GameManager* core = GameManager::Instance();
  if (!core || !StagePopup) return;
  const std::int64_t best = core->userData.maxstage;
  StagePopup->setActive(true);
  const std::string word = core->getString(kStageWord);
  setLabel(*StagePopup, "Child/max", fmt::format("{0} {1}", word, best));
  setLabel(*StagePopup, "Child/min", fmt::format("{0} {1}", word, 1));
  // Setting the slider tells sliderNoiify, which shows the stage picked.
  if (engine::Object* slider = StagePopup->find("Child/slider"))
    if (auto* bar = slider->get<engine::widgets::Slider>()) bar->setValue(1);
  if (engine::Object* repeat = StagePopup->find("Child/repeat"))
    if (auto* toggle = repeat->get<ui_kit::ToggleBtn>()) toggle->setChecked(core->repeatBattle);
  // Written on the first opening only; from then on onStart finds it set and removes the tip when
  // the scene starts.
  if (core->plainPreferences().getInt(kStageTipPreference) == 0) {
    core->plainPreferences().setInt(kStageTipPreference, 1);
    takeDown(stageTip);
  }
}

void StageChoice::sliderNoiify(engine::Object* slider) {
  const GameManager* core = GameManager::Instance();
  auto* bar = slider ? slider->get<engine::widgets::Slider>() : nullptr;
  if (!core || !bar || !StagePopup) return;
  t_stage = stageOnSlider(bar->value(), core->userData.maxstage);
  setLabel(*StagePopup, "Child/top_txt", fmt::format("STAGE {0}", t_stage));
}

void StageChoice::stageRepeat(engine::Object* sender) {
  GameManager* core = GameManager::Instance();
  auto* toggle = sender ? sender->get<ui_kit::ToggleBtn>() : nullptr;
  if (!core || !toggle) return;
  core->repeatBattle = toggle->toggleIdx;
  // Kept in the preferences, not in the record that stageOK sends to the server.
  core->sealedPreferences().setInt(kRepeatPreference, core->repeatBattle);
}

void StageChoice::stageOK(engine::Object*) {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  if (StagePopup) StagePopup->setActive(false);
  // Stages count from 1, so anything lower is raised before it goes into the record.
  if (t_stage <= 0) t_stage = 1;
  core->userData.stage = t_stage;
  // The choice is in the record and its save has been requested before the fade to the scene
  // begins.
  core->saveUserDataToServer({{"userData", toJson(core->userData)}});
  world().scenes().fadeTo(kHubScene, kSceneFade, kSceneFade);
}

}  // namespace quelbrine
