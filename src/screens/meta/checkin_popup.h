#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "backend/api.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "screens/meta/meta_host.h"

namespace quelbrine {

// The daily check-in: one claim for each check-in token ("CI"), walking a cycle of 15 days, of which the first
// fourteen pay their cell's rubies or gold (twice with the check-in package) and the fifteenth a hero.
class CheckInPopup : public MetaScreen {
 public:
  engine::Handle<engine::Object> day15;
  engine::Handle<engine::Object> checkGrid;
  engine::Handle<engine::widgets::Label> LeftCheckInNum;
  std::int32_t checkincount = 0;
  std::int64_t remainTime = 0;  // seconds
  std::int32_t charlevel = 1;
  std::string hkey;

  static void describe(engine::ComponentClass<CheckInPopup> c);

  void checkInClick(engine::Object* cell);
  void FullcheckInClick(engine::Object* image);
  void checkInTimer();

 protected:
  void onStart() override;

 private:
  void refresh(const std::optional<backend::Inventory>& inventory);
  engine::Object* dayCell(std::int32_t index) const;
  void openToday();
  // The marks and the token of any claim; false when this opening has claimed already.
  bool claimed(engine::Object& cell, engine::Object& button);
  // What follows every claim: the token, the next day, the save of the lobby and the reward's record.
  void finishClaim(std::pair<std::string, std::string> reward);
  void restartCountdown();
  void showTimeLeft();
};

}  // namespace quelbrine
