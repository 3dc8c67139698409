#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "platform/listeners.h"
#include "stage/idle_reward.h"
#include "ui_kit/cooling_btn.h"

namespace quelbrine {

class GameScene;

// What the hub pays outside the battles: the idle reward and its dialog, rewarded videos that repeat it or switch
// on a ten-minute buff, the hub's share of a store product, the lucky bag, and the quiz's answer.
class HubRewards : public engine::Component {
 public:
  engine::Handle<engine::Object> IdleRewardDialog;
  engine::Handle<engine::Object> LuckyBagDialog;
  engine::Handle<engine::Object> luckybag;
  engine::Handle<engine::Object> buffBtns;
  engine::Handle<engine::Object> QuizPopup;
  engine::Handle<engine::Object> HudT;
  engine::Handle<engine::Object> BuyBtn;
  engine::Handle<ui_kit::CoolingBtn> BuffBtn;  // the buff button whose video is under way
  std::int32_t buffVideoMode = kIdleGoldVideo;
  std::int32_t gold_num = 0;
  std::int32_t kills = 0;

  // What the next completed video pays.
  static constexpr std::int32_t kIdleGoldVideo = 0, kAttackVideo = 1, kSpeedVideo = 2, kGoldVideo = 3;
  static constexpr std::int32_t kQuizRubies = 5;

  static constexpr std::string_view kMaxTimeText = "최대 시간";
  static constexpr std::string_view kVideoLimitText = "하루에 100회까지 동영상 시청이 가능합니다.";
  static constexpr std::string_view kAttackQuestion = "동영상을 보고 10분동안 공격력 3배를 적용하시겠습니까?";
  static constexpr std::string_view kSpeedQuestion = "동영상을 보고 10분동안 게임속도 3배를 적용하시겠습니까?";
  static constexpr std::string_view kGoldQuestion = "동영상을 보고 10분동안 골드 3배를 적용하시겠습니까?";
  static constexpr std::string_view kLuckyBagText = "루비 {0}개가 지급되었습니다.";
  static constexpr std::string_view kQuizLockedText = "3번 오답으로 3분동안 정답을 입력하실수 없습니다.";
  static constexpr std::string_view kQuizEmptyText = "입력해 주세요";
  static constexpr std::string_view kQuizWrongText = "정답이 아닙니다.";

  static void describe(engine::ComponentClass<HubRewards> c);

  // Shows the idle reward just paid.
  void showIdleReward(const IdleReward& reward);
  void VideoForIdleRewardBtn(engine::Object* obj);
  void BuffVideoClick(engine::Object* g);
  void RewardedAdCompletedHandler();
  void doInAppSucess(engine::Object* product);
  void luckybagClick(engine::Object* obj);
  // The buy buttons of the idle and lucky-bag dialogs: their object name is the product they offer.
  void BuyProductClick(engine::Object* button);
  // The idle dialog's quiz button: the quiz stops the stage until it is answered right.
  void QuizClick(engine::Object* obj);
  // Every opening of the quiz, by the button or by the delayed call after a right answer: the idle dialog goes and
  // the camera stays where it is.
  void quizOpened();
  void SumCheckOK(engine::Object* obj);

 protected:
  void onStart() override;
  void onDestroy() override { videoDone_.cancel(); }

 private:
  GameScene* scene() const;
  void startVideo();
  void showMaxTime(std::int32_t hours);
  void payLuckyBag();
  void applySpeedPackage();
  void followHero(bool follow);

  platform::Subscription videoDone_;
};

}  // namespace quelbrine
