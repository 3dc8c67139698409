/*
 * Shows the check-in days, opens today's for a claim and counts down to the next token. onStart
 * marks the days already taken, and refresh then opens today's cell if the scene or the inventory
 * has a token, or starts the countdown if not. A click passes through claimed, pays its reward and
 * ends in finishClaim, which moves to the next day and saves. lobbyData.checkInDay is the
 * zero-based day they share: 0 to 13 are cells of checkGrid, and 14 is day15.
 */
#include "screens/meta/checkin_popup.h"

#include "core/game_manager.h"
#include "core/progression.h"
#include "core/saturating.h"
#include "engine/scene/handle.h"
#include "engine/widgets/sprite.h"
#include "screens/meta/checkin_rules.h"
#include "screens/meta/countdown_text.h"
#include "screens/meta/screen_parts.h"
#include "ui_kit/tolvic_btn.h"

namespace quelbrine {

namespace {

constexpr std::string_view kTimeLeft = "남은 시간";
constexpr std::int32_t kLastDayIndex = meta::kCheckInDays - 1;
constexpr std::int64_t kClaimWait = 86'400;
constexpr double kHeroHeight = 96;
constexpr const char* kTokens = "CI";

void setDisabled(engine::Object& holder, bool disabled) {
  if (auto* button = holder.get<ui_kit::TolvicBtn>()) button->setDisable(disabled);
}

std::string withoutClone(std::string name) {
  // 7 is the length of "(Clone)": "i_ruby(Clone)" becomes "i_ruby", the form checkInClick compares
  // with.
  if (const std::size_t at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
  return name;
}

}  // namespace

ENGINE_COMPONENT(CheckInPopup);

void CheckInPopup::describe(engine::ComponentClass<CheckInPopup> c) {
  c.message("SetGameScene", &CheckInPopup::SetGameScene);
  c.field("day15", &CheckInPopup::day15)
      .field("checkGrid", &CheckInPopup::checkGrid)
      .field("LeftCheckInNum", &CheckInPopup::LeftCheckInNum);
  c.message("checkInClick", &CheckInPopup::checkInClick)
      .message("FullcheckInClick", &CheckInPopup::FullcheckInClick)
      .message("checkInTimer", &CheckInPopup::checkInTimer);
}

engine::Object* CheckInPopup::dayCell(std::int32_t index) const {
  // Null for an index outside the grid. The last day has its own object, so openToday does not ask
  // for it here.
  if (!checkGrid || index < 0 || static_cast<std::size_t>(index) >= checkGrid->childCount()) return nullptr;
  return &checkGrid->child(static_cast<std::size_t>(index));
}

void CheckInPopup::onStart() {
  GameManager* core = GameManager::Instance();
  if (!core || !checkGrid || !day15) return;
  for (engine::Object& cell : checkGrid->children()) {
    meta::showAt(cell, "check", false);
    meta::showAt(cell, "focus", false);
    // Everything starts disabled; openToday enables the one button that may be claimed.
    setDisabled(cell, true);
    // checkInClick pays the number it reads from this label, so doubling the text doubles the
    // reward: "50" becomes "100" and pays 100. A second pass over the same cells would double it
    // again.
    if (core->userData.enablecheckin > 0)
      meta::setLabel(cell, "num", std::to_string(2 * meta::numberIn(meta::labelText(cell, "num"))));
  }
  meta::showAt(*day15, "check", false);
  meta::showAt(*day15, "focus", false);
  if (engine::Object* image = day15->find("image")) setDisabled(*image, true);

  charlevel = meta::checkInLevel(core->userData.chardraw);
  hkey = meta::checkInHero(core->userData.chardraw);
  meta::setLabel(*day15, "text", std::string(gradeLetter(meta::numberIn(hkey))));
  if (auto* picture = meta::spriteAt(*day15, "image"); picture && meta::showHeroSprite(*picture, "hero{}", hkey)) {
    picture->makePixelPerfect();
    const engine::Vec2 native = picture->size;
    // Scales to a height of 96 and keeps the proportions: 64 x 128 has the ratio 2 and becomes 48
    // x 96. A height of 0 is left alone, as its ratio of 0 would be a divisor.
    if (native.y > 0) picture->size = {std::trunc(kHeroHeight / (native.y / native.x)), kHeroHeight};
  }

  // A stored day past the end starts the cycle again, before it is used to mark cells.
  if (core->lobbyData.checkInDay > kLastDayIndex) core->lobbyData.checkInDay = 0;
  for (std::int32_t i = 0; i < core->lobbyData.checkInDay; ++i)
    if (engine::Object* cell = dayCell(i)) meta::showAt(*cell, "check", true);

  // With the badge up, the scene's own token count is enough and the inventory is not read.
  if (gameScene && gameScene->badgeShown(MetaHost::Badge::CheckIn)) return refresh(std::nullopt);
  core->backendClient().readInventory(
      engine::whileAlive(*this, [this](const backend::Outcome<backend::Inventory>& read) {
        GameManager* now = GameManager::Instance();
        if (!read) {
          if (now) now->OnApiCallError(read.error());
          return;
        }
        refresh(read.value());
      }));
}

void CheckInPopup::refresh(const std::optional<backend::Inventory>& inventory) {
  if (!gameScene) return;
  // A reference into the scene, so the amount stored below is also what the scene and the next
  // opening see.
  std::int32_t& tokens = gameScene->serverCINum();
  if (tokens >= 1) return openToday();
  if (!inventory) return;
  const auto found = inventory->find(kTokens);
  // An inventory without the token counts as a default balance, and a missing wait as 0 seconds.
  const backend::Balance balance = found == inventory->end() ? backend::Balance{} : found->second;
  tokens = saturated<std::int32_t>(balance.amount);
  if (tokens >= 1) {
    gameScene->setBadge(MetaHost::Badge::CheckIn, true);
    return openToday();
  }
  gameScene->setBadge(MetaHost::Badge::CheckIn, false);
  remainTime = balance.secondsToNext.value_or(0);
  restartCountdown();
}

void CheckInPopup::openToday() {
  GameManager* core = GameManager::Instance();
  remainTime = 0;
  showTimeLeft();
  const std::int32_t day = core->lobbyData.checkInDay;
  engine::Object* cell = day == kLastDayIndex ? day15.get() : dayCell(day);
  if (!cell) return;
  meta::showAt(*cell, "focus", true);
  // The last day's button sits on its "image" child, the other days' on the cell itself.
  engine::Object* button = day == kLastDayIndex ? cell->find("image") : cell;
  if (button) setDisabled(*button, false);
}

bool CheckInPopup::claimed(engine::Object& cell, engine::Object& button) {
  // Counted before anything is paid, so a second click in this opening, even on another cell, ends
  // here. The result is also false without a game manager, which is why callers use it unchecked
  // afterwards.
  if (++checkincount > 1) return false;
  GameManager* core = GameManager::Instance();
  if (gameScene) gameScene->setBadge(MetaHost::Badge::CheckIn, false);
  meta::showAt(cell, "focus", false);
  meta::showAt(cell, "check", true);
  setDisabled(button, true);
  return core != nullptr;
}

void CheckInPopup::checkInClick(engine::Object* cell) {
  if (!cell || !claimed(*cell, *cell)) return;
  GameManager* core = GameManager::Instance();
  const auto* icon = meta::spriteAt(*cell, "image");
  // The icon's sprite name decides the currency and the "num" label the amount.
  const std::string currency = icon ? withoutClone(icon->spriteName()) : std::string();
  const std::int64_t amount = meta::numberIn(meta::labelText(*cell, "num"));
  if (currency == "i_ruby") {
    core->addRuby(saturated<std::int32_t>(amount));
    if (gameScene) gameScene->UpdateRuby();
  } else if (currency == "i_gold") {
    core->userData.gold = saturatingAdd(core->userData.gold, amount);
    if (gameScene) gameScene->UpdateGold();
  }
  finishClaim({"userData", toJson(core->userData)});
}

void CheckInPopup::FullcheckInClick(engine::Object* image) {
  // The click comes from the image, while the marks belong to its parent; claimed needs both.
  if (!image || !image->parent() || !claimed(*image->parent(), *image)) return;
  GameManager* core = GameManager::Instance();
  meta::addHeroCopy(core->charList, hkey);
  finishClaim({"charList", toJson(core->charList)});
}

void CheckInPopup::finishClaim(std::pair<std::string, std::string> reward) {
  GameManager* core = GameManager::Instance();
  meta::playSound("Sounds/itemget");
  // The token's answer is not needed: the day, the reward and the save stand whatever it says.
  core->backendClient().subtractCurrency(kTokens, 1, [](const backend::Outcome<backend::Balance>&) {});
  // Cleared at once, so that refresh does not take the spent token for a new one.
  if (gameScene) gameScene->serverCINum() = 0;
  // Must come before the save, which writes the new day. Index 13 leads to 14, and 14 wraps to 0.
  if (++core->lobbyData.checkInDay > kLastDayIndex) core->lobbyData.checkInDay = 0;
  core->saveUserDataToServer({{"lobbyData", toJson(core->lobbyData)}, std::move(reward)});
  core->saveAllUserDataToServer();
  remainTime = kClaimWait;
  restartCountdown();
}

void CheckInPopup::restartCountdown() {
  // Drops a timer that is already running; two would take two seconds off per second. The first
  // tick is a second away, so the full time is shown right now.
  cancelInvoke("checkInTimer");
  invokeRepeating("checkInTimer", 1, 1);
  showTimeLeft();
}

void CheckInPopup::checkInTimer() {
  // At 0 the timer goes on firing but changes nothing.
  if (remainTime <= 0) return;
  --remainTime;
  showTimeLeft();
}

void CheckInPopup::showTimeLeft() {
  if (LeftCheckInNum)
    LeftCheckInNum->setText(fmt::format("{0} {1}", meta::tr(kTimeLeft), meta::hoursClock(remainTime)));
}

}  // namespace quelbrine
