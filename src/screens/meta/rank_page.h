#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backend/api.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "screens/meta/meta_host.h"

namespace quelbrine {

// The five leaderboards: the first 100 players of each with avatar, name, place and value, the player's own place
// and value, and on the duel page the season reward that the hub has set aside.
class RankPage : public MetaScreen {
 public:
  static constexpr std::string_view kRowTemplate = "Prefabs/rankRow";
  static constexpr std::size_t kPages = 5;

  std::vector<engine::Handle<engine::Object>> TabBtn;
  std::vector<engine::Handle<engine::Object>> grids;
  std::vector<std::string> ranks{"i_medal1", "i_medal2", "i_medal3"};
  engine::Handle<engine::widgets::ScrollDragArea> bgDragScrollView;
  engine::Handle<engine::widgets::Label> resetDetails;
  engine::Handle<engine::widgets::Label> resettext;
  engine::Handle<engine::Object> rewardBtn;
  std::int32_t nowPage = 0;
  std::vector<backend::BoardEntry> getList;
  std::array<std::int64_t, kPages> myscore{};
  std::array<std::int64_t, kPages> myRank{-1, -1, -1, -1, -1};

  static void describe(engine::ComponentClass<RankPage> c);

  void TabBtnClick(engine::Object* tab);
  void loadData(std::vector<backend::BoardEntry> entries, std::int32_t page);
  void checkMyRank();
  void rankClick(engine::Object* element);
  void rewardBtnClick(engine::Object* button);

 protected:
  void onStart() override;

 private:
  void enableTabs(bool enabled);
  void showPlace(engine::Object& holder, std::int64_t position, std::string_view rankLabel, std::string rankText);
  void readPage(std::int32_t page);
  void findOwnEntry(std::int32_t page);
};

}  // namespace quelbrine
