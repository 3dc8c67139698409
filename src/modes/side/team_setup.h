#pragma once

#include <cstddef>
#include <string>

#include "core/records.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"

namespace quelbrine {

class GameManager;

// The hub's exploration party setup, beside the hub's scene controller: the five slots, the list of heroes a slot
// may take, each member's own four gear items, a member's view, and setting out for "Explore".
class TeamSetup : public engine::Component {
 public:
  engine::Handle<engine::Object> ExplorePopup;
  int teamIdx = 0;   // the slot being edited
  int gearSort = 0;  // the gear tab shown

  static void describe(engine::ComponentClass<TeamSetup> c);

  void showExplorePopUP();
  void MemberClick(engine::Object* g);
  void TeamCharSelectClick(engine::Object* g);
  void chargearBtn(engine::Object* g);
  void ShowMemberPopUP();
  void TeamGearSortBtn(engine::Object* g);
  void ShowTeamGearPopUP();
  void GearSelectClick(engine::Object* g);
  void GearClearBtn(engine::Object* g);
  void exploreGoBtn(engine::Object* g);

 private:
  static GameManager& core();
  engine::Object* at(std::string_view path) const;
  void setText(std::string_view path, const std::string& text) const;
  void setSprite(std::string_view path, const std::string& sprite) const;
  void show(std::string_view path, bool shown) const;
  engine::Object& addRow(engine::Object& grid, std::string_view templatePath, const std::string& name);
  void saveTeam();
  void showFigure(const TeamData& slot);
  void showRows(engine::Object& grid, double settle);
  bool leaving_ = false;
};

}  // namespace quelbrine
