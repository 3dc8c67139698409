// The hero screen's display: the figure, the stat rows, the promotion block and the hero list.
#include "screens/heroes/hero_screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "core/game_manager.h"
#include "core/tolvic_utils.h"
#include "engine/scene/object.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/sprite.h"
#include "platform/preference_store.h"
#include "screens/heroes/hero_stat_rows.h"
#include "screens/heroes/screen_host.h"
#include "screens/heroes/screen_texts.h"
#include "ui_kit/health_bar.h"
#include "ui_kit/increasing_num.h"
#include "units/heroes/hero_stats.h"

namespace quelbrine::screens {

namespace {

constexpr std::string_view kRowTemplate = "Prefabs/heroes/heroRow";
// Where a row shows each of the texts of its hero.
constexpr RowLabels<HeroRowTexts, 5> kRowLabels{{
    {"title", &HeroRowTexts::title},
    {"job", &HeroRowTexts::job},
    {"atk", &HeroRowTexts::atk},
    {"gold", &HeroRowTexts::gold},
    {"rank", &HeroRowTexts::rank},
}};
// Each portrait is drawn at this height, whatever hero picture goes into the row.
constexpr double kPortraitHeight = 100;
// The period at which onStart has charUpgradeList run again, so prices and buttons follow the
// purse while the screen stays open.
constexpr double kRefreshSeconds = 1;
constexpr int kStars = 6;

// Hero keys are decimal strings, so "12" gives 12. from_chars leaves the value untouched when it
// can't parse, so an empty or non-numeric key gives 0, which sorts before every positive grade.
std::int64_t number(std::string_view key) {
  std::int64_t value = 0;
  std::from_chars(key.data(), key.data() + key.size(), value);
  return value;
}

// The grid is laid out before its scroll view goes back to the start, so the reset works on the
// rows' new places. The scroll view is looked for on the grid's parent; either component may be
// absent.
void showList(engine::Object& grid) {
  if (auto* layout = grid.get<engine::widgets::Grid>()) layout->reposition();
  if (engine::Object* panel = grid.parent())
    if (auto* scroll = panel->get<engine::widgets::ScrollView>()) scroll->resetPosition();
}

}  // namespace

// The strings are the names by which handles are bound and messages sent. charUpgradeList is
// registered as a message too because onStart schedules it by name, so renaming it means changing
// both strings.
void CharacterPopup::describe(engine::ComponentClass<CharacterPopup> c) {
  c.field("nextClassBtn", &CharacterPopup::nextClassBtn).field("heroG", &CharacterPopup::heroG);
  c.field("upgradeG", &CharacterPopup::upgradeG).field("hideHelmet", &CharacterPopup::hideHelmet);
  c.field("skeletonHero", &CharacterPopup::skeletonHero).field("statText", &CharacterPopup::statText);
  c.field("IncreaseCheckBox", &CharacterPopup::IncreaseCheckBox);
  c.message("heroSelect", &CharacterPopup::heroSelect).message("IncreseClick", &CharacterPopup::IncreseClick);
  c.message("hide_helmetBtn", &CharacterPopup::hide_helmetBtn).message("CharUpClick", &CharacterPopup::CharUpClick);
  c.message("nextBtnClick", &CharacterPopup::nextBtnClick).message("mergeClick", &CharacterPopup::mergeClick);
  c.message("charUpgradeList", &CharacterPopup::charUpgradeList);
}
ENGINE_COMPONENT(CharacterPopup);

// A reference into the shared charList, not a copy: a level raised through it is what commitOnce
// later writes out. Take it again after charList is replaced, as onStart does when sorting.
CharData& CharacterPopup::charData() { return screenCore().charList[clickIdx]; }
engine::Object* CharacterPopup::wear() { return object().find("Child/character/wear"); }

// The order matters. clickIdx and charExcel are set first because refreshHero reads both, and
// charList is replaced before anything takes a reference into it through charData.
void CharacterPopup::onStart() {
  HeroesScreen::onStart();
  GameManager& core = screenCore();
  if (IncreaseCheckBox) IncreaseCheckBox->setChecked(core.sealedPreferences().getInt(kIncreasePreference, 0));
  clickIdx = heroInUse(core);
  charExcel = core.tables.CharExcels.at(clickIdx);
  // The list, and whoever reads the last entry as the best hero, see the heroes in ascending order.
  std::vector<std::pair<std::string, CharData>> sorted(core.charList.begin(), core.charList.end());
  // Compares the keys as numbers, since as text "10" would come before "2".
  std::ranges::stable_sort(sorted, {}, [](const auto& entry) { return number(entry.first); });
  core.charList = CharList(sorted.begin(), sorted.end());
  refreshHero(clickIdx);
  heroList();
  if (hideHelmet) hideHelmet->setChecked(core.userData.hidehelmet != 0 ? 1 : 0);
  // Scheduled last, once the current hero and the rows it refreshes are in place.
  invokeRepeating("charUpgradeList", 0, kRefreshSeconds);
}

// Redraws everything that depends on the current hero. The argument picks the skeleton and the
// names, but the stats, stars and power come from clickIdx and charExcel, so callers set those two
// to the same hero first.
void CharacterPopup::refreshHero(const std::string& hero) {
  if (skeletonHero) {
    skeletonHero->setDataPath("Skeletons/char/char" + hero);
    // The data path has to be set before this call, and the figure is animated only after it,
    // because the skeleton is built from that path.
    skeletonHero->initialize();
    skeletonHero->setFlip(true);
    auto& figure = skeletonHero->skeleton();
    // Jobs 0 and 1 strike with "attack1", jobs from 2 up with "attack_range". The attack plays
    // once, and the idle queued behind it on the same track then loops.
    figure.setAnimation(0, charExcel.job > 1 ? "attack_range" : "attack1", false);
    figure.addAnimation(0, "idle", true);
  }
  if (engine::Object* shown = wear()) {
    const HeroRowTexts named = heroRowTexts(charExcel, static_cast<std::int32_t>(number(hero)));
    setText(*shown, "title", named.title);
    setText(*shown, "rank", heroClassText(number(hero)));
    setText(*shown, "job", named.job);
  }
  // getInstall comes before setHero, which dresses the figure from the skins it leaves behind.
  getInstall();
  setHero();
  charUpgradeList();
  updateStat();
  if (nextClassBtn) nextClassBtn->setActive(false);
}

// Only works out the skins from the worn keys and the inventory; nothing changes on screen until
// setHero runs.
void CharacterPopup::getInstall() {
  GameManager& core = screenCore();
  skins = wornSkins(core.userData, core.invenList);
}

// Dresses this screen's figure and then has the host redress its own hero, so the two stay alike.
// The helmet choice is read from userData, not from the toggle, so a change must be stored there
// first.
void CharacterPopup::setHero() {
  if (skeletonHero) dressFigure(*skeletonHero, skins, charExcel.job, screenCore().userData.hidehelmet != 0);
  if (host) host->redressHero();
}

// The flag is stored before setHero reads it. A missing toggle counts as 0, helmet shown. The
// choice is sent to the server at once instead of waiting for the commit on closing.
void CharacterPopup::hide_helmetBtn(engine::Object*) {
  GameManager& core = screenCore();
  core.userData.hidehelmet = hideHelmet && hideHelmet->toggleIdx != 0 ? 1 : 0;
  getInstall();
  setHero();
  core.saveUserDataToServer({{"userData", toJson(core.userData)}});
}

// Rebuilds the whole list, which also sends it back to its top; for a change to one hero,
// refreshChar repaints just that row and keeps the scroll position.
void CharacterPopup::heroList() {
  if (!heroG) return;
  GameManager& core = screenCore();
  const std::int32_t rows = heroRowCount(core.charList);
  // Goes from the last child to the first so that removals don't shift the indexes still to visit.
  // The old rows must be gone at once: refreshChar finds rows by name, and the new ones reuse the
  // same names.
  for (std::size_t i = heroG->childCount(); i > 0; --i) heroG->child(i - 1).destroyNow();
  // Writes the texts that depend only on the table, then leaves ownership, copies and buttons to
  // refreshChar. The row is named by its key, which is how refreshChar and the click handlers
  // recognise it.
  const auto add = [&](std::int32_t i) {
    const std::string key = std::to_string(i);
    engine::Object& row = makeRow(kRowTemplate, key, *heroG);
    HeroRowTexts texts = heroRowTexts(core.tables.CharExcels.at(key), i);
    showPicture(row, "image", "hero" + key, kPortraitHeight);
    // Each field of texts is listed once in kRowLabels, so it can be moved out here.
    for (const auto& [path, text] : kRowLabels) setText(row, path, std::move(texts.*text));
    refreshChar(key);
  };
  // Without the checkbox the list isn't asked to put owned heroes first.
  const bool ownedFirst = IncreaseCheckBox && IncreaseCheckBox->toggleIdx == 1;
  for (const std::int32_t i : listOrder(
           rows, ownedFirst, [&core](std::int32_t grade) { return core.charList.contains(std::to_string(grade)); }))
    add(i);
  showList(*heroG);
}

// Repaints the part of a row that changes with ownership and choice. A key without a row does
// nothing, which mergeClick relies on when the next grade lies past the end of the list.
void CharacterPopup::refreshChar(const std::string& key) {
  engine::Object* row = heroG ? heroG->child(key) : nullptr;
  if (!row) return;
  GameManager& core = screenCore();
  const auto owned = core.charList.find(key);
  if (auto* portrait = spriteAt(*row, "image")) portrait->color = owned == core.charList.end() ? kSilhouette : kWhite;
  // A hero not owned shows zero copies under a silhouette, and can be neither merged nor chosen.
  if (owned == core.charList.end()) {
    setText(*row, "mergeBtn/num", copiesText(0, kCopiesPerMerge));
    setButton(*row, "mergeBtn", false);
    setButton(*row, "SelectBtn", false);
    setText(*row, "SelectBtn/text", heroSelectText(false));
    return;
  }
  setText(*row, "mergeBtn/num", copiesText(owned->second.have, kCopiesPerMerge));
  // Open even with too few copies: mergeClick then answers with a message that says how many are
  // needed.
  setButton(*row, "mergeBtn", true);
  const bool current = key == clickIdx;
  setText(*row, "SelectBtn/text", heroSelectText(current));
  setButton(*row, "SelectBtn", !current);
}

// The button's parent is the row, and the row's name is the hero's key. A click on the hero
// already in use does nothing.
void CharacterPopup::heroSelect(engine::Object* clicked) {
  engine::Object* row = clicked ? clicked->parent() : nullptr;
  if (!row || row->name() == clickIdx) return;
  GameManager& core = screenCore();
  // Kept as a copy because clickIdx is overwritten next; the old hero's row needs it to get its
  // button back.
  const std::string was = clickIdx;
  clickIdx = row->name();
  core.userData.hero = clickIdx;
  // The avatar's outcome is ignored, so a failed call doesn't hold up the choice. userData.hero
  // itself goes out with the commit on closing.
  core.backendClient().setAvatarUrl(clickIdx, [](const backend::Outcome<backend::Done>&) {});
  charExcel = core.tables.CharExcels.at(clickIdx);
  refreshHero(clickIdx);
  refreshChar(was);
  refreshChar(clickIdx);
}

// The stored value is the one onStart reads to set the checkbox the next time the screen opens.
void CharacterPopup::IncreseClick(engine::Object*) {
  if (IncreaseCheckBox) screenCore().sealedPreferences().setInt(kIncreasePreference, IncreaseCheckBox->toggleIdx);
  heroList();
}

// Runs on the timer as well as after a change of hero or a promotion, so it must stay free of side
// effects beyond the display.
void CharacterPopup::charUpgradeList() {
  refreshrank();
  for (const StatRowInfo& info : kStatRows) refreshupgradeItem(std::string(info.name));
  showPurse(questruby);
}

// Redraws one stat row from the live record. An unknown stat name, or a stat without a row in the
// template, is skipped.
void CharacterPopup::refreshupgradeItem(const std::string& stat) {
  engine::Object* row = upgradeG ? upgradeG->child(stat) : nullptr;
  const StatRowInfo* info = statRow(stat);
  if (!row || !info) return;
  GameManager& core = screenCore();
  setShown(*row, "up", true);
  const HeroStats shown = buildHeroStats({core.tables, core.userData, core.invenList, core.treasureList}, clickIdx,
                                         charData(), HeroBuild::Rebuild);
  const ShownStat value = shownStat(*info, shown, charData());
  setText(*row, "des", value.text);
  setText(*row, "icon/Lv", statLevelText(value.level));
  // Tests the shown level, not the stored one: shownStat reports MaxLevel for a critical chance
  // past 1.0, so that row closes although its stored level may be lower.
  if (value.level >= MaxLevel) {
    setButton(*row, "up", false);
    // Nothing is for sale: no price stays on the button.
    for (const char* part : {"up/num", "up/gold", "up/ruby"}) setShown(*row, part, false);
    return;
  }
  // Shown again because the previous hero may have had this stat at its maximum, which hides the
  // price.
  setShown(*row, "up/num", true);
  const UpgradePrice price = upgradePrice(info->stat, value.level, static_cast<std::int32_t>(number(clickIdx)));
  if (engine::Object* num = row->find("up/num"))
    if (auto* counter = num->get<ui_kit::IncreasingNum>()) counter->SetInitNum(price.amount);
  setShown(*row, "up/gold", price.currency == Currency::gold);
  setShown(*row, "up/ruby", price.currency == Currency::rubies);
  // questruby is zero or negative, as CharUpClick subtracts each ruby price from it. With core.RB
  // at 50 and questruby at -20, 30 is left: a price of 30 keeps the button open, 31 closes it.
  const std::int64_t purse = price.currency == Currency::rubies ? questruby + core.RB : core.userData.gold;
  setButton(*row, "up", purse >= price.amount);
}

// Shows progress and promotion for the current hero; nothing is drawn if the template has no such
// block.
void CharacterPopup::refreshrank() {
  engine::Object* shown = wear();
  if (!shown) return;
  const CharData& hero = charData();
  const std::int32_t level = killLevel(hero.kill);
  const std::int64_t threshold = killThreshold(level);
  PromotionTexts texts = promotionTexts(hero, charExcel);
  setText(*shown, "Lv/lv", std::move(texts.level));
  if (engine::Object* bar = shown->find("Lv/hp"))
    if (auto* progress = bar->get<ui_kit::HealthBar>()) {
      // Divides as floats, since whole numbers would give 0 until the bar was full: 30 kills of
      // 120 fill 0.25. A threshold of 0 gives an empty bar instead of a division by zero.
      progress->setFillAmount(threshold > 0 ? static_cast<float>(hero.kill) / static_cast<float>(threshold) : 0);
      progress->setText(fmt::format("{0}/{1}", hero.kill, threshold));
    }
  // With hero.l at 2, star1 and star2 are filled and star3 to star6 are empty.
  for (int i = 1; i <= kStars; ++i)
    if (auto* star = spriteAt(*shown, fmt::format("grade/star/star{0}", i)))
      star->setSpriteName(i <= hero.l ? "i_star" : "i_star_empty");
  setText(*shown, "grade/des", std::move(texts.gain));
  setText(*shown, "nextBtn/con", std::move(texts.condition));
  // promotionTexts leaves the price empty past the last promotion, and that hides the whole price
  // block. The text is tested here before the next line moves it away.
  setShown(*shown, "nextBtn/item", !texts.price.empty());
  if (!texts.price.empty()) setText(*shown, "nextBtn/item/num", std::move(texts.price));
  // Depends on promotion and kills, not on rubies: with too few, nextBtnClick offers the shop
  // instead.
  setButton(*shown, "nextBtn", promotionOpen(hero.l, hero.kill));
}

// Not part of the timed refresh, so whatever changes a stat has to call it, as CharUpClick and
// nextBtnClick do.
void CharacterPopup::updateStat() {
  if (!statText) return;
  GameManager& core = screenCore();
  const double score = EquipmentPopup::getTotalStat(core.userData, clickIdx, charData(), core.invenList,
                                                    core.treasureList, core.tables.TreasureExcels);
  statText->setText(powerText(score));
}

// fmt::runtime is needed where the translated text is itself the format, as it isn't known at
// compile time. A translation must therefore keep valid placeholders. The gold figure is the grade
// itself.
HeroRowTexts heroRowTexts(const CharExcel& excel, std::int32_t grade) {
  return {.title = tr(excel.title),
          .job = tr(jobText(excel.job)),
          .atk = fmt::format("{0} : {1}", tr("공격력"), bigNumber(excel.atk)),
          .gold = fmt::format(fmt::runtime(tr("적 제거시 골드 : {0}")), grade),
          .rank = std::string(gradeLetter(grade))};
}

std::string heroSelectText(bool current) { return tr(current ? "사용중" : "선택"); }

// No heroes give 0 + 1, raised to 12 rows; a best hero of 20 gives 21; one of 32 gives 33, cut to
// 32. Clamping in 64 bits comes before the narrowing, so a huge key can't overflow the result.
std::int32_t heroRowCount(const CharList& heroes) {
  std::int64_t best = 0;
  for (const auto& [key, hero] : heroes) best = std::max(best, number(key));
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(best + 1, CharacterPopup::kMinRows, CharacterPopup::kMaxRows));
}

std::string heroClassText(std::int64_t grade) { return fmt::format("Class {0}", gradeLetter(grade)); }

// With record.l at 2 the gain names star 3 and attack x4, and the condition asks for level 15. At
// kMaxPromotion it returns early, and the empty price tells refreshrank to hide the price block.
PromotionTexts promotionTexts(const CharData& record, const CharExcel& excel) {
  PromotionTexts texts{.level = fmt::format("Lv {0}", killLevel(record.kill))};
  if (record.l >= kMaxPromotion) {
    texts.condition = "lv Max";
    return texts;
  }
  texts.gain = fmt::format(fmt::runtime(tr("{0}성 진급시 공격력 x{1}")), record.l + 1, record.l + 2);
  texts.condition = fmt::format(fmt::runtime(tr("진급 Lv {0} 이상")), 5 * (record.l + 1));
  texts.price = std::to_string(promotionPrice(excel.index, record.l));
  return texts;
}

// The switch is strict: a power of exactly 1000 is still written with decimals.
std::string powerText(double power) {
  return fmt::format("{0} {1}", tr("전투력"), power > 1000 ? bigNumber(power) : upToTwoDecimals(power));
}

std::string statLevelText(std::int32_t level) {
  return level >= CharacterPopup::MaxLevel ? std::string("Lv. Max") : fmt::format("Lv. {0}", level);
}

// Gathers the texts for the row and screen templates from the core's data alone, without an open
// popup. The label paths below repeat those the popup writes to, so a path changed in one place
// must change in the other.
std::vector<TemplateTexts> heroScreenTexts() {
  GameManager& core = screenCore();
  const std::string hero = heroInUse(core);
  const auto heroExcel = core.tables.CharExcels.find(hero);
  if (heroExcel == core.tables.CharExcels.end()) return {};
  const auto owned = core.charList.find(hero);
  // A hero missing from charList is described with a default record, so the texts can still be
  // built.
  const CharData record = owned == core.charList.end() ? CharData{} : owned->second;

  std::vector<HeroRowTexts> shown;
  // Starts with the zero count, the text refreshChar gives a hero not owned.
  std::vector<std::string> copies{copiesText(0, kCopiesPerMerge)};
  const std::int32_t rows = heroRowCount(core.charList);
  for (std::int32_t grade = 1; grade <= rows; ++grade) {
    const std::string key = std::to_string(grade);
    const auto excel = core.tables.CharExcels.find(key);
    if (excel == core.tables.CharExcels.end()) continue;
    shown.push_back(heroRowTexts(excel->second, grade));
    if (const auto mine = core.charList.find(key); mine != core.charList.end())
      copies.push_back(copiesText(mine->second.have, kCopiesPerMerge));
  }
  TemplateTexts row{.path = std::string(kRowTemplate), .labels = textsByLabel(kRowLabels, shown)};
  row.labels.push_back({"mergeBtn/num", std::move(copies)});
  // Both states of the button are listed, since one row reads as in use and the others as
  // selectable.
  row.labels.push_back({"SelectBtn/text", {heroSelectText(true), heroSelectText(false)}});

  const HeroRowTexts named = heroRowTexts(heroExcel->second, static_cast<std::int32_t>(number(hero)));
  PromotionTexts promotion = promotionTexts(record, heroExcel->second);
  TemplateTexts screen{.path = "Prefabs/characterPopup",
                       .labels = {{"Child/character/wear/title", {named.title}},
                                  {"Child/character/wear/rank", {heroClassText(number(hero))}},
                                  {"Child/character/wear/job", {named.job}},
                                  {"Child/character/wear/Lv/lv", {std::move(promotion.level)}},
                                  {"Child/character/wear/grade/des", {std::move(promotion.gain)}},
                                  {"Child/character/wear/nextBtn/con", {std::move(promotion.condition)}},
                                  {"Child/character/wear/nextBtn/item/num", {std::move(promotion.price)}},
                                  {"Child/character/wear/power", {powerText(currentPower(core))}}}};
  const HeroStats stats =
      buildHeroStats({core.tables, core.userData, core.invenList, core.treasureList}, hero, record, HeroBuild::Rebuild);
  // Uses the same shownStat and statLevelText as refreshupgradeItem, so the values, and the cap on
  // critical chance, come out the same.
  for (const StatRowInfo& info : kStatRows) {
    ShownStat shown = shownStat(info, stats, record);
    const std::string at = "Child/upgrades/upgradeG/" + std::string(info.name);
    screen.labels.push_back({at + "/des", {std::move(shown.text)}});
    screen.labels.push_back({at + "/icon/Lv", {statLevelText(shown.level)}});
  }
  return {std::move(row), std::move(screen)};
}

}  // namespace quelbrine::screens
