/*
 * Draws the party popup from the player's teamlist and turns the presses of its buttons into
 * changes to that list. One press sets teamIdx, the slot being edited, or gearSort, the gear tab;
 * the next press uses them, so a choice in a list applies to the slot opened before it. The lists
 * are rebuilt from nothing each time they open, and the names of their rows carry what the press
 * handlers read back. Choosing a hero or an item changes the teamlist first, then redraws the view
 * and sends the user data to the server. Which heroes and items may be offered is decided by the
 * helpers taken from party_setup.h.
 */
#include "modes/side/team_setup.h"

#include <fmt/format.h>

#include <charconv>

#include "core/game_manager.h"
#include "core/progression.h"
#include "core/tolvic_utils.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/sprite.h"
#include "modes/side/party_setup.h"
#include "screens/heroes/screen_parts.h"
#include "ui_kit/kit_button.h"
#include "ui_kit/toggle_btn.h"

namespace quelbrine {
namespace {

constexpr double kSceneFade = 0.1;
constexpr double kMemberListSettle = 0.1, kGearListSettle = 0.2;
// The pictures of an empty gear cell, by the cell's type.
constexpr std::array<const char*, 4> kEmptyCells{"i_attack", "i_def", "i_hp", "i_buff"};
// Same order as kEmptyCells, and as the cells numbered 0 to 3 in the member popup: one index picks
// the key, the placeholder picture and the cell, so a change of order must be made in all of them.
constexpr std::array<std::string TeamData::*, 4> kCellKeys{&TeamData::wkey, &TeamData::skey, &TeamData::hkey,
                                                           &TeamData::akey};

// Reads leading digits and stops at the first other character: "3x" gives 3. Text that does not
// start with a number, or a number too large for int, leaves value at 0, so a failure looks the
// same as a real 0.
int numberOf(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A key without a row in the character table gives an empty name.
std::string heroName(const GameManager& c, const std::string& key) {
  const auto row = c.tables.CharExcels.find(key);
  return row == c.tables.CharExcels.end() ? std::string() : c.getString(row->second.title);
}

// "tap2" and "2" both name the third tab.
int tabOf(std::string_view name) {
  // Digits may stand anywhere in the name. Without any the result is -1, which matches none of the
  // tabs 0 to 3, so ShowTeamGearPopUP then shows them all unchecked.
  const auto digits = name.find_first_of("0123456789");
  return digits == std::string_view::npos ? -1 : numberOf(name.substr(digits));
}

}  // namespace

// ShowMemberPopUP and ShowTeamGearPopUP are not registered as messages: the handlers here call
// them once teamIdx or gearSort has been set.
void TeamSetup::describe(engine::ComponentClass<TeamSetup> c) {
  c.field("ExplorePopup", &TeamSetup::ExplorePopup);
  c.message("showExplorePopUP", &TeamSetup::showExplorePopUP).message("MemberClick", &TeamSetup::MemberClick);
  c.message("TeamCharSelectClick", &TeamSetup::TeamCharSelectClick).message("chargearBtn", &TeamSetup::chargearBtn);
  c.message("TeamGearSortBtn", &TeamSetup::TeamGearSortBtn).message("GearSelectClick", &TeamSetup::GearSelectClick);
  c.message("GearClearBtn", &TeamSetup::GearClearBtn).message("exploreGoBtn", &TeamSetup::exploreGoBtn);
}
ENGINE_COMPONENT(TeamSetup);

GameManager& TeamSetup::core() { return *GameManager::Instance(); }

// Paths start at ExplorePopup. Null means that the popup handle is empty or that nothing lies at
// the path; setText, setSprite and show then do nothing, so a wrong path shows up only as a part
// that stays unchanged.
engine::Object* TeamSetup::at(std::string_view path) const { return ExplorePopup ? ExplorePopup->find(path) : nullptr; }

void TeamSetup::setText(std::string_view path, const std::string& text) const {
  if (engine::Object* found = at(path))
    if (auto* label = found->get<engine::widgets::Label>()) label->setText(text);
}

void TeamSetup::setSprite(std::string_view path, const std::string& sprite) const {
  if (engine::Object* found = at(path))
    if (auto* picture = found->get<engine::widgets::Sprite>()) picture->setSpriteName(sprite);
}

void TeamSetup::show(std::string_view path, bool shown) const {
  if (engine::Object* found = at(path)) found->setActive(shown);
}

// The name is the row's payload: a hero row is called "hero" plus its key, a gear row by its rank,
// and the select handlers parse it again. The button's target is this component's own object,
// where those handlers live.
engine::Object& TeamSetup::addRow(engine::Object& grid, std::string_view templatePath, const std::string& name) {
  engine::Object& row = grid.adopt(engine::prefabsOf(world())->instantiate(templatePath));
  row.setName(name);
  row.setActive(true);
  row.setScale(1);
  if (auto* kit = row.get<ui_kit::KitButton>()) kit->target = object();
  return row;
}

// Sends the whole user data, not just the teamlist.
void TeamSetup::saveTeam() { core().saveUserDataToServer({{"userData", toJson(core().userData)}}); }

void TeamSetup::showExplorePopUP() {
  if (!ExplorePopup) return;
  ExplorePopup->setActive(true);
  GameManager& c = core();
  const auto& team = c.userData.teamlist;
  // Runs over the fixed party size, not the length of the teamlist, so a short or empty list still
  // draws the remaining slots as empty.
  for (std::size_t i = 0; i < kPartySize; ++i) {
    const std::string slot = fmt::format("Child/charlist/{0}/", i);
    // The size test comes first, as team[i] must not be read beyond the end of the list.
    const bool filled = i < team.size() && slotFilled(team[i], c.charList);
    show(slot + "text", !filled);
    for (const char* part : {"image", "job", "gearBtn"}) show(slot + part, filled);
    if (!filled) continue;
    const std::string& key = team[i].member;
    setSprite(slot + "image", "hero" + key);
    // The job label keeps its former text when the hero has no table row or its job has no word.
    if (const auto row = c.tables.CharExcels.find(key); row != c.tables.CharExcels.end())
      if (const auto word = jobWord(row->second.job); !word.empty()) setText(slot + "job", c.getString(word));
  }
}

void TeamSetup::MemberClick(engine::Object* g) {
  if (!g) return;
  // The pressed object is named after its slot, so "3" selects slot 3 until another slot is
  // opened; TeamCharSelectClick reads it from teamIdx.
  teamIdx = numberOf(g->name());
  GameManager& c = core();
  show("Child/CharListPopup", true);
  engine::Object* grid = at("Child/CharListPopup/Child/scroll/grid");
  if (!grid) return;
  // Goes from the last child to the first, so removing one does not shift those still to come. The
  // test precedes the decrement: three children give 2, 1, 0, and an empty grid gives no pass,
  // without using a wrapped index.
  for (std::size_t i = grid->childCount(); i-- > 0;) grid->child(i).destroy();
  orderHeroesDescending(c.charList);
  const auto keys = memberCandidates(c.charList, c.userData.teamlist);
  for (const std::string& key : keys) {
    engine::Object& row = addRow(*grid, "Prefabs/explore/MemberRow", "hero" + key);
    if (engine::Object* image = row.find("image"))
      if (auto* sprite = image->get<engine::widgets::Sprite>()) sprite->setSpriteName("hero" + key);
    // A hero's grade follows from the number in its key; gear takes it from the item's rank
    // instead.
    if (engine::Object* rank = row.find("rank"))
      if (auto* label = rank->get<engine::widgets::Label>()) label->setText(std::string(gradeLetter(numberOf(key))));
    if (const auto found = c.tables.CharExcels.find(key); found != c.tables.CharExcels.end())
      if (engine::Object* job = row.find("job"))
        if (auto* label = job->get<engine::widgets::Label>()) label->setText(c.getString(jobWord(found->second.job)));
  }
  // The popup stays open with an empty grid, the old rows having been destroyed above.
  if (keys.empty()) {
    c.Toast(c.getString("팀원으로 선택할 탐험가가 없습니다."));
    return;
  }
  showRows(*grid, kMemberListSettle);
}

// The rows laid out, and the list back at its start once the layout has settled.
void TeamSetup::showRows(engine::Object& grid, double settle) {
  if (auto* layout = grid.get<engine::widgets::Grid>()) layout->reposition();
  engine::Object* panel = grid.parent();
  if (!panel) return;
  // The callback keeps a handle, not the raw pointer, because the panel may be gone by the time
  // the wait ends; the handle then tests false and nothing is scrolled.
  engine::tween::wait(*panel, settle).onComplete([view = panel->handle()] {
    if (auto* scroll = view ? view->get<engine::widgets::ScrollView>() : nullptr) scroll->resetPosition();
  });
}

void TeamSetup::TeamCharSelectClick(engine::Object* g) {
  if (!g) return;
  std::string key = g->name();
  // Turns the row name back into the bare key that charList and the teamlist use: "hero12" becomes
  // "12".
  for (auto found = key.find("hero"); found != std::string::npos; found = key.find("hero")) key.erase(found, 4);
  chooseMember(core().userData.teamlist, static_cast<std::size_t>(teamIdx), key);
  saveTeam();
  show("Child/CharListPopup", false);
  showExplorePopUP();
}

void TeamSetup::chargearBtn(engine::Object* g) {
  if (!g || !g->parent()) return;
  // The gear button sits directly inside its slot, "Child/charlist/2/gearBtn" for instance, so the
  // parent's name gives the slot number, here 2.
  teamIdx = numberOf(g->parent()->name());
  ShowMemberPopUP();
}

void TeamSetup::ShowMemberPopUP() {
  GameManager& c = core();
  const auto& team = c.userData.teamlist;
  // The teamlist may be shorter than the party, so a slot without an entry opens no popup.
  if (teamIdx < 0 || static_cast<std::size_t>(teamIdx) >= team.size()) return;
  const TeamData& slot = team[static_cast<std::size_t>(teamIdx)];
  show("Child/memberPopup", true);
  showFigure(slot);
  setText("Child/memberPopup/Child/child/title", heroName(c, slot.member));
  setText("Child/memberPopup/Child/child/rank", fmt::format("CLASS {0}", gradeLetter(numberOf(slot.member))));
  const auto hero = c.charList.find(slot.member);
  // The power is worked out on a separate UserData made for this slot's gear, not on the player's
  // own. It is 0 when the hero is not in charList.
  const UserData worn = wearingSlotGear(c.userData, slot);
  const double power = hero == c.charList.end()
                           ? 0
                           : EquipmentPopup::getTotalStat(worn, slot.member, hero->second, c.invenList, c.treasureList,
                                                          c.tables.TreasureExcels);
  setText("Child/memberPopup/Child/child/stat",
          fmt::format("{0} {1}", c.getString("전투력"),
                      TolvicUtils::numToHan(power, c.Launguage == platform::Language::Korean)));
  if (const auto row = c.tables.CharExcels.find(slot.member); row != c.tables.CharExcels.end())
    setText("Child/memberPopup/Child/child/job", c.getString(jobLine(row->second.job)));
  for (std::size_t i = 0; i < kCellKeys.size(); ++i) {
    const std::string cell = fmt::format("Child/memberPopup/Child/child/items/{0}/", i);
    const std::string& key = slot.*kCellKeys[i];
    // An empty key and a key that is no longer in the inventory are treated alike: the cell gets
    // its placeholder picture and hides its class and level.
    const auto item = key.empty() ? c.invenList.end() : c.invenList.find(key);
    const bool worn = item != c.invenList.end();
    setSprite(cell + "image", worn ? item->second.f.value_or(key) : kEmptyCells[i]);
    show(cell + "class", worn);
    show(cell + "level", worn);
    if (!worn) continue;
    setText(cell + "class", std::string(gradeLetter(item->second.rank)));
    setText(cell + "level", std::to_string(item->second.l));
  }
}

// The member itself, standing idle in the slot's gear: the hero's own figure from its template.
void TeamSetup::showFigure(const TeamData& slot) {
  GameManager& c = core();
  engine::Object* holder = at("Child/memberPopup/Child/child/char");
  auto* figure = holder ? holder->get<engine::skeleton::SkeletonAnimation>() : nullptr;
  const auto row = c.tables.CharExcels.find(slot.member);
  if (!figure || row == c.tables.CharExcels.end()) return;
  {
    // The hero's template is instantiated only to learn its skeleton's data path and is never
    // adopted into the scene.
    const auto loaded = engine::prefabsOf(world())->instantiate("Prefabs/char/char" + slot.member);
    const auto* source = loaded->get<engine::skeleton::SkeletonAnimation>();
    if (!source) return;
    figure->setDataPath(source->dataPath());
  }
  // The order matters: the data path must be set before initialize, and the skeleton must exist
  // before an animation is set on it and the skins are applied.
  figure->initialize();
  if (!figure->hasSkeleton()) return;
  figure->skeleton().setAnimation(0, "idle", true);
  dressFigure(*figure, wornSkins(wearingSlotGear(c.userData, slot), c.invenList), row->second.job,
              c.userData.hidehelmet != 0);
}

void TeamSetup::TeamGearSortBtn(engine::Object* g) {
  if (!g) return;
  // Kept in gearSort, since GearSelectClick later needs the tab along with the pressed row.
  gearSort = tabOf(g->name());
  ShowTeamGearPopUP();
}

void TeamSetup::ShowTeamGearPopUP() {
  GameManager& c = core();
  show("Child/TeamGearPopup", true);
  for (int i = 0; i < 4; ++i)
    if (engine::Object* tab = at(fmt::format("Child/TeamGearPopup/Child/tap/tap{0}", i)))
      if (auto* toggle = tab->get<ui_kit::ToggleBtn>()) toggle->setChecked(i == gearSort ? 1 : 0);
  engine::Object* grid = at("Child/TeamGearPopup/Child/scroll/grid");
  if (!grid) return;
  for (std::size_t i = grid->childCount(); i-- > 0;) grid->child(i).destroy();
  const auto keys = gearCandidates(c.invenList, c.userData.teamlist, gearSort);
  show("Child/TeamGearPopup/Child/empty", keys.empty());
  for (const std::string& key : keys) {
    // Relies on gearCandidates returning only keys of this same inventory.
    const EquipmentData& item = c.invenList.at(key);
    // Named by rank, not by key: a row of rank 5 is called "5", and GearSelectClick passes 5 to
    // chooseGear together with the slot and the tab.
    engine::Object& row = addRow(*grid, "Prefabs/explore/GearRow", std::to_string(item.rank));
    if (engine::Object* image = row.find("image"))
      if (auto* sprite = image->get<engine::widgets::Sprite>()) sprite->setSpriteName(item.f.value_or(key));
    if (engine::Object* rank = row.find("rank"))
      if (auto* label = rank->get<engine::widgets::Label>()) label->setText(std::string(gradeLetter(item.rank)));
  }
  showRows(*grid, kGearListSettle);
}

void TeamSetup::GearSelectClick(engine::Object* g) {
  if (!g) return;
  show("Child/TeamGearPopup", false);
  // Must come before ShowMemberPopUP, which draws the cells from the changed slot.
  chooseGear(core().userData.teamlist, static_cast<std::size_t>(teamIdx), gearSort, numberOf(g->name()));
  ShowMemberPopUP();
  saveTeam();
}

void TeamSetup::GearClearBtn(engine::Object*) {
  clearGear(core().userData.teamlist, static_cast<std::size_t>(teamIdx));
  ShowMemberPopUP();
}

// A party sets out only with five heroes the player owns.
void TeamSetup::exploreGoBtn(engine::Object*) {
  GameManager& c = core();
  if (firstEmptySlot(c.userData.teamlist, c.charList)) {
    c.Toast(c.getString("탐원가가 5명팟이 있어야 탐험을 떠날 수 있습니다."));
    return;
  }
  // Further presses during the fade are ignored, so the scene change is requested once. The flag
  // is not reset here, as this scene is being left.
  if (leaving_) return;
  leaving_ = true;
  world().scenes().fadeTo("Explore", kSceneFade, kSceneFade);
}

}  // namespace quelbrine
