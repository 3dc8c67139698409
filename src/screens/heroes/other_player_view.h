#pragma once

#include <array>
#include <string>
#include <vector>

#include "backend/api.h"
#include "core/other_player.h"
#include "engine/scene/handle.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "screens/heroes/screen_parts.h"

namespace quelbrine::screens {

// Another player's current hero, read-only: the name, the figure in that player's gear, the grade, job, combat
// power, eight stats and the four worn items. Its records are outside input and pass readOtherPlayer first.
class UserCharPopup : public HeroesScreen {
 public:
  engine::Handle<engine::skeleton::SkeletonAnimation> skeletonHero;
  std::vector<engine::Handle<engine::widgets::Sprite>> Wears;  // weapon, shield, helmet, armor
  // The picture of each empty slot, drawn as a faint silhouette.
  std::vector<std::string> emptyImages{"weapon_1_1", "shield_1_1", "helmet_1_1", "armor_1_1"};
  engine::Handle<engine::widgets::Label> NameText;
  engine::Handle<engine::Object> grid;
  HeroSkins skins;  // of that player's worn gear

  static void describe(engine::ComponentClass<UserCharPopup> c);

  // Shows the name and asks the backend for the player's records.
  void setPlayerData(const std::string& playerId, const std::string& name);
  // The backend's answer.
  void showRecords(const backend::DataMap& data);
  void attackAni();

  const OtherPlayer& shown() const { return player_; }

 private:
  void setHero();
  void setCharUpgrade();
  void refreshupgradeItem(const std::string& idx);
  void setWear();

  OtherPlayer player_;
};

}  // namespace quelbrine::screens
