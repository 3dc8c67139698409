#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/records.h"
#include "core/tables.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "screens/heroes/screen_host.h"
#include "stage/scrolling_script.h"
#include "ui_kit/cooling_btn.h"
#include "ui_kit/increasing_num.h"
#include "ui_kit/toggle_btn.h"
#include "units/combat/battle_hero.h"

namespace quelbrine {

class GameManager;
class WaveManager;

// The records the main stage reads and changes: the core's, or a test's own.
struct StageRecords {
  UserData* userData = nullptr;
  int* repeatBattle = nullptr;
  CharList* charList = nullptr;
  const TreasureList* treasureList = nullptr;
  const Table<TreasureExcel>* treasureRows = nullptr;
  // Hands a record's JSON text to the save batch.
  std::function<void(const std::string& key)> save;
};

// The controller of the scene "Game", the main stage and the hub: the sub-stage count, the game speed that every
// battle timer of the scene follows, the hero tick, the loss and the quiz.
class GameScene : public engine::Component, public ScreenHost {
 public:
  engine::Handle<WaveManager> waveManager;
  engine::Handle<engine::widgets::Label> stageNum;
  engine::Handle<engine::Object> Game_Over;
  engine::Handle<engine::widgets::Label> lossText;
  engine::Handle<engine::Object> QuizPopup;
  engine::Handle<engine::widgets::Label> quizSum;
  engine::Handle<ui_kit::ToggleBtn> gameSpeedBtn;
  engine::Handle<ui_kit::CoolingBtn> BossBtn;
  engine::Handle<ui_kit::CoolingBtn> speedbuf_Btn;
  engine::Handle<ui_kit::IncreasingNum> goldNum;
  engine::Handle<ui_kit::IncreasingNum> rubyNum;
  engine::Handle<BattleHero> mainPlayer;
  // The background layers: ground, middle, far.
  engine::Handle<ScrollingScript> scrollingScript1, scrollingScript2, scrollingScript3;
  StageRecords records;

  float playSpeed = kStartSpeed;
  float bufspeed = 0, bufatk = 1, bufgold = 1;
  std::int32_t substage = 1;
  std::string quiz_answer;
  std::int32_t err_cnt = 0;
  std::string lossReason;  // the untranslated text the loss popup shows

  static constexpr float kStartSpeed = 1.2F;
  static constexpr int kSpeedBuffToggleState = 2;
  static constexpr int kQuizLockAnswers = 3;
  static constexpr double kQuizLockSeconds = 180;

  static void describe(engine::ComponentClass<GameScene> c);

  // The set-up after login: the hub's server state, the stage driver, the labels and the speed.
  void refreshScene();
  // Pays the time spent away from the hub and stamps the quit time.
  void RewardForIdle();

  // The game speed: each change tells every object ("updateTimeBuf").
  void setPlaySpeed(float speed);
  // A change after the set-up also retimes every running skeleton of the scene to the new speed.
  void changePlaySpeed(float speed);
  void TimeClick(engine::Object* sender);
  void updateTimeBuf();
  void playerUpdate();
  void startSpeedBuff();
  void BufSpeedDone(engine::Object* sender);

  // The stage.
  bool PlayerDead() const;
  void WaveClear();
  void nextBtnClick(engine::Object* sender = nullptr);
  void gameOver();
  void restartGame();
  void showStage();
  // A random region of the five for the three layers.
  void changeBG();

  // What a kill pays: the coin's gold (raised by the gold buff and treasure "23") and the kill counts.
  // Returns the gold paid.
  std::int32_t DropItem(const std::string& item, std::int64_t num, engine::Object* enemy);
  void updateKills(const std::string& charidx);
  void UpdateGold();

  // The quiz stops the stage until it is answered right.
  void showQuizPopup();
  enum class QuizAnswer { locked, empty, right, wrong };
  QuizAnswer SumCheckOK(const std::string& input);

  void endQuizLock() { err_cnt = 0; }

  // The hub: its server state, navigation and rewards are components beside this one (stage/hub/).
  engine::Handle<engine::Object> ItemPopup;
  static void describeHub(engine::ComponentClass<GameScene>& c);
  void UpdateRuby();
  // A beaten boss's gear, shown a second after the kill for three seconds.
  void showItemPopUP();

  // The hero, gear, treasure and summon screens over the hub (game_scene_screens.cpp).
  bool isHub() const override { return true; }
  engine::Component& hostComponent() override { return *this; }
  void showGold() override;
  void showRubyBalance() override;
  void showRubies(std::int64_t shownRubies) override;
  void askToBuyRubies() override;
  void openShop() override;
  void rebuildHero() override;
  void redressHero() override;
  void rankChanged() override;
  void questsChanged() override;

 protected:
  std::vector<engine::Object*> ownCounters() override { return {pillOf(goldNum.get()), pillOf(rubyNum.get())}; }
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

 private:
  // The core's records, unless the scene was handed its own.
  void bindCoreRecords();
  void stampQuitTime();
  // The core object while the scene works on its records; none for a scene handed records of its own.
  GameManager* theCore() const;

  void wantComingRegion();
  // The gear screen's icons fill a large page, and the treasure and hero screens' pictures pages of their own: read
  // once the hub has settled, their first openings do not wait.
  void readScreensAhead();

  bool boundToCore_ = false;
  int comingRegion_ = 0;  // the region shown once the boss falls; 0 until the boss comes
};

}  // namespace quelbrine
