/*
 * Builds one row per quest on three tabs, lets the player claim a single row or everything at
 * once, and pays out. A claim takes the amount and currency from the row as drawn, changes the
 * counter, redraws the row and notes the payment. Gold goes into the user data at once, while
 * rubies gather in questruby until commit saves and pays them. A row's object name is its quest
 * key and its active "btn" marks it claimable, so showRow must have drawn a row before it can be
 * claimed.
 */
#include "screens/meta/quest_popup.h"

#include "core/game_manager.h"
#include "core/quest_rules.h"
#include "core/saturating.h"
#include "core/tolvic_utils.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/scroll_view.h"
#include "screens/meta/countdown_text.h"
#include "screens/meta/quest_board.h"
#include "screens/meta/screen_parts.h"
#include "ui_kit/health_bar.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {

namespace {

constexpr double kScrollBackDelay = 0.1;
constexpr std::string_view kInProgress = "진행중";
constexpr std::string_view kDone = "확인";
constexpr std::string_view kTimeLeft = "남은 시간";
constexpr std::int32_t kDoneMarkFrom = 3;

bool korean() {
  GameManager* core = GameManager::Instance();
  return core && core->Launguage == platform::Language::Korean;
}

std::string numberText(std::int64_t value, bool big) {
  return big ? TolvicUtils::numToHan(value, korean()) : std::to_string(value);
}

}  // namespace

ENGINE_COMPONENT(QuestPopup);

void QuestPopup::describe(engine::ComponentClass<QuestPopup> c) {
  c.message("SetGameScene", &QuestPopup::SetGameScene);
  c.field("grids", &QuestPopup::grids).field("TabBtn", &QuestPopup::TabBtn);
  c.message("QuestTabClick", &QuestPopup::QuestTabClick)
      .message("QuestRewardClick", &QuestPopup::QuestRewardClick)
      .message("getTotalQuestRewardBtn", &QuestPopup::getTotalQuestRewardBtn);
}

void QuestPopup::onStart() {
  if (auto* popup = get<ui_kit::UIPopup>())
    popup->checkBeforeCloseCallback = [this] {
      commit();
      return false;
    };
  buildRows();
  if (engine::Object* first = object().find("Child/Tap/TabBtn1")) QuestTabClick(first);
}

void QuestPopup::onDisable() { commit(); }

void QuestPopup::buildRows() {
  GameManager* core = GameManager::Instance();
  // questTab yields 0 to 2 and indexes grids without a further check, so three entries are
  // required.
  if (!core || grids.size() < 3) return;
  for (auto& grid : grids)
    if (grid) meta::clearChildren(*grid);
  for (const auto& [key, excel] : core->tables.QuestExcels) {
    engine::Object* grid = grids[static_cast<std::size_t>(meta::questTab(excel))].get();
    if (!grid) continue;
    engine::Object* row = core->openScreen(kRowTemplate, *grid);
    if (!row) continue;
    row->setName(key);
    meta::aimButtons(*row, object());
    showRow(*row, true);
  }
  for (auto& grid : grids) {
    if (!grid) continue;
    if (auto* layout = grid->get<engine::widgets::Grid>()) layout->reposition();
    // The wait outlasts this call, so it keeps a handle and tests it: the grid may be gone by
    // then.
    engine::Handle<engine::Object> held = *grid;
    engine::tween::wait(*grid, kScrollBackDelay).onComplete([held] {
      if (held) meta::scrollBack(*held);
    });
  }
}

// Opening writes goal and progress through numToHan; a redraw after a claim writes plain digits
// and leaves the reward icon alone. The row's name must be a key of QuestExcels, as at() throws
// otherwise.
void QuestPopup::showRow(engine::Object& row, bool opening) {
  GameManager* core = GameManager::Instance();
  const std::string key = row.name();
  const QuestExcel& excel = core->tables.QuestExcels.at(key);
  const QuestData& counter = core->questList[key];
  const std::int64_t goal = meta::shownGoal(excel, counter);
  const std::int64_t progress = meta::questProgress(key, excel, counter, core->userData);

  if (opening) {
    const std::string picture = meta::questRewardSprite(excel);
    if (auto* icon = meta::spriteAt(row, "addItem"); icon && !picture.empty()) icon->setSpriteName(picture);
  }
  meta::setLabel(row, "title", meta::trFormat(excel.des, numberText(goal, opening)));
  if (auto* barObject = row.find("hp"))
    if (auto* bar = barObject->get<ui_kit::HealthBar>()) {
      bar->setText(fmt::format("{0}/{1}", numberText(progress, opening), numberText(goal, opening)));
      bar->setFillAmount(meta::questFill(progress, goal));
    }
  meta::setLabel(row, "addItem/num", std::to_string(meta::questReward(excel, counter)));
  const bool claimable = questClaimable(key, excel, core->questList, core->userData, goal);
  meta::showAt(row, "btn", claimable);
  // On opening, quest "5" with done at 1 gets the mark unless it is claimable; quest "1" does not,
  // its key being below kDoneMarkFrom.
  const bool doneMark = opening ? meta::numberIn(key) >= kDoneMarkFrom && counter.done == 1 : true;
  meta::setLabel(row, "continue", meta::tr(doneMark && !claimable ? kDone : kInProgress));
  meta::showAt(row, "continue", !claimable);
  meta::showAt(row, "doneMark", doneMark && !claimable);
  // A row can only switch the badge on; after a claim getQuestRewards has the host recompute it.
  if (claimable && gameScene) gameScene->setBadge(MetaHost::Badge::Quest, true);
}

void QuestPopup::QuestTabClick(engine::Object* tab) {
  if (!tab) return;
  const std::int64_t chosen = meta::numberIn(tab->name()) - 1;
  meta::showTab(TabBtn, grids, chosen, object().find("Child/list/bg"));
  engine::Object* label = object().find("Child/lefttime");
  if (!label) return;
  // Ends the previous tab's countdown; otherwise two loops would both lower remaining_.
  engine::tween::kill(*label);
  GameManager* core = GameManager::Instance();
  if (chosen <= 0 || !core) {
    label->setActive(false);
    return;
  }
  label->setActive(true);
  const LobbyData& lobby = core->lobbyData;
  // With quest_daysec 5000 and lastCheckInTime 4400 the daily countdown starts at 600; a negative
  // difference starts at 0.
  startCountdown((chosen == 1 ? lobby.quest_daysec : lobby.quest_weeksec) - lobby.lastCheckInTime);
}

void QuestPopup::startCountdown(std::int64_t remaining) {
  engine::Object* label = object().find("Child/lefttime");
  remaining_ = std::max<std::int64_t>(remaining, 0);
  const auto show = [this, label] {
    meta::setLabel(*label, "", fmt::format("{0} {1}", meta::tr(kTimeLeft), meta::daysClock(remaining_)));
  };
  show();
  // Repeats without end and holds at 0 once there. The tween sits on the label, where
  // QuestTabClick finds it to kill it.
  engine::tween::wait(*label, 1).loops(-1).onLoop([this, show] {
    if (remaining_ > 0) --remaining_;
    show();
  });
}

void QuestPopup::QuestRewardClick(engine::Object* button) {
  if (!button || !button->parent()) return;
  if (getQuestRewards(*button->parent())) meta::playSound("Sounds/itemget");
}

void QuestPopup::getTotalQuestRewardBtn(engine::Object* /*sender*/) {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  bool claimed = false;
  for (auto& grid : grids) {
    if (!grid) continue;
    for (engine::Object& row : grid->children()) {
      // Starting below zero lets a goal of 0 be claimed once. Goals of 10, 20 and 20 in turn would
      // give two claims and then stop, unless showRow hides the button sooner.
      std::int64_t before = -1;
      while (meta::shownAt(row, "btn")) {
        const QuestData& counter = core->questList[row.name()];
        const std::int64_t goal = meta::shownGoal(core->tables.QuestExcels.at(row.name()), counter);
        // A row whose goal does not rise with its claims would be claimed without end.
        if (goal <= before) break;
        before = goal;
        // The claim stands left of the || so that it still runs once claimed is true.
        claimed = getQuestRewards(row) || claimed;
      }
    }
  }
  if (claimed) meta::playSound("Sounds/itemget");
}

bool QuestPopup::getQuestRewards(engine::Object& row) {
  GameManager* core = GameManager::Instance();
  if (!core || !core->tables.QuestExcels.contains(row.name()) || !meta::shownAt(row, "btn")) return false;
  const std::string key = row.name();
  const QuestExcel& excel = core->tables.QuestExcels.at(key);
  // Read before applyClaim, because showRow then puts the next level's reward into the same label.
  // The payment is the number on the row, so that label must stay in a form numberIn can read.
  const std::int64_t paid = meta::numberIn(meta::labelText(row, "addItem/num"));
  const auto* icon = meta::spriteAt(row, "addItem");
  const std::string currency = icon ? icon->spriteName() : std::string();

  meta::applyClaim(key, excel, core->questList);
  showRow(row, false);
  if (key == "5")
    if (engine::Object* weekly = object().find("Child/list/scroll3/grid/10")) showRow(*weekly, false);

  if (currency == "i_ruby") {
    questruby = saturatingAdd(questruby, paid);
    // With RB at 100, claims of 20 and 25 show 120 and then 145, while the gathered rubies are not
    // yet in RB.
    if (gameScene) gameScene->showRubies(saturatingAdd<std::int64_t>(core->RB, questruby));
  } else if (currency == "i_gold") {
    core->userData.gold = saturatingAdd(core->userData.gold, paid);
    if (gameScene) gameScene->UpdateGold();
  }
  if (gameScene) gameScene->refreshQuestNew();
  questclick = true;
  return true;
}

void QuestPopup::commit() {
  if (!questclick) return;
  // Both the close callback and onDisable come here. Clearing the flag first makes the second call
  // do nothing, so the rubies are paid once.
  questclick = false;
  GameManager* core = GameManager::Instance();
  if (!core) return;
  core->saveUserDataToServer({{"questList", toJson(core->questList)}, {"userData", toJson(core->userData)}});
  core->saveAllUserDataToServer();
  // The 64-bit sum is clamped to the 32-bit amount passed on. It is 0 when only gold was claimed,
  // and the call is then skipped.
  if (questruby >= 1) core->addRuby(saturated<std::int32_t>(questruby));
  questruby = 0;
}

}  // namespace quelbrine
