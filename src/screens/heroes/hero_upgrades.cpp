// The hero screen's spending: stat levels for gold or held rubies, promotions, the merge of five, and the commit
// when the screen closes.
#include <fmt/format.h>

#include <charconv>

#include "core/game_manager.h"
#include "engine/scene/object.h"
#include "engine/tween/tweening.h"
#include "screens/heroes/hero_screen.h"
#include "screens/heroes/hero_stat_rows.h"
#include "screens/heroes/screen_host.h"
#include "screens/heroes/success_label.h"

namespace quelbrine::screens {

namespace {

std::int32_t heroNumber(std::string_view key) {
  std::int32_t value = 0;
  std::from_chars(key.data(), key.data() + key.size(), value);
  return value;
}

}  // namespace

void CharacterPopup::CharUpClick(engine::Object* clicked) {
  engine::Object* row = clicked ? clicked->parent() : nullptr;
  const StatRowInfo* info = row ? statRow(row->name()) : nullptr;
  if (!info) return;
  GameManager& core = screenCore();
  CharData& hero = charData();
  if (!levelCanRise(hero.*info->level)) return;
  const UpgradePrice price = upgradePrice(info->stat, hero.*info->level, heroNumber(clickIdx));
  if (price.currency == Currency::rubies) {
    if (questruby + core.RB < price.amount) {
      core.Effect_sound("Sounds/upfail");
      core.Toast(tr("루비가 충분하지 않습니다."));
      return;
    }
    questruby -= price.amount;
    if (host) host->showRubies(questruby + core.RB);
  } else {
    if (core.userData.gold < price.amount) {
      core.Effect_sound("Sounds/upfail");
      core.Toast(tr("골드가 충분하지 않습니다"));
      return;
    }
    core.userData.gold -= price.amount;
    if (host) host->showGold();
  }
  showSuccess(*row);
  hero.*info->level += 1;
  refreshupgradeItem(row->name());
  updateStat();
  showPurse(questruby);
}

void CharacterPopup::showSuccess(engine::Object& row) { flashResult(row, tr("강화 성공"), true); }

void CharacterPopup::nextBtnClick(engine::Object*) {
  GameManager& core = screenCore();
  CharData& hero = charData();
  const std::int64_t price = promotionPrice(charExcel.index, hero.l);
  if (questruby + core.RB < price) {
    // The shop may take the rubies now: what this screen holds back is charged first.
    chargeHeldRubies();
    if (host) host->askToBuyRubies();
    return;
  }
  hero.l += 1;
  core.addRuby(-price);
  if (host) host->showRubies(questruby + core.RB);
  core.Effect_sound("Sounds/itemget");
  charUpgradeList();
  updateStat();
}

void CharacterPopup::mergeClick(engine::Object* clicked) {
  engine::Object* row = clicked ? clicked->parent() : nullptr;
  if (!row) return;
  GameManager& core = screenCore();
  const std::string key = row->name();
  const std::string next = std::to_string(heroNumber(key) + 1);
  const bool nextOwned = core.charList.contains(next);
  switch (mergeHeroCopies(core.charList, key)) {
    case MergeOutcome::top:
      core.Toast(tr("최고 등급입니다."));
      return;
    case MergeOutcome::tooFew:
      core.Effect_sound("Sounds/upfail");
      core.Toast(tr("동일한 탐험가가 5명 이상이어야 합성 가능합니다."));
      return;
    case MergeOutcome::merged:
      break;
  }
  refreshChar(key);
  refreshChar(next);
  // Owned heroes first: the new one takes its place among them, and the list starts again from its top. By hero
  // number its row is already there and the list stays where it was scrolled.
  if (!nextOwned && IncreaseCheckBox && IncreaseCheckBox->toggleIdx == 1) heroList();
}

void CharacterPopup::chargeHeldRubies() {
  if (questruby >= 0) return;
  GameManager& core = screenCore();
  const std::int64_t held = questruby;
  questruby = 0;
  core.addRuby(held);
  if (host) host->showRubyBalance();
}

void CharacterPopup::onDisable() {
  HeroesScreen::onDisable();
  commitOnce();
}

void CharacterPopup::commitOnce() {
  GameManager* core = GameManager::Instance();
  if (committed_ || !core || !started()) return;
  committed_ = true;
  commit({{"charList", toJson(core->charList)}, {"userData", toJson(core->userData)}});
  chargeHeldRubies();
}

}  // namespace quelbrine::screens
