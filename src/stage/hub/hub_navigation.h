#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/client.h"
#include "core/records.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"

namespace quelbrine {

class GameManager;

// Where every other screen and mode starts: one handler for the hub's buttons, told apart by the clicked object's
// name; the duel and raid entries with their tickets or rubies; the raid level list; the Back key and the touch
// ripple.
//
// A screen opened from the hub is a template "Prefabs/{name}" made anew at each click, parented to `HudT` with
// scale 1 and position 0 and told its host by the message "SetGameScene", whose argument is the hub's object.
class HubNavigation : public engine::Component {
 public:
  engine::Handle<engine::Object> HudT;
  engine::Handle<engine::Object> ripple;

  static constexpr std::string_view kHostMessage = "SetGameScene";
  static constexpr std::string_view kDuelText =
      "하루에 {0}번 PVP에 입장 가능합니다. 루비 {1}개를 사용하여 추가 {2}번째 입장하시겠습니까?";
  static constexpr std::string_view kRaidText =
      "하루에 3번 레이드에 입장 가능합니다. 루비 {0}개를 사용하여 추가 {1}번째 입장하시겠습니까?";
  static constexpr std::string_view kNoRubiesText = "루비가 충분하지 않습니다. 구입하시겠습니까?";
  static constexpr std::string_view kQuitText = "게임을 종료 하시겠습니까?";
  static constexpr std::string_view kReviewText = "좋은 리뷰를 남겨주시면 좋은 일이 일어날지 몰라요~!";
  static constexpr std::string_view kReviewQuitText = "종료";

  static void describe(engine::ComponentClass<HubNavigation> c);

  void BtnClick(engine::Object* obj);
  engine::Object* showShopPopUP();
  void NotEnoughRuby();
  void BossCellClick(engine::Object* g);
  void FriendBtnClick(engine::Object* obj);

  // A screen by the hub's convention under `parent` (`HudT` when none); none while its template does not exist.
  engine::Object* openScreen(std::string_view name, engine::Object* parent = nullptr);
  // The raid level list, made anew.
  engine::Object* showBossList();
  // Queues the glyphs of the hero, gear, treasure and summon screens and their rows in the current language, drawn
  // a little a frame, so that their first opening finds its text drawn.
  void warmScreenGlyphs();

 protected:
  void onFrame() override;
  void onDestroy() override;

 private:
  // A mode that costs a ticket, or rubies for an extra entry on a day.
  struct ModeEntry {
    std::string_view scene;
    std::string_view tickets;  // the currency of its tickets
    std::int32_t held = 0;     // tickets as last known
    std::int32_t LobbyData::*day = nullptr;
    std::int32_t LobbyData::*bought = nullptr;
    std::int32_t base = 0;                  // the first extra entry's price in rubies
    std::optional<std::int64_t> raidLevel;  // the level a raid is entered at
  };
  using EntryQuestion = std::function<std::string(const GameManager&, std::int32_t price, std::int32_t bought)>;

  void enterDuel();
  void enterMode(const ModeEntry& mode, const EntryQuestion& question);
  void leaveFor(const ModeEntry& mode);
  void leaveFor(std::string_view scene);
  void onBackKey();
  void giveUpSpend();
  void fillBossList(engine::Object& list);
  void setCameraFollow(bool follow);

  // A ticket being taken. Once the hub has stopped waiting for it, its answer enters nothing, and a ticket it
  // took after all is given back, so that only the entry that goes ahead is paid.
  struct TicketSpend {
    bool givenUp = false;
  };
  static constexpr double kSpendWait = 10;  // seconds of real time

  // Set once a ticket is being taken or an entry has been paid: the scene is left, and no press pays again.
  bool entering_ = false;
  std::shared_ptr<TicketSpend> spend_;
  double spendGivenUpAt_ = 0;
  backend::AnswerOwner answers_;
};

}  // namespace quelbrine
