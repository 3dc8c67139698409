/*
 * Shows the treasures and lets the player raise them. Opening the screen builds a row for each
 * treasure in the table from treasureRowTexts, which treasureScreenTexts also uses, so both give
 * the same words. A press on a row goes to upClick, which changes the core's record directly and
 * rewrites only that row. The changed list is committed when the screen is disabled, not after
 * each try.
 */
#include "screens/heroes/treasure_screen.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/tolvic_utils.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/grid.h"
#include "screens/heroes/screen_texts.h"
#include "screens/heroes/success_label.h"

namespace quelbrine::screens {

namespace {

constexpr std::string_view kRowTemplate = "Prefabs/heroes/treasureRow";
constexpr double kPictureHeight = 90;

// The chance is a fraction, so 0.5 is shown as 50%.
std::string chanceText(std::int32_t level) {
  return fmt::format("[{0}] {1}%", tr("성공 확률"), upToTwoDecimals(treasureChance(level) * 100.0F));
}

// The effect grows in proportion to the level: a value of 0.5 at level 3 shows 1.5. A treasure not
// owned shows 0. The translated text serves as the format, so a malformed one throws when it is
// used.
std::string effectText(const TreasureExcel& row, const TreasureData* owned) {
  const std::string des = tr(row.des);
  if (!owned) return fmt::format(fmt::runtime(des), 0);
  return fmt::format(fmt::runtime(des), plainFloat(row.value * static_cast<float>(owned->lv)));
}

// The line above the list: what treasures do, and how many copies a try takes.
std::string introText() {
  return fmt::format(
      fmt::runtime(tr("신비한 능력을 가진 유물을 수집하세요.\n강화를 위해서는 동일한 유물 {0}개가 필요합니다.")),
      TreasurePopup::numforupgrade);
}

// Where a row shows each of its texts.
constexpr RowLabels<TreasureRowTexts, 5> kRowLabels{{
    {"title", &TreasureRowTexts::title},
    {"lv", &TreasureRowTexts::level},
    {"des", &TreasureRowTexts::effect},
    {"rate", &TreasureRowTexts::chance},
    {"upgradeBtn/have", &TreasureRowTexts::copies},
}};

}  // namespace

float treasureChance(std::int32_t level) {
  return static_cast<float>(TolvicUtils::PercentValue(TreasurePopup::successUpPercent, level));
}

void TreasurePopup::describe(engine::ComponentClass<TreasurePopup> c) {
  c.field("grid", &TreasurePopup::grid);
  c.message("upClick", &TreasurePopup::upClick);
}
ENGINE_COMPONENT(TreasurePopup);

void TreasurePopup::onStart() {
  HeroesScreen::onStart();
  setText(object(), "Child/des", introText());
  RefreshTreasurePopUp();
  showPurse();
}

// Expects an empty grid, as it only adds rows. Each row is named after its treasure, and upClick
// finds the record again by that name.
void TreasurePopup::RefreshTreasurePopUp() {
  if (!grid) return;
  GameManager& core = screenCore();
  for (const auto& [key, row] : core.tables.TreasureExcels) {
    engine::Object& made = makeRow(kRowTemplate, row.name, *grid);
    showPicture(made, "image", "treasure_" + row.name, kPictureHeight);
    const auto owned = core.treasureList.find(row.name);
    const TreasureData* held = owned == core.treasureList.end() ? nullptr : &owned->second;
    TreasureRowTexts texts = treasureRowTexts(row, held);
    // An empty text leaves the label as the template has it. Moving is fine because each member
    // appears once in kRowLabels and `texts` is not read afterwards.
    for (const auto& [path, text] : kRowLabels)
      if (!(texts.*text).empty()) setText(made, path, std::move(texts.*text));
    setShown(made, "rate", held != nullptr);
    // At the top level the button is switched off, as upClick would refuse the try anyway.
    if (held && held->lv >= row.max) setButton(made, "upgradeBtn", false);
  }
  // A list made afresh stands at its start.
  if (auto* layout = grid->get<engine::widgets::Grid>()) layout->reposition();
}

// Works without a row object, from the table and the record alone; a null `owned` means not owned.
// That case leaves the chance empty, and a treasure at its top level leaves the copies empty.
TreasureRowTexts treasureRowTexts(const TreasureExcel& row, const TreasureData* owned) {
  TreasureRowTexts texts{.title = tr(row.title), .effect = effectText(row, owned)};
  if (!owned) {
    texts.level = "Lv. 0";
    texts.copies = fmt::format("[FF0000FF][0/{0}]", TreasurePopup::numforupgrade);
    return texts;
  }
  texts.chance = chanceText(owned->lv);
  if (owned->lv < row.max) {
    texts.level = fmt::format("Lv. {0}", owned->lv);
    texts.copies = copiesText(owned->h, TreasurePopup::numforupgrade);
  } else {
    texts.level = "Lv. MAX";
  }
  return texts;
}

// Collects the texts for every treasure in the table, owned or not, and files them under the
// template and label that show them.
std::vector<TemplateTexts> treasureScreenTexts() {
  GameManager& core = screenCore();
  std::vector<TreasureRowTexts> shown;
  for (const auto& [key, row] : core.tables.TreasureExcels) {
    const auto owned = core.treasureList.find(row.name);
    shown.push_back(treasureRowTexts(row, owned == core.treasureList.end() ? nullptr : &owned->second));
  }
  return {{.path = std::string(kRowTemplate), .labels = textsByLabel(kRowLabels, shown)},
          {.path = "Prefabs/TreasurePopup", .labels = {{"Child/des", {introText()}}}}};
}

// Checks for a record, then for enough copies, then for the top level; the first that fails gives
// its message and leaves the record as it was. A treasure at its top without copies is thus told
// about the copies.
void TreasurePopup::upClick(engine::Object* sender) {
  engine::Object* row = sender ? sender->parent() : nullptr;
  if (!row) return;
  GameManager& core = screenCore();
  auto owned = core.treasureList.find(row->name());
  const auto excel = core.tables.TreasureExcels.find(row->name());
  if (owned == core.treasureList.end() || excel == core.tables.TreasureExcels.end()) {
    core.Toast(tr("동일한 유물이 없습니다."));
    core.Effect_sound("Sounds/upfail");
    return;
  }
  // A reference into the core's list, so the changes below are already in the record that
  // onDisable commits.
  TreasureData& held = owned.value();
  if (held.h < numforupgrade) {
    core.Effect_sound("Sounds/upfail");
    core.Toast(fmt::format(fmt::runtime(tr("동일한 유물이 {0}개 이상이어야 강화가 가능합니다.")), numforupgrade));
    return;
  }
  if (held.lv >= excel->second.max) {
    core.Toast(tr("강화 최대 레벨입니다."));
    core.Effect_sound("Sounds/upfail");
    return;
  }
  // The copy is spent before the outcome is known, so a failed try costs it too.
  held.h -= numforupgrade;
  // Taken at the level before the raise, which is the chance the row was showing. At level 0 it is
  // 1, so any random value up to 1 succeeds.
  const float chance = treasureChance(held.lv);
  const bool success = world().random().value() <= chance;
  flashResult(*row, tr(success ? "강화 성공" : "강화 실패"), success);
  if (success) {
    held.lv += 1;
    // Written after the level has gone up, so the row shows the new effect.
    setText(*row, "des", effectText(excel->second, &held));
    if (held.lv >= excel->second.max) {
      setText(*row, "lv", "Lv Max");
      setShown(*row, "rate", false);
      setButton(*row, "upgradeBtn", false);
      return;
    }
    setText(*row, "lv", fmt::format("Lv {0}", held.lv));
    setText(*row, "rate", chanceText(held.lv));
  }
  // Reached after a failure as well as after a success below the top level, since both used up a
  // copy.
  setText(*row, "upgradeBtn/have", copiesText(held.h, numforupgrade));
}

// Commits the list at most once, and not if the screen never started or the GameManager is already
// gone. The flag is set before the commit, so a further disable does not send the list again.
void TreasurePopup::onDisable() {
  HeroesScreen::onDisable();
  GameManager* core = GameManager::Instance();
  if (committed_ || !core || !started()) return;
  committed_ = true;
  commit({{"treasureList", toJson(core->treasureList)}});
}

}  // namespace quelbrine::screens
