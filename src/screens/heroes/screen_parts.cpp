/*
 * Gives the hero screens their common behaviour and the helpers that fill templates by path. A
 * starting screen aims its buttons at itself, translates its ribbon titles and keeps the host's
 * counters hidden while it is enabled. Records handed to commit are saved first; then the host
 * rebuilds its hero and the combat power is posted. The path helpers do nothing when the object or
 * component is absent, so one call can serve templates that differ. The number helpers only build
 * label text and leave the scene alone.
 */
#include "screens/heroes/screen_parts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_manager.h"
#include "core/progression.h"
#include "core/tolvic_utils.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "screens/heroes/screen_host.h"
#include "ui_kit/increasing_num.h"
#include "ui_kit/toggle_btn.h"
#include "ui_kit/tolvic_btn.h"
#include "units/heroes/hero_stats.h"

namespace quelbrine {

namespace {
constexpr std::int64_t kStatCeiling = std::numeric_limits<std::int32_t>::max();
}

GameManager& screenCore() { return *GameManager::Instance(); }
std::string tr(std::string_view korean) { return screenCore().getString(korean); }
bool koreanShown() { return screenCore().Launguage == platform::Language::Korean; }

void HeroesScreen::onStart() {
  started_ = true;
  aimButtons(object(), object());
  // The ribbons' titles, the screen's and its panels', are written in the template in Korean.
  for (auto* label : object().getAllInChildren<engine::widgets::Label>(true))
    if (label->object().name() == "top_txt") label->setText(tr(label->text()));
  // The host is set after the screen is made, so its counters are covered from the start on.
  coverHostCounters(true);
}

void HeroesScreen::onEnable() {
  // An enable before the first start is left to onStart, since the host pointer may not be
  // assigned yet.
  if (started_) coverHostCounters(true);
}

void HeroesScreen::onDisable() { coverHostCounters(false); }

// Works in pairs: covering_ lets a screen count only once in the host's tally, even when start and
// enable both ask. Without a host or a purse of its own, the screen leaves the counters alone.
void HeroesScreen::coverHostCounters(bool covered) {
  if (covered) {
    if (covering_ || !host || !object().findDeep("purse")) return;
    hostAlive_ = host->hostComponent();
    covering_ = true;
    host->coverCounters(true);
  } else if (covering_) {
    // The flag clears even when the host has gone; only the call below needs a live one.
    covering_ = false;
    if (hostAlive_) host->coverCounters(false);
  }
}

engine::Object* pillOf(const engine::Component* counter) { return counter ? counter->object().parent() : nullptr; }

void ScreenHost::coverCounters(bool covered) {
  // A count, not a flag: with two screens covering, closing one goes from 2 to 1 and the counters
  // stay hidden until the other brings it to 0.
  coveringScreens_ = std::max(0, coveringScreens_ + (covered ? 1 : -1));
  for (engine::Object* counter : ownCounters())
    if (counter) counter->setActive(coveringScreens_ == 0);
}

// Throws when the world has no prefabs. Each row lands at position 0, 0, so the caller has to lay
// out a list afterwards.
engine::Object& HeroesScreen::makeRow(std::string_view templatePath, const std::string& name, engine::Object& parent) {
  engine::Prefabs* prefabs = engine::prefabsOf(world());
  if (!prefabs) throw std::runtime_error("no templates to make " + std::string(templatePath));
  engine::Object* row = &parent.adopt(prefabs->instantiate(templatePath));
  row->setScale(1);
  row->setName(name);
  row->setPosition({0, 0});
  aimButtons(*row, object());
  return *row;
}

void HeroesScreen::showPurse(std::int64_t heldRubies) {
  GameManager& core = screenCore();
  if (engine::Object* gold = object().findDeep("purseGold"))
    if (auto* counter = gold->get<ui_kit::IncreasingNum>()) counter->SetInitNum(core.userData.gold);
  // Held rubies are added to the core's balance: 70 in the core and 30 held read 100.
  if (engine::Object* ruby = object().findDeep("purseRuby"))
    if (auto* counter = ruby->get<ui_kit::IncreasingNum>()) counter->SetInitNum(core.RB + heldRubies);
}

void HeroesScreen::commit(const SaveBatch::Entries& records) {
  GameManager& core = screenCore();
  core.saveUserDataToServer(records);
  core.saveAllUserDataToServer();
  // Without a host the records are still saved, but no hero is rebuilt and no power posted.
  if (!host) return;
  host->rebuildHero();
  const double power = currentPower(core);
  // Compared as a double before the cast, because converting an out-of-range double to an integer
  // is undefined. A power of 3e9 posts 2147483647.
  const std::int64_t posted =
      power >= static_cast<double>(kStatCeiling) ? kStatCeiling : static_cast<std::int64_t>(power);
  // The answer may come after this screen is gone, so the callback keeps the host pointer itself
  // and is tied to the host's component.
  ScreenHost* shownOn = host;
  core.backendClient().updateStatistics(
      {{std::string(RankBoard::RANK_STAT), posted}},
      engine::whileAlive(host->hostComponent(), [shownOn](const backend::Outcome<backend::Done>& done) {
        if (done && shownOn->isHub()) shownOn->rankChanged();
      }));
}

std::vector<std::int32_t> listOrder(std::int32_t rows, bool ownedFirst,
                                    const std::function<bool(std::int32_t)>& owned) {
  std::vector<std::int32_t> grades;
  if (!ownedFirst) {
    for (std::int32_t grade = 1; grade <= rows; ++grade) grades.push_back(grade);
    return grades;
  }
  // Two passes from the top grade down: with 4 rows and grades 1 and 3 owned, the first adds 3, 1
  // and the second 4, 2.
  for (const bool wanted : {true, false})
    for (std::int32_t grade = rows; grade >= 1; --grade)
      if (owned(grade) == wanted) grades.push_back(grade);
  return grades;
}

void dressFigure(engine::skeleton::SkeletonAnimation& figure, const HeroSkins& skins, std::int32_t job,
                 bool hideHelmet) {
  if (!figure.hasSkeleton()) return;
  for (const auto& [slot, attachment] : skinAttachments(skins, job, hideHelmet))
    figure.skeleton().setAttachment(slot, attachment);
}

void aimButtons(engine::Object& root, engine::Object& target) {
  // A target set earlier stays, so aiming a whole screen again does not redirect its rows.
  for (auto* button : root.getAllInChildren<ui_kit::KitButton>(true))
    if (!button->target) button->target = target;
  for (auto* toggle : root.getAllInChildren<ui_kit::ToggleBtn>(true))
    if (!toggle->target) toggle->target = target;
}

engine::widgets::Label* labelAt(engine::Object& from, std::string_view path) {
  engine::Object* holder = path.empty() ? &from : from.find(path);
  return holder ? holder->get<engine::widgets::Label>() : nullptr;
}

engine::widgets::Sprite* spriteAt(engine::Object& from, std::string_view path) {
  engine::Object* holder = path.empty() ? &from : from.find(path);
  return holder ? holder->get<engine::widgets::Sprite>() : nullptr;
}

void setText(engine::Object& from, std::string_view path, std::string text) {
  if (auto* label = labelAt(from, path)) label->setText(std::move(text));
}

void setShown(engine::Object& from, std::string_view path, bool shown) {
  if (engine::Object* holder = from.find(path)) holder->setActive(shown);
}

void setButton(engine::Object& from, std::string_view path, bool enabled) {
  engine::Object* holder = path.empty() ? &from : from.find(path);
  if (auto* button = holder ? holder->get<ui_kit::TolvicBtn>() : nullptr) button->setEnabled(enabled);
}

void showPicture(engine::Object& from, std::string_view path, const std::string& name, double side, bool byWidth) {
  auto* sprite = spriteAt(from, path);
  if (!sprite) return;
  sprite->setSpriteName(name);
  sprite->makePixelPerfect();
  // Read after makePixelPerfect, so the proportions are the new sprite's and not those of the size
  // set for the last picture. A natural 100 by 50 at side 82 becomes 82 by 41 by width, or 164 by
  // 82 by height.
  const engine::Vec2 natural = sprite->size;
  if (natural.x <= 0 || natural.y <= 0) return;
  sprite->size = byWidth ? engine::Vec2{side, std::trunc(side / (natural.x / natural.y))}
                         : engine::Vec2{std::trunc(side / (natural.y / natural.x)), side};
}

std::string upToTwoDecimals(double value) {
  std::string text = fmt::format("{:.2f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string plainFloat(float value) {
  constexpr int kSignificant = 7;
  const double widened = value;
  if (widened == 0) return "0";
  if (!std::isfinite(widened)) return fmt::format("{}", widened);
  // Digits before the point: 12.924999 has 2, leaving 5 decimals, so 12.92500 is trimmed to
  // 12.925. For 0.00123 the count is -2, and 9 decimals keep seven significant digits.
  const int whole = static_cast<int>(std::floor(std::log10(std::fabs(widened)))) + 1;
  std::string text = fmt::format("{:.{}f}", widened, std::max(0, kSignificant - whole));
  // Zeros go only from behind a point; otherwise 12345670 would lose its last digit.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string withThousands(std::int64_t value) {
  // Negating as unsigned also covers the smallest 64-bit value, whose positive does not fit the
  // signed type.
  const std::uint64_t magnitude =
      value < 0 ? 0ULL - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits remains: 1234567 has 6 left at i = 1 and 3 at
    // i = 4, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return value < 0 ? "-" + grouped : grouped;
}

std::string copiesText(std::int64_t have, std::int64_t needed) {
  return fmt::format("{}[{}/{}]", have < needed ? "[FF0000]" : "[FFFFFF]", have, needed);
}

std::string bigNumber(double value) { return TolvicUtils::numToHan(value, koreanShown()); }

std::string heroInUse(const GameManager& core) { return fightingHeroKey(core.tables, core.userData); }

double currentPower(const GameManager& core) {
  // Stands in for a hero without a record, so the power can be computed before one exists.
  static const CharData kFresh{};
  const std::string hero = heroInUse(core);
  const auto found = core.charList.find(hero);
  return EquipmentPopup::getTotalStat(core.userData, hero, found == core.charList.end() ? kFresh : found->second,
                                      core.invenList, core.treasureList, core.tables.TreasureExcels);
}

}  // namespace quelbrine
