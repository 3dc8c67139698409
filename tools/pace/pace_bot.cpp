#include "pace/pace_bot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "core/game_manager.h"
#include "core/progression.h"
#include "driver/object_path.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "screens/heroes/gear_screen.h"
#include "screens/heroes/treasure_screen.h"
#include "ui_kit/toggle_btn.h"
#include "ui_kit/ui_popup.h"

namespace pace {
namespace {

using quelbrine::GameManager;
using quelbrine::HeroStat;

constexpr int kCopiesPerMerge = 5;
constexpr std::string_view kTopHero = "32";
// The summon's prices, as its buttons show them.
constexpr std::int32_t kTenDraws = 270, kOneDraw = 30, kTenTreasures = 500, kOneTreasure = 50;
// Levels bought in one visit at most, so that a rich player does not stand in the screen for minutes.
constexpr int kMostLevelsAVisit = 60;
constexpr int kPartySize = 5;
constexpr double kFightingHeroShare = 0.125;
// How long each mode is played on a visit to it.
constexpr std::int64_t kMostRubiesSaved = 2000;
// The gear screen's tabs, in their order, and the top rank.
constexpr std::array<std::string_view, 4> kGearKinds{"weapon", "shield", "helmet", "armor"};
constexpr std::int32_t kTopGearRank = 18;
constexpr double kDefenseSeconds = 300, kExploreSeconds = 300;

GameManager& core() { return *GameManager::Instance(); }

int number(std::string_view key) {
  int value = 0;
  std::from_chars(key.data(), key.data() + key.size(), value);
  return value;
}

// What a player weighs when choosing the hero to fight with: its hit points times its attack, as the screen
// shows them before gear.
double fightingWeight(const std::string& key, const quelbrine::CharData& hero) {
  const auto row = core().tables.CharExcels.find(key);
  if (row == core().tables.CharExcels.end()) return 0;
  return row->second.hp * quelbrine::growthFactor(hero.hp) * row->second.atk * quelbrine::growthFactor(hero.atk) *
         (hero.l + 1);
}

struct StatChoice {
  HeroStat stat;
  std::string_view row;
  std::int32_t quelbrine::CharData::*level;
};
// The stats a player raises with gold, in the order it prefers them at the same price.
constexpr std::array<StatChoice, 4> kGoldStats{{
    {HeroStat::atk, "atk", &quelbrine::CharData::atk},
    {HeroStat::hp, "hp", &quelbrine::CharData::hp},
    {HeroStat::crtpwr, "crtpwr", &quelbrine::CharData::crtpwr},
    {HeroStat::crt, "crt", &quelbrine::CharData::crt},
}};

}  // namespace

PaceBot::PaceBot(BotOptions options) : options_(options) {
  driver_ = std::make_unique<driver::Driver>(driver::DriverOptions{.seed = options.seed}, out_);
}

PaceBot::~PaceBot() = default;

bool PaceBot::attempt(const std::string& script) {
  try {
    for (const driver::Command& command : driver::parseScript(script)) driver_->execute(command);
    return true;
  } catch (const driver::CommandFailure& failure) {
    if (options_.trace)
      std::fprintf(stderr, "seed %llu, %.0f s: %s\n", static_cast<unsigned long long>(options_.seed), played_,
                   failure.what());
    return false;
  }
}

bool PaceBot::shown(const std::string& path) { return driver::findPath(driver_->game().world(), path) != nullptr; }

// The whole number a label shows, as a player reads it; 0 when it shows something else (a countdown, say).
long long PaceBot::labelNumber(const std::string& path) {
  engine::Object* object = driver::findPath(driver_->game().world(), path);
  const auto* label = object ? object->get<engine::widgets::Label>() : nullptr;
  if (!label) return 0;
  const std::string& text = label->text();
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

void PaceBot::begin() {
  if (!attempt("enter Pace\nwait 1")) throw std::runtime_error("the game did not reach the hub");
  backToHub();
}

void PaceBot::play(double seconds) {
  constexpr double kSlice = 10;
  for (double left = seconds; left > 0; left -= kSlice) {
    const double slice = std::min(kSlice, left);
    attempt("wait " + std::to_string(slice));
    played_ += slice;
    sinceVisit_ += slice;
    if (options_.spends && sinceVisit_ >= options_.visitEvery) {
      sinceVisit_ = 0;
      visit();
    }
  }
}

Progress PaceBot::progress() const {
  const GameManager& game = core();
  Progress now{.hours = played_ / 3600,
               .stage = game.userData.stage,
               .maxstage = game.userData.maxstage,
               .gold = game.userData.gold,
               .rubies = game.RB,
               .fightingHero = number(game.userData.hero),
               .maxwave = game.userData.maxwave,
               .maxmeter = game.userData.maxmeter,
               .maxboss = game.userData.maxboss,
               .raidsWon = raidsWon_,
               .kills = game.userData.kills,
               .heroDraws = game.userData.chardraw,
               .gearDraws = game.userData.geardraw,
               .treasureDraws = game.userData.treasuredraw};
  for (const auto& [key, hero] : game.charList) {
    if (hero.have < 1) continue;
    ++now.heroes;
    now.bestHero = std::max(now.bestHero, number(key));
  }
  return now;
}

void PaceBot::visit() {
  backToHub();
  claimRewards();
  checkIn();
  summon();
  tendGear();
  tendTreasures();
  tendHeroes();
  if (played_ >= nextModes_) {
    playModes();
    nextModes_ = played_ + 1200;
  }
  backToHub();
}

// The quests of every tab, claimed at once.
void PaceBot::claimRewards() {
  if (!attempt("tap quest\nuntil shown questPopup")) return;
  for (const char* tab : {"TabBtn1", "TabBtn2", "TabBtn3"})
    attempt(std::string("tap questPopup/") + tab + "\ntap questPopup/allBtn");
  attempt("tap questPopup/CloseBtn");
  backToHub();
}

// Heroes first, until the party is whole; then heroes, gear and treasures get their summons two to one to one (the
// treasures while their bag holds any), so that weapons and armour keep up with the grades and the treasures, shared
// by every hero, keep raising the party between two grades.
void PaceBot::summon() {
  // Rubies wait for an open promotion, which doubles the fighting hero's attack.
  if (promotionWanted() > 0) return;
  struct Kind {
    const char* panel;
    std::int64_t quelbrine::UserData::*drawn;
    int share;
    std::int32_t one, ten;
  };
  static constexpr std::array<Kind, 3> kKinds{{
      {"char", &quelbrine::UserData::chardraw, 2, kOneDraw, kTenDraws},
      {"gear", &quelbrine::UserData::geardraw, 1, kOneDraw, kTenDraws},
      {"relic", &quelbrine::UserData::treasuredraw, 1, kOneTreasure, kTenTreasures},
  }};
  const auto next = [&]() -> const Kind& {
    if (progress().heroes < kPartySize) return kKinds[0];
    const quelbrine::UserData& user = core().userData;
    // The kind furthest behind its share; treasures only while their bag holds some.
    const auto end = treasureBagEmpty_ ? kKinds.end() - 1 : kKinds.end();
    return *std::min_element(kKinds.begin(), end, [&](const Kind& a, const Kind& b) {
      return static_cast<double>(user.*a.drawn) / a.share < static_cast<double>(user.*b.drawn) / b.share;
    });
  };
  const auto draws = [&] {
    const Kind& kind = next();
    const std::int32_t rubies = core().RB;
    const char* button = rubies >= kind.ten ? "draw10" : rubies >= kind.one ? "draw1" : nullptr;
    if (!button || !attempt(std::string("tap drawPopup/") + kind.panel + "/" + button + "\nwait 1")) return false;
    // The summon opens its result panel; an empty treasure bag says so and opens none.
    if (!shown("drawPopup/itemDrawPopup")) {
      if (&kind == &kKinds.back()) treasureBagEmpty_ = true;
      return treasureBagEmpty_;
    }
    return attempt("until shown drawPopup/itemDrawPopup/CloseBtn\nwait 1\ntap drawPopup/itemDrawPopup/CloseBtn");
  };
  if (core().RB < kOneDraw || !attempt("tap draw\nuntil shown drawPopup")) return;
  while (draws()) {
  }
  attempt("tap drawPopup/CloseBtn");
  backToHub();
}

// Each kind of gear: five copies merge from the lowest rank up, the best rank is worn, and the worn weapon and
// armour get levels with up to half the gold, cheapest first; the rest is the heroes'.
void PaceBot::tendGear() {
  if (core().invenList.empty() || !attempt("tap gear\nuntil shown gearPopup\nwait 0.5")) return;
  for (std::size_t tab = 0; tab < kGearKinds.size(); ++tab) {
    const std::string kind(kGearKinds[tab]);
    if (!attempt("tap gearPopup/tap" + std::to_string(tab) + "\nwait 0.5")) continue;
    for (std::int32_t rank = 1; rank < kTopGearRank; ++rank) {
      const auto item = core().invenList.find(quelbrine::gearKey(kind, rank));
      if (item != core().invenList.end() && item->second.have >= kCopiesPerMerge)
        attempt("tap gearPopup/" + item->first + "/mergeBtn");
    }
    std::string best;
    for (std::int32_t rank = kTopGearRank; rank >= 1 && best.empty(); --rank) {
      const auto item = core().invenList.find(quelbrine::gearKey(kind, rank));
      if (item != core().invenList.end() && item->second.have >= 1) best = item->first;
    }
    if (!best.empty() && !wearing(best)) attempt("tap gearPopup/" + best + "/SelectBtn");
  }
  const std::int64_t keep = core().userData.gold / 2;
  for (int bought = 0; bought < kMostLevelsAVisit; ++bought) {
    std::string cheapest;
    std::int64_t lowest = 0;
    for (const std::string* worn : {&core().userData.wkey, &core().userData.akey}) {
      const auto item = core().invenList.find(*worn);
      const auto row = core().tables.EquipmentExcels.find(*worn);
      if (item == core().invenList.end() || row == core().tables.EquipmentExcels.end()) continue;
      if (item->second.l >= quelbrine::screens::EquipmentPopup::MaxLevel) continue;
      const std::int64_t price = quelbrine::screens::gearLevelPrice(row->second.gold, item->second.l);
      if (cheapest.empty() || price < lowest) {
        cheapest = *worn;
        lowest = price;
      }
    }
    if (cheapest.empty() || core().userData.gold - lowest < keep) break;
    const auto grade = quelbrine::gearGrade(cheapest);
    const auto tab = std::find(kGearKinds.begin(), kGearKinds.end(), grade ? grade->type : std::string());
    if (tab == kGearKinds.end()) break;
    if (!attempt("tap gearPopup/tap" + std::to_string(tab - kGearKinds.begin()) + "\nwait 0.5\ntap gearPopup/" +
                 cheapest + "/upBtn"))
      break;
  }
  attempt("tap gearPopup/CloseBtn");
  backToHub();
}

bool PaceBot::wearing(const std::string& key) const {
  const quelbrine::UserData& user = core().userData;
  return key == user.wkey || key == user.skey || key == user.hkey || key == user.akey;
}

void PaceBot::tendHeroes() {
  if (!attempt("tap character\nuntil shown characterPopup\nwait 0.5")) return;
  mergeHeroes();
  const std::vector<std::string> party = bestHeroes(kPartySize);
  buyLevels(party);
  if (!party.empty() && party.front() != core().userData.hero)
    attempt("tap characterPopup/" + party.front() + "/SelectBtn");
  promote();
  attempt("tap characterPopup/CloseBtn");
  backToHub();
}

void PaceBot::mergeHeroes() {
  // From the lowest up, so that a merge's result can merge again; the last copy of a hero stays while the party
  // needs it.
  for (int grade = 1; grade < number(kTopHero); ++grade) {
    const auto hero = core().charList.find(std::to_string(grade));
    if (hero == core().charList.end() || hero->second.have < kCopiesPerMerge) continue;
    if (hero->second.have % kCopiesPerMerge == 0 && progress().heroes <= kPartySize) continue;
    attempt("tap characterPopup/" + hero->first + "/mergeBtn");
  }
}

std::vector<std::string> PaceBot::bestHeroes(std::size_t count) const {
  std::vector<std::string> owned;
  for (const auto& [key, hero] : core().charList)
    if (hero.have >= 1) owned.push_back(key);
  const auto weight = [](const std::string& key) { return fightingWeight(key, core().charList.at(key)); };
  std::stable_sort(owned.begin(), owned.end(),
                   [&](const std::string& a, const std::string& b) { return weight(a) > weight(b); });
  if (owned.size() > count) owned.resize(count);
  return owned;
}

// Gold goes where an affordable level costs least, the fighting hero's levels counting at an eighth of their
// price: the party stays level for the explore while the stage gets the most.
void PaceBot::buyLevels(const std::vector<std::string>& party) {
  struct Purchase {
    std::string hero;
    const StatChoice* stat = nullptr;
    std::int64_t price = 0;
    double weighed = 0;
  };
  for (int bought = 0; bought < kMostLevelsAVisit; ++bought) {
    std::optional<Purchase> best;
    for (std::size_t i = 0; i < party.size(); ++i) {
      const quelbrine::CharData& hero = core().charList.at(party[i]);
      for (const StatChoice& choice : kGoldStats) {
        if (!quelbrine::levelCanRise(hero.*choice.level)) continue;
        const std::int64_t price = quelbrine::upgradePrice(choice.stat, hero.*choice.level, number(party[i])).amount;
        const double weighed = i == 0 ? price * kFightingHeroShare : static_cast<double>(price);
        if (price > core().userData.gold) continue;
        if (!best || weighed < best->weighed) best = Purchase{party[i], &choice, price, weighed};
      }
    }
    if (!best) return;
    if (best->hero != core().userData.hero && !attempt("tap characterPopup/" + best->hero + "/SelectBtn")) return;
    if (!attempt("tap characterPopup/" + std::string(best->stat->row) + "/up")) return;
  }
}

// The rubies that the fighting hero's next star asks for, once its kills open it; 0 while none is open, or while
// it costs more than a player would save up for.
std::int64_t PaceBot::promotionWanted() const {
  const auto hero = core().charList.find(core().userData.hero);
  const auto row = core().tables.CharExcels.find(core().userData.hero);
  if (hero == core().charList.end() || row == core().tables.CharExcels.end()) return 0;
  if (!quelbrine::promotionOpen(hero->second.l, hero->second.kill)) return 0;
  const std::int64_t price = quelbrine::promotionPrice(row->second.index, hero->second.l);
  return price <= kMostRubiesSaved ? price : 0;
}

// The next star of the fighting hero, as soon as its kills allow it and the rubies saved for it last.
void PaceBot::promote() {
  const std::int64_t price = promotionWanted();
  if (price > 0 && core().RB >= price) attempt("tap characterPopup/nextBtn");
}

// Each treasure's copies raise its level, one copy a try, up to its top level.
void PaceBot::tendTreasures() {
  const auto raisable = [&](const std::string& key) {
    const auto held = core().treasureList.find(key);
    const auto row = core().tables.TreasureExcels.find(key);
    return held != core().treasureList.end() && row != core().tables.TreasureExcels.end() &&
           held->second.h >= quelbrine::screens::TreasurePopup::numforupgrade && held->second.lv < row->second.max;
  };
  std::vector<std::string> keys;
  for (const auto& [key, held] : core().treasureList)
    if (raisable(key)) keys.push_back(key);
  if (keys.empty() || !attempt("tap treasure\nuntil shown TreasurePopup\nwait 0.5")) return;
  for (const std::string& key : keys)
    for (int tries = 0; tries < kMostLevelsAVisit && raisable(key); ++tries)
      if (!attempt("tap TreasurePopup/" + key + "/upgradeBtn")) break;
  attempt("tap TreasurePopup/CloseBtn");
  backToHub();
}

// The day's check-in, when the hub's badge says it is open.
void PaceBot::checkIn() {
  if (!shown("newInCheckIn") || !attempt("tap checkIn\nuntil shown checkInPopup\nwait 0.5")) return;
  attempt("tap checkInPopup/day" + std::to_string(core().lobbyData.checkInDay + 1));
  attempt("tap checkInPopup/CloseBtn");
  backToHub();
}

void PaceBot::playModes() {
  playRaid();
  backToHub();
  playDefense();
  backToHub();
  playExplore();
}

void PaceBot::autoBattle() {
  engine::Object* toggle = driver::findPath(driver_->game().world(), "autoToggleBtn");
  const auto* state = toggle ? toggle->get<quelbrine::ui_kit::ToggleBtn>() : nullptr;
  if (state && state->toggleIdx == 0) attempt("tap autoToggleBtn");
}

// The waves until the house falls or the time is up; the best wave counts.
void PaceBot::playDefense() {
  if (!attempt("tap defense\nuntil scene Defense\nwait 1")) return;
  autoBattle();
  attempt("wait " + std::to_string(kDefenseSeconds));
  leaveMode();
}

// A party of the five best heroes, then the days until it falls or the time is up.
void PaceBot::playExplore() {
  if (progress().heroes < kPartySize || !attempt("tap explore\nuntil shown ExplorePopup/GoBtn")) return;
  const auto& team = core().userData.teamlist;
  for (int slot = 0; slot < kPartySize; ++slot) {
    const auto member =
        static_cast<std::size_t>(slot) < team.size() ? core().charList.find(team[slot].member) : core().charList.end();
    const bool filled = member != core().charList.end() && member->second.have >= 1;
    if (filled) continue;
    // The list shows the best candidates first.
    if (!attempt("tap ExplorePopup/charlist/" + std::to_string(slot) + "\nuntil shown ExplorePopup/CharListPopup/grid"))
      continue;
    engine::Object* grid = driver::findPath(driver_->game().world(), "ExplorePopup/CharListPopup/grid");
    if (!grid || grid->childCount() == 0) break;
    attempt("tap ExplorePopup/CharListPopup/" + grid->child(0).name());
  }
  if (!attempt("tap ExplorePopup/GoBtn\nuntil scene Explore\nwait 1")) return;
  attempt("wait " + std::to_string(kExploreSeconds));
  leaveMode();
}

// The highest open raid level, with a ticket: the extra entry that the game offers for rubies is declined.
void PaceBot::playRaid() {
  if (labelNumber("raid/LeftBossNum") < 1) return;
  if (!attempt("tap raid\nuntil shown BossPopup\nwait 1")) return;
  const std::string level = std::to_string(core().userData.maxboss);
  if (!attempt("tap BossPopup/" + level + "\nwait 1")) return;
  if (shown("Dialog/NoBtn")) {
    attempt("tap Dialog/NoBtn");
    return;
  }
  if (!attempt("until scene Boss\nwait 1")) return;
  autoBattle();
  attempt("until shown Game_Over/YesBtn");
  raidsWon_ = static_cast<int>(core().userData.maxboss - 1);
  attempt("tap Game_Over/YesBtn\nuntil scene Game");
}

// The back key, as a player leaves a mode: it asks first while the fight goes on; a result shown closes first
// (the defense's fallen house starts the defense again, which the next press then leaves).
void PaceBot::leaveMode() {
  engine::World& world = driver_->game().world();
  for (int tries = 0; tries < 8; ++tries) {
    const bool changing = world.scenes().changing();
    if (!changing && world.scenes().currentName() == "Game") return;
    if (changing)
      attempt("wait 1");
    else if (shown("Dialog/YesBtn"))
      attempt("tap Dialog/YesBtn\nwait 1");
    else
      attempt("key back\nwait 1");
  }
}

// Whatever is open over the hub is closed with the back key, topmost first, as a player does: a result, a question
// it did not mean to ask, a list it left open. A mode is left through its own dialog.
void PaceBot::backToHub() {
  engine::World& world = driver_->game().world();
  for (int tries = 0; tries < 12; ++tries) {
    if (world.scenes().changing()) {
      attempt("wait 1");
    } else if (world.scenes().currentName() != "Game") {
      leaveMode();
    } else if (!quelbrine::ui_kit::topmostPopup(world)) {
      return;
    } else {
      attempt("key back\nwait 0.5");
    }
  }
}

}  // namespace pace
