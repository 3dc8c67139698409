#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "screens/meta/meta_host.h"

namespace quelbrine {

// The quest screen: achievements, daily and weekly quests with their goals and rewards. Gold is paid at the
// claim; rubies are gathered and paid, with the save of the counters, when the screen goes, whether it is
// closed, the scene changes or the game quits.
class QuestPopup : public MetaScreen {
 public:
  static constexpr std::string_view kRowTemplate = "Prefabs/questRow";

  std::int64_t questruby = 0;
  std::vector<engine::Handle<engine::Object>> grids;
  std::vector<engine::Handle<engine::Object>> TabBtn;
  bool questclick = false;

  static void describe(engine::ComponentClass<QuestPopup> c);

  void QuestTabClick(engine::Object* tab);
  void QuestRewardClick(engine::Object* button);
  void getTotalQuestRewardBtn(engine::Object* sender);

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  void buildRows();
  void showRow(engine::Object& row, bool opening);
  // One claim of the row; false when it paid nothing because the row could not be claimed.
  bool getQuestRewards(engine::Object& row);
  void startCountdown(std::int64_t remaining);
  // Pays the gathered rubies and saves the counters once anything was claimed.
  void commit();

  std::int64_t remaining_ = 0;
};

}  // namespace quelbrine
