// The summon screen's panels: each kind's draw level with its bar, the odds panel and the help panel.
#include "screens/heroes/summon_screen.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/progression.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/scroll_view.h"
#include "screens/heroes/screen_host.h"

namespace quelbrine::screens {

namespace {

constexpr std::string_view kOddsRowTemplate = "Prefabs/heroes/oddsRow";
// clang-format off
constexpr std::string_view kOddsNote = "{0}등급 이상은 합성을 통해서만 획득 가능합니다.\n예외로 2단계 상승 뽑기로 {1}등급 이상 획득 가능합니다.";
// clang-format on

struct KindPanel {
  std::string_view name;  // of the panel under the grid
  SummonKind kind;
  std::string_view word;  // the kind word of its title
};
// refreshLevel walks this table side by side with its arrays of counters, levels, titles and bars,
// so all five must keep the same order. Treasures are absent because they have no draw level.
constexpr std::array<KindPanel, 4> kLevelled{{
    {"char", SummonKind::heroes, "탐험가"},
    {"gear", SummonKind::gear, "장비"},
    {"house", SummonKind::houses, "집"},
    {"tower", SummonKind::towers, "타워"},
}};

// Gives null for a name that is not in the table; the pointer otherwise stays valid, as the table
// is constant.
const KindPanel* panelNamed(std::string_view name) {
  for (const KindPanel& panel : kLevelled)
    if (panel.name == name) return &panel;
  return nullptr;
}

// Finds the title by the grade alone, or for gear by type and grade together. A row that the
// tables do not hold gets an empty title.
std::string titleOfRow(GameManager& core, SummonKind kind, const OddsRow& row) {
  const auto title = [](const auto& table, const std::string& key) {
    const auto found = table.find(key);
    return found == table.end() ? std::string() : found->second.title;
  };
  switch (kind) {
    case SummonKind::heroes:
      return title(core.tables.CharExcels, std::to_string(row.grade));
    case SummonKind::houses:
      return title(core.tables.HouseExcels, std::to_string(row.grade));
    case SummonKind::towers:
      return title(core.tables.TowerExcels, std::to_string(row.grade));
    case SummonKind::gear:
      return title(core.tables.EquipmentExcels, gearKey(row.type, row.grade));
    case SummonKind::treasures:
      break;
  }
  return {};
}

}  // namespace

// Registers the handles and the click handlers under their names. The four draw levels are not
// registered: refreshLevel works them out from the user's counters.
void DrawPopup::describe(engine::ComponentClass<DrawPopup> c) {
  c.field("DrawHelpPopup", &DrawPopup::DrawHelpPopup).field("RatePopup", &DrawPopup::RatePopup);
  c.field("itemDrawPopup", &DrawPopup::itemDrawPopup).field("itemCloseBtn", &DrawPopup::itemCloseBtn);
  c.field("chardrawtitle", &DrawPopup::chardrawtitle).field("geardrawtitle", &DrawPopup::geardrawtitle);
  c.field("housedrawtitle", &DrawPopup::housedrawtitle).field("towerdrawtitle", &DrawPopup::towerdrawtitle);
  c.field("chardrawHP", &DrawPopup::chardrawHP).field("geardrawHP", &DrawPopup::geardrawHP);
  c.field("housedrawHP", &DrawPopup::housedrawHP).field("towerdrawHP", &DrawPopup::towerdrawHP);
  c.field("drawgrid", &DrawPopup::drawgrid).field("rategrid", &DrawPopup::rategrid);
  c.field("drawitemgird", &DrawPopup::drawitemgird);
  c.message("helpBtnClick", &DrawPopup::helpBtnClick).message("rateBtnClick", &DrawPopup::rateBtnClick);
  c.message("drawClick", &DrawPopup::drawClick).message("showitemCloseBtn", &DrawPopup::showitemCloseBtn);
}
ENGINE_COMPONENT(DrawPopup);

void DrawPopup::onStart() {
  HeroesScreen::onStart();
  // The grade picker takes its numbers from the world's random source. The lambda holds `this`,
  // which is sound because randInt is a member of the same object.
  randInt.Provider = [this] { return static_cast<double>(world().random().value()); };
  refreshLevel(1);
  // Treasures have no level or bar, so refreshLevel does not touch their title and it is written
  // once here.
  if (engine::Object* relic = drawgrid ? drawgrid->child("relic") : nullptr)
    setText(*relic, "title", fmt::format("{0} {1}", tr("유물"), tr("뽑기")));
  showPurse();
}

// Gives the level stored by the last refreshLevel, so it follows the counters only after a
// refresh. Treasures give 0.
std::int32_t DrawPopup::levelOf(SummonKind kind) const {
  switch (kind) {
    case SummonKind::heroes:
      return charlevel;
    case SummonKind::gear:
      return gearlevel;
    case SummonKind::houses:
      return houselevel;
    case SummonKind::towers:
      return towerlevel;
    case SummonKind::treasures:
      break;
  }
  return 0;
}

// Recomputes all four levels from the draw counters and shows them. Call it after a counter has
// changed, since levelOf and so the odds panel read the stored levels. Only a `reposition` of 1
// also adjusts the grid.
void DrawPopup::refreshLevel(int reposition) {
  const UserData& user = screenCore().userData;
  const std::array<std::int64_t, 4> counters{user.chardraw, user.geardraw, user.housedraw, user.towerdraw};
  std::array<std::int32_t*, 4> levels{&charlevel, &gearlevel, &houselevel, &towerlevel};
  const std::array<engine::Handle<engine::widgets::Label>*, 4> titles{&chardrawtitle, &geardrawtitle, &housedrawtitle,
                                                                      &towerdrawtitle};
  const std::array<engine::Handle<ui_kit::HealthBar>*, 4> bars{&chardrawHP, &geardrawHP, &housedrawHP, &towerdrawHP};
  for (std::size_t i = 0; i < kLevelled.size(); ++i) {
    const DrawLevel level = drawLevel(kLevelled[i].kind, counters[i]);
    *levels[i] = level.level;
    engine::widgets::Label* title = titles[i]->get();
    ui_kit::HealthBar* bar = bars[i]->get();
    const std::string words = fmt::format("{0} {1}", tr(kLevelled[i].word), tr("뽑기"));
    if (!level.capped) {
      // drawLevel counts from 1 but the title counts from 0: with nothing summoned yet, it shows
      // Lv 0.
      if (title) title->setText(fmt::format("{0} Lv {1}", words, level.level - 1));
      if (bar) {
        bar->object().setActive(true);
        bar->setText(fmt::format("{0}/{1}", counters[i], level.threshold));
        // Below the cap the count cannot exceed the threshold, so the fill stays within 1. Both
        // are running totals: 450 of 600 fills 0.75, and the bar does not start from zero at a new
        // level.
        bar->setFillAmount(static_cast<float>(counters[i]) / static_cast<float>(level.threshold));
      }
    } else {
      if (title) title->setText(fmt::format("{0} Lv Max", words));
      if (bar) bar->object().setActive(false);
    }
  }
  // In the hub the house and tower panels are hidden first and the grid is laid out afterwards, so
  // that the layout works on the panels as they now stand.
  if (reposition == 1 && host && host->isHub() && drawgrid) {
    setShown(*drawgrid, "house", false);
    setShown(*drawgrid, "tower", false);
    if (auto* layout = drawgrid->get<engine::widgets::Grid>()) layout->reposition();
  }
}

void DrawPopup::helpBtnClick(engine::Object*) {
  if (DrawHelpPopup) DrawHelpPopup->setActive(true);
}

// The kind comes from the name of the panel that holds the pressed button. With an unknown name
// the popup still opens, but without rows and with its texts unchanged.
void DrawPopup::rateBtnClick(engine::Object* sender) {
  if (!RatePopup || !rategrid || !sender || !sender->parent()) return;
  RatePopup->setActive(true);
  // The rows of the kind shown before have to go. Going from the last to the first keeps the
  // remaining indices right while children are removed.
  for (std::size_t i = rategrid->childCount(); i > 0; --i) rategrid->child(i - 1).destroyNow();
  GameManager& core = screenCore();
  if (const KindPanel* panel = panelNamed(sender->parent()->name())) {
    const std::int32_t level = levelOf(panel->kind);
    setText(*RatePopup, "Child/title", fmt::format("{0} {1} {2}", tr(panel->word), tr("뽑기"), tr("확률")));
    const std::string_view letter = gradeLetter(firstMergedGrade(panel->kind, level));
    // The text is only known once translated, so its format is checked at run time. Both places
    // take the same letter: a hero level of 5 reaches grade 16 by rows, so the letter is that of
    // grade 17.
    setText(*RatePopup, "Child/des", fmt::format(fmt::runtime(tr(kOddsNote)), letter, letter));
    // The rows come from the highest grade down: 12 for heroes, houses and towers, and 28 for
    // gear, one for each of 7 grades and 4 types.
    for (const OddsRow& odds : oddsRows(panel->kind, level, core.tables.DrawExcels)) {
      engine::Object& row = makeRow(kOddsRowTemplate, odds.name, *rategrid);
      setText(row, "title",
              fmt::format("{0} ( {1} )", tr(titleOfRow(core, panel->kind, odds)), gradeLetter(odds.grade)));
      setText(row, "rate", plainFloat(odds.percent) + "%");
    }
  }
  if (engine::Object* scroll = rategrid->parent())
    if (auto* view = scroll->get<engine::widgets::ScrollView>()) view->resetPosition();
  // The layout comes after the loop, when the old rows are gone and the new ones are in place.
  if (auto* layout = rategrid->get<engine::widgets::Grid>()) layout->reposition();
}

}  // namespace quelbrine::screens
