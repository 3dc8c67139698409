/*
 * Pays out what the hub grants outside of battle: idle gold doubled up by a video, timed buffs,
 * purchased packages, the lucky bag and the quiz. A video takes two steps: a click stores its
 * purpose in buffVideoMode and starts it, and the completion handler reads that mode to decide the
 * reward. Purchases arrive as a message whose object is named after the product, and are applied
 * to the running stage at once. The idle dialog's figures are kept in fields because its gold is
 * credited after the dialog has closed.
 */
#include "stage/hub/hub_rewards.h"

#include <fmt/format.h>

#include "battle/camera_follow.h"
#include "battle/kill_rewards.h"
#include "core/game_manager.h"
#include "core/title/nickname.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/text_input.h"
#include "platform/rewarded_video.h"
#include "platform/store.h"
#include "screens/meta/shop_rules.h"
#include "stage/game_scene.h"
#include "stage/game_speed.h"
#include "stage/hub/hub_rules.h"
#include "stage/stage_boosts.h"
#include "ui_kit/toggle_btn.h"
#include "ui_kit/ui_popup.h"
#include "units/heroes/hero_stats.h"

namespace quelbrine {

namespace {

constexpr std::string_view kItemSound = "Sounds/itemget";
constexpr std::string_view kLuckyBagProduct = "quelbrine_luckybag";
constexpr std::int64_t kSecondsPerHour = 3600, kSecondsPerMinute = 60, kHoursPerDay = 24;

// The idle-cap ladder: the cap shown next and the product that raises it to there.
struct IdleStep {
  std::int32_t hours, nextHours;
  std::string_view product;
};
// The number in a product's name is not the cap it leads to: "quelbrine_idlehour_12" raises 2
// hours to 6, and "quelbrine_idlehour_24" raises 6 to 12.
constexpr IdleStep kIdleLadder[] = {{2, 6, "quelbrine_idlehour_12"}, {6, 12, "quelbrine_idlehour_24"}};
// Equals the ladder's last nextHours. If a step is added, this has to move with it, or the dialog
// stops offering the new step.
constexpr std::int32_t kLongestIdleCap = 12;

void setLabel(engine::Object* root, std::string_view path, std::string text) {
  engine::Object* found = root ? root->find(path) : nullptr;
  if (auto* label = found ? found->get<engine::widgets::Label>() : nullptr) label->setText(std::move(text));
}

void setActive(engine::Handle<engine::Object>& object, bool active) {
  if (object) object->setActive(active);
}

// 3725 seconds give "01:02:05". The hours wrap at a day, so 86400 seconds read "00:00:00".
std::string clockText(std::int64_t seconds) {
  return fmt::format("{:02}:{:02}:{:02}", seconds / kSecondsPerHour % kHoursPerDay,
                     seconds % kSecondsPerHour / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

// Gives empty text for a product without a known price; the callers then leave the label as it is
// rather than blank it.
std::string priceOf(const GameManager& core, std::string_view product) {
  const auto found = core.priceList.find(std::string(product));
  return found == core.priceList.end() ? std::string() : found->second;
}

}  // namespace

ENGINE_COMPONENT(HubRewards);

void HubRewards::describe(engine::ComponentClass<HubRewards> c) {
  c.field("IdleRewardDialog", &HubRewards::IdleRewardDialog).field("LuckyBagDialog", &HubRewards::LuckyBagDialog);
  c.field("luckybag", &HubRewards::luckybag).field("buffBtns", &HubRewards::buffBtns);
  c.field("QuizPopup", &HubRewards::QuizPopup).field("HudT", &HubRewards::HudT).field("BuyBtn", &HubRewards::BuyBtn);
  c.message("VideoForIdleRewardBtn", &HubRewards::VideoForIdleRewardBtn);
  c.message("BuffVideoClick", &HubRewards::BuffVideoClick);
  c.message("doInAppSucess", &HubRewards::doInAppSucess).message("luckybagClick", &HubRewards::luckybagClick);
  c.message("BuyProductClick", &HubRewards::BuyProductClick).message("QuizClick", &HubRewards::QuizClick);
  c.message("SumCheckOK", &HubRewards::SumCheckOK);
}

GameScene* HubRewards::scene() const { return object().get<GameScene>(); }

void HubRewards::onStart() {
  // The quiz stays until it is answered right: neither its buttons nor the Back key close it.
  if (QuizPopup) {
    if (auto* popup = QuizPopup->get<ui_kit::UIPopup>()) popup->checkBeforeCloseCallback = [] { return true; };
    if (engine::Object* close = QuizPopup->find("Child/CloseBtn")) close->setActive(false);
  }
  GameManager* core = GameManager::Instance();
  if (platform::RewardedVideo* video = core ? core->rewardedVideo() : nullptr) {
    // Asks for a video ahead of time, so that one may be ready by the first click.
    video->load();
    videoDone_ = video->onCompleted([this] { RewardedAdCompletedHandler(); });
  }
}

void HubRewards::showIdleReward(const IdleReward& reward) {
  GameManager* core = GameManager::Instance();
  if (!core || !IdleRewardDialog) return;
  // Kept for RewardedAdCompletedHandler, which credits this amount when the idle video has been
  // watched.
  gold_num = reward.gold;
  kills = reward.kills;
  IdleRewardDialog->setActive(true);
  showMaxTime(core->userData.maxidlehour);
  if (engine::Object* portrait = IdleRewardDialog->find("Child/char/image"))
    if (auto* sprite = portrait->get<engine::widgets::Sprite>())
      sprite->setSpriteName("profile" + fightingHeroKey(core->tables, core->userData) + "_icon");
  setLabel(IdleRewardDialog.get(), "Child/time/detail", clockText(reward.seconds));
  setLabel(IdleRewardDialog.get(), "Child/kill/detail", std::to_string(reward.kills));
  setLabel(IdleRewardDialog.get(), "Child/gold/gold", std::to_string(reward.gold));
}

// Shows the current cap and, below the longest one, the next step with its price. A cap of 2 shows
// 2 and offers 6; a cap of 12 hides the offer and the buy button. A value outside the ladder
// changes only the first label.
void HubRewards::showMaxTime(std::int32_t hours) {
  GameManager* core = GameManager::Instance();
  if (!core || !IdleRewardDialog) return;
  const std::string caption = core->getString(kMaxTimeText);
  setLabel(IdleRewardDialog.get(), "Child/maxtime/text", fmt::format("{0}:{1}", caption, hours));
  engine::Object* detail = IdleRewardDialog->find("Child/maxtime/detail");
  if (hours == kLongestIdleCap) {
    if (detail) detail->setActive(false);
    setActive(BuyBtn, false);
    return;
  }
  for (const IdleStep& step : kIdleLadder) {
    if (step.hours != hours) continue;
    if (detail) detail->setActive(true);
    setLabel(IdleRewardDialog.get(), "Child/maxtime/detail", fmt::format("{0}:{1}", caption, step.nextHours));
    if (BuyBtn) {
      BuyBtn->setActive(true);
      // The name is the product id that BuyProductClick passes to the store, so the one button
      // sells whichever step is next.
      BuyBtn->setName(std::string(step.product));
      if (const std::string price = priceOf(*core, step.product); !price.empty())
        setLabel(BuyBtn.get(), "price", price);
    }
  }
}

void HubRewards::startVideo() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  // The daily limit is checked again here because the player may have left the buff dialog open
  // since the click.
  if (meta::videoLimitReached(core->userData, meta::dayOfMonth(core->serverTime))) {
    core->Toast(core->getString(kVideoLimitText));
    return;
  }
  platform::RewardedVideo* video = core->rewardedVideo();
  if (!video) return;
  // No video ready: ask for one again, and the player may try again.
  if (!video->ready() || !video->show()) video->load();
}

void HubRewards::VideoForIdleRewardBtn(engine::Object* obj) {
  GameManager* core = GameManager::Instance();
  // Every button of the dialog other than "video" just closes it.
  if (!obj || obj->name() != "video" || !core) return setActive(IdleRewardDialog, false);
  buffVideoMode = kIdleGoldVideo;
  // Checked before the dialog is hidden: at the limit the dialog stays open behind the toast,
  // whereas startVideo's own check would come after it had gone.
  if (meta::videoLimitReached(core->userData, meta::dayOfMonth(core->serverTime))) {
    core->Toast(core->getString(kVideoLimitText));
    return;
  }
  setActive(IdleRewardDialog, false);
  startVideo();
}

void HubRewards::BuffVideoClick(engine::Object* g) {
  GameManager* core = GameManager::Instance();
  if (!core || !g) return;
  core->Btn_sound();
  // The buff is told by the name of the button's parent, "atk", "speed" or "gold". The mode is
  // stored at the click, before the player has agreed to watch.
  const std::string buff = g->parent() ? g->parent()->name() : std::string();
  std::string_view question;
  if (buff == "atk") {
    buffVideoMode = kAttackVideo;
    question = kAttackQuestion;
  } else if (buff == "speed") {
    buffVideoMode = kSpeedVideo;
    question = kSpeedQuestion;
  } else if (buff == "gold") {
    buffVideoMode = kGoldVideo;
    question = kGoldQuestion;
  }
  if (auto* button = g->get<ui_kit::CoolingBtn>()) {
    BuffBtn = *button;
    // The button's own use started its dial: the buff runs only once the video is watched.
    button->clearCooldown();
  }
  core->Dialog("", question.empty() ? std::string() : core->getString(question), [this] { startVideo(); });
}

void HubRewards::RewardedAdCompletedHandler() {
  GameManager* core = GameManager::Instance();
  GameScene* stage = scene();
  if (!core || !stage) return;
  // The shop pays its own videos.
  if (HudT && HudT->child("shopPopup")) return;
  // Counted and saved before the reward is chosen, so a video uses up the daily limit whatever its
  // mode.
  meta::countVideo(core->userData, meta::dayOfMonth(core->serverTime));
  core->saveUserDataToServer({{"userData", toJson(core->userData)}});
  platform::RewardedVideo* video = core->rewardedVideo();
  // The buff runs for its button's whole cool-down.
  StageBoosts* boosts = object().get<StageBoosts>();
  switch (buffVideoMode) {
    case kIdleGoldVideo:
      creditGold(core->userData, gold_num);
      stage->UpdateGold();
      // Saved a second time because the save above was made before the gold was added.
      core->saveUserDataToServer({{"userData", toJson(core->userData)}});
      if (video) video->load();
      return;
    case kAttackVideo:
      if (boosts) boosts->startAtkBuff();
      break;
    case kSpeedVideo:
      if (boosts) boosts->startSpeedBuff();
      break;
    case kGoldVideo:
      if (boosts) boosts->startGoldBuff();
      break;
    default:
      break;
  }
  // A buff's mode lasts for one video. The idle branch returns earlier, its mode being this value
  // already.
  buffVideoMode = kIdleGoldVideo;
  if (video) video->load();
}

void HubRewards::doInAppSucess(engine::Object* product) {
  GameManager* core = GameManager::Instance();
  GameScene* stage = scene();
  if (!core || !stage || !product) return;
  // The product id is the object's name, trimmed so that stray spaces don't defeat the exact
  // comparisons below.
  const std::string pid(trimmedText(product->name()));
  StageBoosts* boosts = object().get<StageBoosts>();
  if (pid == "quelbrine_package_speed") {
    applySpeedPackage();
  } else if (pid == "quelbrine_package_attack") {
    // Switches the buff on for the running stage and disables its video button, which has nothing
    // left to give.
    stage->bufatk = StageBoosts::kBuffOn;
    if (boosts && boosts->atkbuff_Btn) boosts->atkbuff_Btn->setDisable(true);
  } else if (pid == "quelbrine_package_gold") {
    stage->bufgold = StageBoosts::kBuffOn;
    if (boosts && boosts->goldbuf_Btn) boosts->goldbuf_Btn->setDisable(true);
  } else if (pid == "quelbrine_package_buff_1699") {
    // The bundle applies all three buffs at once, so the whole row of buff buttons goes.
    setActive(buffBtns, false);
    stage->bufatk = StageBoosts::kBuffOn;
    stage->bufgold = StageBoosts::kBuffOn;
    applySpeedPackage();
  } else if (pid == kLuckyBagProduct) {
    payLuckyBag();
  } else if (pid == "quelbrine_idlehour_12" || pid == "quelbrine_idlehour_24") {
    // Only redraws the dialog: maxidlehour must already hold the new cap when this message
    // arrives, or the old step is offered again.
    showMaxTime(core->userData.maxidlehour);
  }
  const UserData& user = core->userData;
  // Packages bought one by one hide the row too once all three are owned. This reads the saved
  // record and not the stage's buffs, so a buff running from a video doesn't count.
  if (user.speedbuff > 0 && user.atkbuff > 0 && user.goldbuff > 0) setActive(buffBtns, false);
  stage->UpdateRuby();
  stage->UpdateGold();
  core->Effect_sound(std::string(kItemSound));
}

void HubRewards::applySpeedPackage() {
  GameScene* stage = scene();
  if (!stage) return;
  // Set before the speed is computed from it below: 2 × 0.4 + 1.2 makes a play speed of 2.0. The
  // speed is applied even when the stage has no toggle button.
  stage->bufspeed = kSpeedBuffOn;
  if (stage->gameSpeedBtn) {
    stage->gameSpeedBtn->object().setActive(true);
    stage->gameSpeedBtn->setChecked(GameScene::kSpeedBuffToggleState);
  }
  if (stage->speedbuf_Btn) stage->speedbuf_Btn->setDisable(true);
  stage->setPlaySpeed(speedForBuff(stage->bufspeed));
}

void HubRewards::luckybagClick(engine::Object*) {
  GameManager* core = GameManager::Instance();
  if (!core || !LuckyBagDialog) return;
  LuckyBagDialog->setActive(true);
  if (const std::string price = priceOf(*core, kLuckyBagProduct); !price.empty())
    setLabel(LuckyBagDialog.get(), "Child/quelbrine_luckybag/price", price);
}

// Closes the dialog, credits a random number of rubies and locks the bag.
void HubRewards::payLuckyBag() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  setActive(LuckyBagDialog, false);
  const std::int32_t rubies = world().random().range(kLuckyBagLeast, kLuckyBagMost + 1);
  core->addRuby(rubies);
  core->AlertDialog(fmt::format(fmt::runtime(core->getString(kLuckyBagText)), rubies));
  core->Effect_sound(std::string(kItemSound));
  // Stores the moment the lock ends, counted from the server's clock, so changing the device's
  // time doesn't shorten it.
  core->lobbyData.luckyBagticks = core->serverSeconds() + kLuckyBagLockSeconds;
  core->saveUserDataToServer({{"lobbyData", toJson(core->lobbyData)}});
  setActive(luckybag, false);
}

void HubRewards::BuyProductClick(engine::Object* button) {
  GameManager* core = GameManager::Instance();
  if (!core || !button) return;
  // The button must be named after its product. This only starts the purchase; the goods are
  // applied in doInAppSucess.
  if (platform::Store* store = core->store()) store->purchase(button->name());
}

void HubRewards::QuizClick(engine::Object*) {
  if (GameScene* stage = scene()) stage->showQuizPopup();
}

// Clears the idle dialog out of the quiz's way and stops the camera. The camera follows the hero
// again only when SumCheckOK gets a right answer.
void HubRewards::quizOpened() {
  setActive(IdleRewardDialog, false);
  followHero(false);
}

void HubRewards::followHero(bool follow) {
  if (engine::view::Camera* camera = engine::view::Camera::main(world()))
    if (auto* follower = camera->object().get<CameraFollow>()) follower->follow = follow;
}

void HubRewards::SumCheckOK(engine::Object*) {
  GameManager* core = GameManager::Instance();
  GameScene* stage = scene();
  engine::Object* field = QuizPopup ? QuizPopup->find("Child/input") : nullptr;
  auto* input = field ? field->get<engine::widgets::TextInput>() : nullptr;
  if (!core || !stage || !input) return;
  // The stage judges the answer, and this method shows the outcome. Locked and empty answers
  // return at once and leave the field as typed; wrong and right ones go on to clear it for the
  // next try.
  switch (stage->SumCheckOK(input->text())) {
    case GameScene::QuizAnswer::locked:
      return core->Toast(core->getString(kQuizLockedText));
    case GameScene::QuizAnswer::empty:
      return core->Toast(core->getString(kQuizEmptyText));
    case GameScene::QuizAnswer::wrong:
      core->Toast(core->getString(kQuizWrongText));
      break;
    case GameScene::QuizAnswer::right:
      followHero(true);
      core->Effect_sound(std::string(kItemSound));
      core->addRuby(kQuizRubies);
      // Follows addRuby so that the stage's display shows the new balance.
      stage->UpdateRuby();
      break;
  }
  input->setText("");
}

}  // namespace quelbrine
