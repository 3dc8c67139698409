#pragma once

#include <cstdint>
#include <string>

#include "backend/client.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"

namespace quelbrine {

class GameManager;

// The hub's picture of the player's server-side state, brought up to date each time the scene "Game" is set up:
// the time stamp, the quest resets, the lucky-bag lock, the version check, the name and rank, the duel and raid
// tickets with their recharge countdowns, the badges, and the newest world-chat line every 5 s.
class HubState : public engine::Component {
 public:
  engine::Handle<engine::Object> newInCheckIn;
  engine::Handle<engine::Object> newInQuest;
  engine::Handle<engine::Object> newRank;
  engine::Handle<engine::widgets::Label> playerName;
  engine::Handle<engine::widgets::Label> Ranktext;
  engine::Handle<engine::widgets::Label> LeftPvpNum;
  engine::Handle<engine::widgets::Label> LeftBossNum;
  engine::Handle<engine::widgets::Label> minichat;
  engine::Handle<engine::Object> luckybag;
  std::int32_t pvpPlayNum = 0;
  std::int32_t BossPlayNum = 0;
  std::int32_t serverCINum = 0;
  std::int32_t statRank = kUnranked;

  static constexpr std::int32_t kUnranked = 1000;
  static constexpr double kMiniChatFirst = 0.01;
  static constexpr double kMiniChatSeconds = 5;
  static constexpr std::string_view kRankText = "순위 {0}등";

  static void describe(engine::ComponentClass<HubState> c);

  void VersionCheck();
  void refreshQuestNew();
  bool ShowRewadBtn(const std::string& key, std::int64_t goal) const;
  void GetServerInfo();
  void updateRank();
  void isNewInCheckIn();
  static std::int32_t getpvpRewards(std::int32_t previousrank);
  void showMiniChat();
  // The repeating mini-chat refresh, from the set-up for as long as the scene lives.
  void startMiniChat();

 private:
  struct Countdown {
    std::int64_t secondsLeft = 0;
  };
  void showTickets(std::int32_t count, const backend::Balance& balance, std::int32_t& known,
                   engine::Handle<engine::widgets::Label>& label, Countdown& countdown);
  void tickCountdown(engine::Handle<engine::widgets::Label>& label, Countdown& countdown, std::int32_t& known);
  void checkDuelSeason(const backend::Board& board);
  void payDuelSeason(const backend::Board& board);

  Countdown pvpCountdown_, bossCountdown_;
  backend::AnswerOwner answers_;
};

// "{0:00}:{1:00}:{2:00}" of a duration: whole hours (beyond a day too), minutes, seconds.
std::string countdownText(std::int64_t seconds);

}  // namespace quelbrine
