/*
 * Runs a scrolling list of house or tower grades in which the player merges copies, buys levels
 * and picks the one in use. showlist destroys and rebuilds the rows and names each after its key.
 * A click handler gets that key back from the clicked button's parent, changes the records behind
 * defenseScene directly and repaints the rows it touched through refreshGear. defenseScene and
 * kind have to be set before onStart, which builds the first list. The price label of a row is
 * more than display: upClick reads it back as the amount to charge.
 */
#include "screens/defense/collection_popup.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "core/game_manager.h"
#include "core/progression.h"
#include "core/tolvic_utils.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/sprite.h"
#include "platform/preference_store.h"
#include "screens/defense/collection_rules.h"
#include "screens/defense/defense_records.h"
#include "ui_kit/tolvic_btn.h"

namespace quelbrine {

namespace {
// Stores the check box's toggleIdx: 1 lists the owned grades first, any other value gives 1 up to
// N.
constexpr std::string_view kOrderPreference = "increase";
constexpr double kPictureHeight = 100;
constexpr double kScrollBack = 0.2;
constexpr double kResultShown = 0.6;
constexpr engine::Color kOwnedTint{1, 1, 1, 1}, kMissingTint{0, 0, 0, 1};
constexpr const char* kSelectFace = "ui/button_blue";
constexpr const char* kInUseFace = "ui/button_gold";

// Without a GameManager the Korean text itself is returned, so a label still gets its words.
std::string translate(std::string_view korean) {
  GameManager* core = GameManager::Instance();
  return core ? core->getString(korean) : std::string(korean);
}

bool korean() {
  GameManager* core = GameManager::Instance();
  return core && core->Launguage == platform::Language::Korean;
}

// A path that leads nowhere, or to an object without a Label, is passed over silently.
void setText(engine::Object& root, std::string_view path, const std::string& text) {
  engine::Object* found = root.find(path);
  if (auto* label = found ? found->get<engine::widgets::Label>() : nullptr) label->setText(text);
}

void enable(engine::Object& root, std::string_view path, bool on) {
  engine::Object* found = root.find(path);
  if (auto* button = found ? found->get<ui_kit::TolvicBtn>() : nullptr) button->setEnabled(on);
}

// Walks left in steps of three: 1234567 gets a comma at 4, then at 1, and becomes 1,234,567. A
// negative value stops the walk at 1 instead of 0, which keeps -123456 from turning into
// -,123,456.
std::string thousands(std::int64_t value) {
  std::string digits = std::to_string(value);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > (value < 0 ? 1 : 0); at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

// Buttons sit directly below their row, so the parent's name is the key. An empty result tells the
// caller that there is no row to act on.
std::string keyOf(const engine::Object* button) {
  return button && button->parent() ? button->parent()->name() : std::string();
}
}  // namespace

void CollectionPopup::describe(engine::ComponentClass<CollectionPopup> c) {
  c.field("item", &CollectionPopup::item).field("grid", &CollectionPopup::grid);
  c.field("IncreaseCheckBox", &CollectionPopup::IncreaseCheckBox);
  c.message("IncreseClick", &CollectionPopup::IncreseClick).message("mergeClick", &CollectionPopup::mergeClick);
  c.message("upClick", &CollectionPopup::upClick).message("gearSelect", &CollectionPopup::gearSelect);
}
ENGINE_COMPONENT(CollectionPopup);
ENGINE_COMPONENT(HousePopup);
ENGINE_COMPONENT(TowerPopup);

// The box is set from the stored preference before showlist runs, because showlist takes the order
// from the box and not from the preference.
void CollectionPopup::onStart() {
  GameManager* core = GameManager::Instance();
  const int order = core ? core->sealedPreferences().getInt(kOrderPreference, 0) : 0;
  if (IncreaseCheckBox) IncreaseCheckBox->setChecked(order);
  setText(object(), "Child/top_txt", translate(kind == CollectionKind::House ? "집" : "타워"));
  showlist();
}

// While the game shuts down the host is not called, so closing the screen then does not start the
// work of collectionClosed.
void CollectionPopup::onDisable() {
  if (defenseScene && !GameManager::isShuttingDown()) defenseScene->collectionClosed(kind);
}

void CollectionPopup::IncreseClick(engine::Object*) {
  const int order = IncreaseCheckBox ? IncreaseCheckBox->toggleIdx : 0;
  if (GameManager* core = GameManager::Instance()) core->sealedPreferences().setInt(kOrderPreference, order);
  showlist();
}

// Returns a reference into the user's record, so an assignment in gearSelect changes the choice at
// once. defenseScene must be set; the click handlers and showlist test it before they get here.
std::string& CollectionPopup::chosen() const {
  UserData& user = *defenseScene->collection().userData;
  return kind == CollectionKind::House ? user.house : user.tower;
}

void CollectionPopup::showlist() {
  if (!defenseScene || !grid) return;
  const DefenseRecords& records = defenseScene->collection();
  std::set<std::int32_t> owned;
  // atoi turns a key without leading digits into 0, which the k > 0 test drops. The set then sorts
  // by number, not by text, so 10 comes after 9 and the last element is the highest grade.
  const auto collect = [&owned](const auto& list) {
    for (const auto& [key, record] : list)
      if (const std::int32_t k = std::atoi(key.c_str()); k > 0) owned.insert(k);
  };
  if (kind == CollectionKind::House)
    collect(*records.houseList);
  else
    collect(*records.towerList);
  // With 14 as the highest owned grade 15 rows are listed, with nothing owned 12. The old rows are
  // destroyed immediately because the loop waits for childCount to fall and row() finds rows by
  // name, where a leftover could be taken for the new one.
  const std::int32_t highest = owned.empty() ? 0 : *owned.rbegin();
  while (grid->childCount() > 0) grid->child(0).destroyNow();
  const bool ownedFirst = IncreaseCheckBox && IncreaseCheckBox->toggleIdx == 1;
  for (std::int32_t key : listOrder(listedGrades(highest), owned, ownedFirst)) {
    // The row has to exist under its name before refreshGear can find it.
    addObject(std::to_string(key));
    refreshGear(std::to_string(key));
  }
  if (auto* layout = grid->get<engine::widgets::Grid>()) layout->reposition();
  engine::tween::wait(*grid, kScrollBack).onComplete([this] {
    if (engine::Object* panel = grid ? grid->parent() : nullptr)
      if (auto* scroll = panel->get<engine::widgets::ScrollView>()) scroll->resetPosition();
  });
}

// Sets what stays the same for a row's whole life: picture, title and rank. Level, copies, price
// and button states are left to refreshGear.
engine::Object& CollectionPopup::addObject(const std::string& key) {
  engine::Object& made = grid->adopt(engine::prefabsOf(world())->instantiate(item));
  made.setActive(true);
  made.setName(key);
  made.setScale(1);
  made.setPosition({0, 0});
  // The row was made on its own, away from the screen its buttons talk to.
  for (auto* button : made.getAllInChildren<ui_kit::TolvicBtn>(true)) button->target = object();
  const Tables& tables = *defenseScene->collection().tables;
  const bool houses = kind == CollectionKind::House;
  if (engine::Object* image = made.child("image"))
    if (auto* picture = image->get<engine::widgets::Sprite>()) {
      picture->setSpriteName((houses ? "house" : "tower") + key);
      picture->makePixelPerfect();
      // Scales the picture to a height of 100 and keeps its proportions: 80 by 160 becomes 100 /
      // (160 / 80) = 50 wide. A height of 0 skips the division and leaves the size alone.
      const engine::Vec2 natural = picture->size;
      if (natural.y > 0) picture->size = {kPictureHeight / (natural.y / natural.x), kPictureHeight};
      picture->pivot = {0.5, 0.5};  // centred in its slot, whatever the sprite's own pivot
    }
  std::string title;
  if (houses) {
    if (const auto row = tables.HouseExcels.find(key); row != tables.HouseExcels.end()) title = row->second.title;
  } else if (const auto row = tables.TowerExcels.find(key); row != tables.TowerExcels.end()) {
    title = row->second.title;
  }
  setText(made, "image/title", rowTitle(translate(title), key));
  setText(made, "image/rank", std::string(gradeLetter(std::atoi(key.c_str()))));
  return made;
}

engine::Object* CollectionPopup::row(const std::string& key) const { return grid ? grid->child(key) : nullptr; }

// A key without a row is ignored, so gearSelect can pass the previous choice without checking that
// it is listed.
void CollectionPopup::refreshGear(const std::string& key) {
  engine::Object* found = row(key);
  if (!found) return;
  engine::Object& shown = *found;
  const DefenseRecords& records = defenseScene->collection();
  const Tables& tables = *records.tables;
  const bool houses = kind == CollectionKind::House;
  std::int32_t gold = 0;
  float base = 0;
  if (houses) {
    if (const auto r = tables.HouseExcels.find(key); r != tables.HouseExcels.end()) {
      gold = r->second.gold;
      base = r->second.hp;
    }
  } else if (const auto r = tables.TowerExcels.find(key); r != tables.TowerExcels.end()) {
    gold = r->second.gold;
    base = r->second.atk;
  }
  // Stays empty while the player does not own the key. Copying the two numbers out lets the rest
  // of the method treat houses and towers alike.
  std::optional<std::pair<std::int32_t, std::int32_t>> owned;  // copies, level
  if (houses) {
    if (const auto r = records.houseList->find(key); r != records.houseList->end())
      owned = std::pair{r->second.have, r->second.l};
  } else if (const auto r = records.towerList->find(key); r != records.towerList->end()) {
    owned = std::pair{r->second.have, r->second.l};
  }
  const std::string statWord = translate(houses ? "체력" : "공격력");
  auto* picture = shown.child("image") ? shown.child("image")->get<engine::widgets::Sprite>() : nullptr;
  // A missing grade shows a black picture, its stat at level 0 and the table's plain gold, with
  // all three buttons off.
  if (!owned) {
    if (picture) picture->color = kMissingTint;
    setText(shown, "upBtn/gold", thousands(gold));
    setText(shown, "image/stat",
            fmt::format("[FFE200]{0} {1}", statWord, TolvicUtils::numToHan(grownStat(base, 0), korean())));
    for (const char* button : {"mergeBtn", "SelectBtn", "upBtn"}) enable(shown, button, false);
    return;
  }
  const auto [have, level] = *owned;
  if (picture) picture->color = kOwnedTint;
  // Stays on even below five copies: mergeClick answers such a click with a sound and a toast.
  enable(shown, "mergeBtn", true);
  const bool inUse = chosen() == key;
  enable(shown, "SelectBtn", !inUse);
  setText(shown, "SelectBtn/text", translate(inUse ? "사용중" : "선택"));
  // The tower in use shows its button in gold.
  if (!houses)
    if (engine::Object* select = shown.child("SelectBtn"))
      if (auto* face = select->get<engine::widgets::Sprite>()) face->setSpriteName(inUse ? kInUseFace : kSelectFace);
  // Three copies give "[FF0000][3/5]" and seven give "[FFFFFF][7/5]"; the first bracket is the
  // colour code.
  setText(shown, "mergeBtn/num",
          fmt::format("{0}[{1}/{2}]", have < kMergeCopies ? "[FF0000]" : "[FFFFFF]", have, kMergeCopies));
  enable(shown, "upBtn", level < MaxLevel);
  setText(shown, "image/level", level < MaxLevel ? fmt::format("Lv {0}", level) : std::string("Lv Max"));
  // upClick parses this text, so it has to remain digits and commas: a unit or a currency sign
  // here would stop the sale.
  setText(shown, "upBtn/gold", thousands(levelUpCost(gold, level)));
  setText(shown, "image/stat",
          fmt::format("[FFE200]{0} {1}", statWord, TolvicUtils::numToHan(grownStat(base, level), korean())));
}

void CollectionPopup::mergeClick(engine::Object* button) {
  const std::string key = keyOf(button);
  if (key.empty() || !defenseScene) return;
  const DefenseRecords& records = defenseScene->collection();
  const bool house = kind == CollectionKind::House;
  const std::string next = std::to_string(std::atoi(key.c_str()) + 1);
  // Both answers are taken before the merge, which changes the lists they are read from.
  const bool owned = house ? records.houseList->contains(key) : records.towerList->contains(key);
  const bool nextOwned = house ? records.houseList->contains(next) : records.towerList->contains(next);
  switch (house ? mergeHouseCopies(*records.houseList, key) : mergeTowerCopies(*records.towerList, key)) {
    case MergeOutcome::top:
      defenseScene->toast("최고 등급입니다.");
      return;
    case MergeOutcome::tooFew:
      // A grade the player does not own fails quietly; sound and toast are kept for one with too
      // few copies.
      if (!owned) return;
      defenseScene->effectSound("Sounds/upfail");
      defenseScene->toast(house ? "동일한 집이 5개 이상이어야 합성 가능합니다."
                                : "동일한 타워가 5개 이상이어야 합성 가능합니다.");
      return;
    case MergeOutcome::merged:
      break;
  }
  // A newly owned grade can lengthen the list, and moves to another place when owned ones come
  // first, so two repainted rows would not be enough.
  if (!nextOwned) {
    showlist();  // a new grade joins the list
    return;
  }
  refreshGear(key);
  refreshGear(next);
}

void CollectionPopup::upClick(engine::Object* button) {
  const std::string key = keyOf(button);
  engine::Object* shown = row(key);
  if (!shown || !defenseScene) return;
  engine::Object* goldLabel = button->find("gold");
  const auto* label = goldLabel ? goldLabel->get<engine::widgets::Label>() : nullptr;
  // Takes out the commas that thousands put in: 12,500 becomes 12500.
  std::string digits;
  for (char c : label ? label->text() : std::string())
    if (c != ',') digits += c;
  // The price the row shows; a row that shows none sells nothing.
  if (digits.empty() || digits.size() > 18 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
    return;
  // At most 18 digits get this far, so stoll cannot overflow. A cost capped at INT64_MAX has 19
  // and was already turned away.
  const std::int64_t cost = std::stoll(digits);
  const DefenseRecords& records = defenseScene->collection();
  UserData& user = *records.userData;
  if (user.gold < cost) {
    defenseScene->effectSound("Sounds/upfail");
    defenseScene->toast("골드가 충분하지 않습니다");
    return;
  }
  user.gold -= cost;
  defenseScene->UpdateGold();
  if (engine::Object* result = shown->child("result")) {
    // A second purchase within 0.6 seconds cancels the first wait, which would otherwise hide the
    // new message too early.
    engine::tween::kill(*result);
    result->setActive(true);
    setText(*shown, "result", fmt::format("[00ff00][{0}]", translate("강화 성공")));
    // The wait keeps a handle instead of a pointer because showlist may destroy the row before the
    // time is up.
    engine::tween::wait(*result, kResultShown).onComplete([result = result->handle()] {
      if (result) result->setActive(false);
    });
  }
  defenseScene->effectSound("Sounds/upsuccess");
  if (kind == CollectionKind::House) {
    if (auto found = records.houseList->find(key); found != records.houseList->end()) ++found.value().l;
  } else if (auto found = records.towerList->find(key); found != records.towerList->end()) {
    ++found.value().l;
  }
  // Comes after the level has risen, so the row shows the new stat and the price of the following
  // level.
  refreshGear(key);
}

void CollectionPopup::gearSelect(engine::Object* button) {
  const std::string key = keyOf(button);
  if (key.empty() || !defenseScene) return;
  // A chosen house or tower can be swapped for another, but not given up: the one in use keeps its choice.
  const std::string previous = chosen();
  if (previous == key) return;
  chosen() = key;
  // Both repaints follow the assignment, since refreshGear compares the key with chosen(): the old
  // row gets its select button back and the new one loses it.
  if (!previous.empty()) refreshGear(previous);
  refreshGear(key);
}

}  // namespace quelbrine
