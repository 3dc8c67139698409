// The summon itself: the price, the grant of every item at once, and the reveal on the result panel.
#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "core/game_manager.h"
#include "core/progression.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/grid.h"
#include "screens/heroes/screen_host.h"
#include "screens/heroes/summon_screen.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine::screens {

namespace {

constexpr std::string_view kItemTemplate = "Prefabs/heroes/summonItem";
constexpr double kFirstWait = 0.2;
constexpr double kNewBestDelay = 0.3;
constexpr double kEffectSeconds = 0.5, kRevealSeconds = 0.2, kNextItemSeconds = 0.05;
constexpr double kCloseAfterItem = 0.2;
constexpr double kItemSide = 82;
constexpr double kResultButtonSpacing = 220;
constexpr int kEffectTiers = 6;

// Reads the price from the pressed button's own label, which must hold plain digits: parsing stops
// at the first other character, and text that does not start with a number leaves 0.
std::int64_t priceOn(engine::Object& button) {
  const auto* label = labelAt(button, "image/num");
  if (!label) return 0;
  std::int64_t price = 0;
  const std::string& text = label->text();
  std::from_chars(text.data(), text.data() + text.size(), price);
  return price;
}

// A panel name that matches none of the four counts as treasures.
SummonKind kindOfPanel(std::string_view name) {
  if (name == "char") return SummonKind::heroes;
  if (name == "gear") return SummonKind::gear;
  if (name == "house") return SummonKind::houses;
  if (name == "tower") return SummonKind::towers;
  return SummonKind::treasures;
}

// The summon glow's colour: six tiers over the kind's grades.
int effectTier(SummonKind kind, std::int32_t grade) {
  if (grade <= 0) return 1;
  // The table's own top grade scales the tiers: with 12 grades, grade 5 gives 1 + 24 / 12 = 3 and
  // grade 12 gives 1 + 66 / 12 = 6.
  const std::int32_t top = withinTable(kind, kGradeCount);
  return std::clamp(1 + (grade - 1) * kEffectTiers / top, 1, kEffectTiers);
}

}  // namespace

// No flag is kept for this: a reveal counts as running while the result panel is visible and its
// close button hidden. Whatever shows or hides that button therefore also decides whether
// drawClick and the close callback act.
bool DrawPopup::revealing() const {
  return itemDrawPopup && itemDrawPopup->activeInHierarchy() && itemCloseBtn && !itemCloseBtn->activeSelf();
}

void DrawPopup::drawClick(engine::Object* sender) {
  if (!sender || revealing()) return;
  GameManager& core = screenCore();
  const std::int64_t price = priceOn(*sender);
  if (core.RB < price) {
    // The answer to the dialog comes later, so the screen is held by a handle and the host pointer
    // is copied, as the member is out of reach once the screen is destroyed.
    engine::Handle<engine::Object> self = object();
    ScreenHost* opener = host;
    core.Dialog("", tr("루비가 충분하지 않습니다. 구입하시겠습니까?"), [self, opener] {
      if (self) self->destroy();
      if (opener) opener->openShop();
    });
    return;
  }
  // A press on the result panel's own buttons repeats the last kind; only a press from a summon
  // panel takes the kind from the name two levels above the button.
  const bool fromPanel = !itemDrawPopup || !itemDrawPopup->activeSelf();
  if (fromPanel && sender->parent() && sender->parent()->parent())
    drawmode = static_cast<int>(kindOfPanel(sender->parent()->parent()->name()));
  // The count is in the button's name: "draw10" asks for 10. A request above kMostItems is cut to
  // that many items and earns the grade bonus instead.
  const int asked = std::atoi(sender->name().substr(std::string_view("draw").size()).c_str());
  drawnum = std::clamp(asked, 1, kMostItems);
  const int bonus = asked > kMostItems ? kGradeBonus : 0;
  const auto kind = static_cast<SummonKind>(drawmode);

  // The picker has to be armed for this kind and level before grantSummon draws from it through
  // the callback. Treasures skip this step.
  if (kind != SummonKind::treasures) armPicker(randInt, kind, levelOf(kind), bonus, core.tables.DrawExcels);
  BestOwned best = bestOwned(core, kind);
  items_ = grantSummon(
      core, kind, drawnum, best, [this] { return randInt.GetNext().value_or(1); },
      [this](int count) { return world().random().range(0, count); });
  // Nothing granted means nothing paid: the return comes before any ruby is taken.
  if (items_.empty()) {
    core.Toast(tr("보물을 모두 모았습니다."));
    return;
  }
  // An empty treasure bag leaves the rest of the summon unpaid.
  const std::int64_t paid = price * static_cast<std::int64_t>(items_.size()) / drawnum;
  // Replaced only after the price was shared out over the number asked for: 7 items of 10 at a
  // price of 1000 cost 700. From here it counts the items granted and sets the close timer.
  drawnum = static_cast<int>(items_.size());
  core.addRuby(-paid);
  if (host) host->showRubyBalance();
  const SummonTraits& traits = traitsOf(kind);
  // Only the record list of the summoned kind is written; its key comes from the traits of the
  // same kind.
  const auto records = [&]() -> std::string {
    switch (kind) {
      case SummonKind::heroes:
        return toJson(core.charList);
      case SummonKind::gear:
        return toJson(core.invenList);
      case SummonKind::houses:
        return toJson(core.houseList);
      case SummonKind::towers:
        return toJson(core.towerList);
      case SummonKind::treasures:
        return toJson(core.treasureList);
    }
    return {};
  };
  // Paid and granted together: a quit, a closed panel or a summon again loses nothing.
  core.saveUserDataToServer({{std::string(traits.recordKey), records()},
                             {"questList", toJson(core.questList)},
                             {"userData", toJson(core.userData)}});
  core.saveAllUserDataToServer();
  showPurse();

  if (fromPanel) openResultPanel(*sender);
  // A reveal still running from the last summon would go on adding rows among the new ones.
  stopRoutines();
  // Hiding the button makes revealing() true, and the callback's true refuses a close until
  // unlockResultPanel swaps it for false.
  if (itemCloseBtn) itemCloseBtn->setActive(false);
  if (auto* panel = itemDrawPopup ? itemDrawPopup->get<ui_kit::UIPopup>() : nullptr)
    panel->checkBeforeCloseCallback = [] { return true; };
  // The timer of an earlier summon would unlock this one too soon. The new one allows 0.2 s an
  // item, so 10 items unlock after 2 s at the latest, even if new bests make the reveal itself run
  // longer.
  cancelInvoke("showitemCloseBtn");
  invoke("showitemCloseBtn", drawnum * kCloseAfterItem);
  startRoutine(reveal(items_));
}

void DrawPopup::openResultPanel(engine::Object& pressed) {
  if (!itemDrawPopup) return;
  itemDrawPopup->setActive(true);
  engine::Object* buttons = pressed.parent();
  engine::Object* resultButtons = itemDrawPopup->find("Child/Btns");
  if (!buttons || !resultButtons) return;
  // The prices are copied along because the next press reads its price from the result panel's
  // button.
  for (const char* name : {"draw1", "draw10", "draw50", "draw100"}) {
    engine::Object* from = buttons->child(name);
    engine::Object* to = resultButtons->child(name);
    if (from && to) setText(*to, "image/num", labelAt(*from, "image/num") ? labelAt(*from, "image/num")->text() : "");
  }
  setShown(*resultButtons, "draw100", static_cast<SummonKind>(drawmode) != SummonKind::treasures);
  // The buttons shown stand centred under the items: three for treasures, four for the others.
  std::vector<engine::Object*> offered;
  // Collected after "draw100" was shown or hidden, since only active buttons share the row. Three
  // stand at -220, 0 and 220, four at -330, -110, 110 and 330.
  for (engine::Object& button : resultButtons->children())
    if (button.activeSelf()) offered.push_back(&button);
  for (std::size_t i = 0; i < offered.size(); ++i)
    offered[i]->setPosition(
        {(static_cast<double>(i) - static_cast<double>(offered.size() - 1) / 2) * kResultButtonSpacing, 0});
  if (auto* panel = itemDrawPopup->get<ui_kit::UIPopup>()) {
    engine::Handle<DrawPopup> self = *this;
    // The popup runs this before it asks whether to stay open: a close refused mid-reveal leaves the reveal on.
    panel->OnCloseCallback = [self](engine::Object&) {
      if (self && !self->revealing()) self->stopRoutines();
    };
  }
}

// The timer may fire after the panel was closed, in which case there is nothing to unlock.
void DrawPopup::showitemCloseBtn() {
  if (itemDrawPopup && itemDrawPopup->activeInHierarchy()) unlockResultPanel();
}

void DrawPopup::unlockResultPanel() {
  if (itemCloseBtn) itemCloseBtn->setActive(true);
  if (auto* panel = itemDrawPopup ? itemDrawPopup->get<ui_kit::UIPopup>() : nullptr)
    panel->checkBeforeCloseCallback = [] { return false; };
}

// Takes its own copy of the items, because a new summon may replace items_ while this routine
// waits. It only shows what drawClick has already granted and saved, so stopping it midway costs
// the player no item.
engine::Routine DrawPopup::reveal(std::vector<SummonedItem> items) {
  if (!drawitemgird) co_return;
  // Removed from the last child back, so the indexes still to visit stay valid.
  for (std::size_t i = drawitemgird->childCount(); i > 0; --i) drawitemgird->child(i - 1).destroyNow();
  const auto kind = static_cast<SummonKind>(drawmode);
  drawitemgird->setPosition(items.size() == 1    ? engine::Vec2{0, 60}
                            : items.size() <= 10 ? engine::Vec2{-522, 60}
                                                 : engine::Vec2{-522, 210});
  co_await engine::waitSeconds(kFirstWait);
  GameManager& core = screenCore();
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::Object& item = makeRow(kItemTemplate, std::to_string(i), *drawitemgird);
    // Laid out again after every row, as makeRow leaves each new one at the origin.
    if (auto* layout = drawitemgird->get<engine::widgets::Grid>()) layout->reposition();
    const SummonedItem& summoned = items[i];
    // A new best holds everything back by 0.3 s: its own turn, the end of its glow and the item
    // after it.
    const double delay = summoned.newBest ? kNewBestDelay : 0;
    core.Effect_sound(summoned.newBest ? "Sounds/4starvoice" : "Sounds/draw");
    const int tier = effectTier(kind, summoned.grade);
    if (engine::Object* effect = item.child("skeletonEffect")) {
      if (auto* glow = effect->get<engine::skeleton::SkeletonAnimation>(); glow && glow->hasSkeleton())
        glow->skeleton().setAnimation(0, fmt::format("glow{0}", tier), true);
      engine::Handle<engine::Object> shown = *effect;
      engine::tween::wait(*effect, delay + kEffectSeconds).onComplete([shown] {
        if (shown) shown->setActive(false);
      });
    }
    // Handles, since the row may be destroyed by another summon before the wait ends.
    engine::Handle<engine::Object> revealed = item;
    engine::Handle<DrawPopup> self = *this;
    engine::tween::wait(item, delay + kRevealSeconds).onComplete([self, revealed, summoned] {
      if (self && revealed) self->revealItem(*revealed, summoned);
    });
    // Shorter than the 0.2 s before an item turns, so several items are on their way at once.
    co_await engine::waitSeconds(delay + kNextItemSeconds);
  }
  // Does nothing new if the timer came first; for short summons without new bests the reveal
  // usually gets here before it.
  unlockResultPanel();
  if (host && host->isHub()) host->questsChanged();
  if (kind != SummonKind::treasures) refreshLevel(0);
}

void DrawPopup::revealItem(engine::Object& item, const SummonedItem& summoned) {
  const auto kind = static_cast<SummonKind>(drawmode);
  setShown(item, "back", false);
  setShown(item, "image", true);
  showPicture(item, "image", summoned.sprite, kItemSide, traitsOf(kind).byWidth);
  // Treasures show neither a grade letter nor the new-best effect.
  if (kind != SummonKind::treasures) {
    setText(item, "rank", std::string(gradeLetter(summoned.grade)));
    if (summoned.newBest) setShown(item, "effect", true);
  }
  if (engine::Object* effect = item.child("burst"))
    if (auto* burst = effect->get<engine::skeleton::SkeletonAnimation>(); burst && burst->hasSkeleton())
      burst->skeleton().setAnimation(0, fmt::format("burst{0}", effectTier(kind, summoned.grade)), false);
}

}  // namespace quelbrine::screens
