/*
 * Runs the main stage as a loop of ten sub-stages, the tenth being the boss. A cleared wave goes
 * through nextBtnClick to the next sub-stage, and a loss goes through gameOver and restartGame
 * back to the first. Speed changes pass through setPlaySpeed, which stores the value and
 * broadcasts it, and the quiz uses the same path to halt the stage at speed 0 and start it again.
 * The wave manager holds the boss flag, the countdown and the loss timer, so both sides must be
 * kept in step when a stage ends.
 */
#include "stage/game_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "battle/wave_rules.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "stage/game_speed.h"
#include "stage/hub/hub_rewards.h"
#include "stage/wave_manager.h"
#include "ui_kit/game_freeze.h"
#include "ui_kit/kit_services.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {

namespace {
constexpr double kHeroTick = 0.02;
constexpr double kLossSeconds = 3;
constexpr double kSkeletonPace = 1.6;  // the skeletons run this much faster than the game speed
constexpr std::int32_t kBossSubStage = 10;
constexpr int kQuizLowest = 1, kQuizHighest = 8;
constexpr float kProductShare = 0.5F;
constexpr const char* kLossTimer = "loss";

// The lambdas take unsigned char because isspace is undefined for negative values, which the bytes
// of non-ASCII text can be. For text of spaces alone, first ends up past last and the result is
// empty.
std::string trimmed(const std::string& text) {
  auto first = std::ranges::find_if_not(text, [](unsigned char c) { return std::isspace(c); });
  auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
  return first < last ? std::string(first, last) : std::string();
}
}  // namespace

void GameScene::describe(engine::ComponentClass<GameScene> c) {
  c.field("waveManager", &GameScene::waveManager).field("stageNum", &GameScene::stageNum);
  c.field("Game_Over", &GameScene::Game_Over).field("lossText", &GameScene::lossText);
  c.field("QuizPopup", &GameScene::QuizPopup).field("quizSum", &GameScene::quizSum);
  c.field("gameSpeedBtn", &GameScene::gameSpeedBtn).field("BossBtn", &GameScene::BossBtn);
  c.field("speedbuf_Btn", &GameScene::speedbuf_Btn).field("goldNum", &GameScene::goldNum);
  c.field("rubyNum", &GameScene::rubyNum).field("scrollingScript1", &GameScene::scrollingScript1);
  c.field("scrollingScript2", &GameScene::scrollingScript2).field("scrollingScript3", &GameScene::scrollingScript3);
  // Delayed calls and broadcasts find these methods by the registered text, so a renamed message
  // must also change in the invoke, cancelInvoke and broadcastToRoots calls that use it.
  c.message("refreshScene", &GameScene::refreshScene).message("RewardForIdle", &GameScene::RewardForIdle);
  c.message("updateTimeBuf", &GameScene::updateTimeBuf).message("playerUpdate", &GameScene::playerUpdate);
  c.message("readScreensAhead", &GameScene::readScreensAhead);
  c.message("TimeClick", &GameScene::TimeClick).message("BufSpeedDone", &GameScene::BufSpeedDone);
  c.message("showQuizPopup", &GameScene::showQuizPopup).message("endQuizLock", &GameScene::endQuizLock);
  c.message("nextBtnClick", &GameScene::nextBtnClick);
  describeHub(c);
}
ENGINE_COMPONENT(GameScene);

// The new speed is stored before the broadcast, so a handler that reads playSpeed sees the current
// value.
void GameScene::setPlaySpeed(float speed) {
  playSpeed = speed;
  world().broadcastToRoots("updateTimeBuf");
}

void GameScene::changePlaySpeed(float speed) {
  // The skeletons first: each unit's own answer to the broadcast then keeps its own pace (a frozen enemy stays slow).
  ui_kit::setSpeeds(ui_kit::activeSkeletons(world()), speed * kSkeletonPace);
  setPlaySpeed(speed);
}

void GameScene::TimeClick(engine::Object*) {
  // The toggle has already moved on to the state this tap chose.
  changePlaySpeed(speedForToggle(gameSpeedBtn ? gameSpeedBtn->toggleIdx : 0));
}

void GameScene::updateTimeBuf() {
  // This runs again at every speed change; cancelling first keeps one repeating hero tick instead
  // of adding another. The interval is 0.02 whatever the speed is.
  cancelInvoke("playerUpdate");
  invokeRepeating("playerUpdate", kHeroTick, kHeroTick);
}

void GameScene::playerUpdate() {
  if (mainPlayer) mainPlayer->playerUpdate();
}

void GameScene::startSpeedBuff() {
  bufspeed = kSpeedBuffOn;
  if (gameSpeedBtn) {
    gameSpeedBtn->object().setActive(true);
    // The toggle is put in the buff's state as well, because the quiz later takes its return speed
    // from the toggle and not from bufspeed.
    gameSpeedBtn->setChecked(kSpeedBuffToggleState);
  }
  changePlaySpeed(speedForBuff(bufspeed));
}

void GameScene::BufSpeedDone(engine::Object*) {
  bufspeed = 0;
  // The toggle keeps its state for the quiz's return to speed.
  if (gameSpeedBtn) gameSpeedBtn->object().setActive(false);
  changePlaySpeed(speedForBuff(bufspeed));
}

bool GameScene::PlayerDead() const { return !mainPlayer || mainPlayer->dead; }

void GameScene::WaveClear() {
  nextBtnClick();
  records.save("userData");
  // A kill or a raised stage may have reached a quest's goal.
  questsChanged();
}

// Moves from 9 to 10 to bring the boss, and from 10 past the limit back to 1 with a new region.
// The boss flag is set before nextdayStart begins the wave.
void GameScene::nextBtnClick(engine::Object*) {
  ++substage;
  if (substage == kBossSubStage) {
    waveManager->isBoss = true;
    wantComingRegion();
  } else if (substage > kBossSubStage) {
    substage = 1;
    changeBG();
  }
  showStage();
  waveManager->nextdayStart(0);
  if (mainPlayer) mainPlayer->InitPlayer(0);
}

void GameScene::showStage() {
  if (stageNum) stageNum->setText(stageLabel(records.userData->stage, substage));
}

void GameScene::changeBG() {
  // Taking the region also resets it to 0, so the next boss draws a fresh one. When none was drawn
  // ahead, as at set-up, a random region is picked on the spot.
  const int region = std::exchange(comingRegion_, 0);
  showRegion(region > 0 ? region : pickRegion(world().random()), scrollingScript1.get(), scrollingScript2.get(),
             scrollingScript3.get());
}

// The region after the boss is drawn as the boss comes, so that its pictures are read during the fight; a boss
// that wins keeps it for the next one.
void GameScene::wantComingRegion() {
  if (comingRegion_ == 0) comingRegion_ = pickRegion(world().random());
  wantRegion(world(), comingRegion_);
}

void GameScene::gameOver() {
  if (Game_Over) Game_Over->setActive(true);
  if (waveManager->isBoss) {
    // Time left on the countdown means the boss beat the hero; at 0 the fight ran out of time. The
    // count is read before stopCountdown is called.
    bool timeLeft = waveManager->tcount > 0;
    lossReason = timeLeft ? "보스 적에게 패배하였습니다." : "시간 초과하여 실패하였습니다.";
    waveManager->stopCountdown();
  } else {
    lossReason = "일반 적에게 패배하였습니다.";
  }
  if (lossText) lossText->setText(ui_kit::translated(world(), lossReason));
  ui_kit::playEffectSound(world(), "Sounds/upfail");
  // Whichever comes first restarts the stage: the timer, the close button or the popup's own button.
  if (auto* popup = Game_Over ? Game_Over->get<ui_kit::UIPopup>() : nullptr) {
    // The popup's callbacks hold a handle, so a press after the scene is gone does nothing.
    const auto restart = [scene = engine::Handle<GameScene>(*this)](engine::Object&) {
      if (scene) scene->restartGame();
    };
    popup->OnYesCallback = restart;
    popup->OnCloseCallback = restart;
  }
  waveManager->timers.after(kLossTimer, kLossSeconds, [this] { restartGame(); });
}

// Starting from 0 lets the closing nextBtnClick land on sub-stage 1 without changing the region.
void GameScene::restartGame() {
  substage = 0;
  // A restart by button must cancel the pending timer, or the stage would restart a second time up
  // to three seconds after the loss.
  waveManager->timers.cancel(kLossTimer);
  waveManager->clearEnemies();
  if (Game_Over) Game_Over->setActive(false);
  if (mainPlayer) {
    mainPlayer->revive();
    mainPlayer->InitPlayer(0);
  }
  waveManager->stopCountdown();
  // The flag is cleared before nextBtnClick, so the wave it starts is an ordinary one.
  waveManager->isBoss = false;
  if (BossBtn) {
    BossBtn->setDisable(false);
    BossBtn->coolDown(0);
  }
  nextBtnClick();
}

void GameScene::showQuizPopup() {
  if (QuizPopup) QuizPopup->setActive(true);
  if (auto* rewards = get<HubRewards>()) rewards->quizOpened();
  engine::Random& random = world().random();
  // The upper bound of range is exclusive, hence the + 1 to include 8.
  int a = random.range(kQuizLowest, kQuizHighest + 1);
  int b = random.range(kQuizLowest, kQuizHighest + 1);
  bool product = random.value() < kProductShare;
  if (quizSum) quizSum->setText(product ? fmt::format("{0} x {1} = ?", a, b) : fmt::format("{0} + {1} = ?", a, b));
  // The answer is kept as text and compared as text: for 3 and 4 it is "12" or "7", and an input
  // of "07" counts as wrong.
  quiz_answer = std::to_string(product ? a * b : a + b);
  // The toggle and bufspeed stay untouched, so SumCheckOK can work out the speed to return to.
  changePlaySpeed(0);
}

// The third wrong answer still returns wrong; the next submission returns locked, even if it is
// correct, and starts the 180 second wait. endQuizLock then clears the count.
GameScene::QuizAnswer GameScene::SumCheckOK(const std::string& input) {
  if (err_cnt >= kQuizLockAnswers) {
    // Every submission during the lock starts it again.
    cancelInvoke("endQuizLock");
    invoke("endQuizLock", kQuizLockSeconds);
    return QuizAnswer::locked;
  }
  // Empty input costs no attempt, but input of spaces alone is trimmed to nothing and counts as
  // wrong.
  if (input.empty()) return QuizAnswer::empty;
  if (trimmed(input) != quiz_answer) {
    ++err_cnt;
    return QuizAnswer::wrong;
  }
  err_cnt = 0;
  if (QuizPopup) QuizPopup->setActive(false);
  changePlaySpeed(speedForToggle(gameSpeedBtn ? gameSpeedBtn->toggleIdx : 0));
  // The next quiz is timed from the right answer, so a maxidlehour of 2 brings it 7200 seconds
  // later.
  invoke("showQuizPopup", static_cast<double>(records.userData->maxidlehour) * 3600);
  return QuizAnswer::right;
}

}  // namespace quelbrine
