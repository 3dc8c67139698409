#pragma once

#include <string>

#include "core/records.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/widgets/drag_drop.h"

namespace quelbrine {

class DefenseScene;

// The player's one tower beside the house: it fires at the scene's target while that stands within its range, by
// the projectiles that its attack animation's events name, and can be dragged along the ground to a spot that is
// saved with it.
class Tower : public engine::widgets::DragItem {
 public:
  static constexpr double kLaneEdge = 640;
  static constexpr double kGround = -160;
  static constexpr int kSortingOrder = -500;

  DefenseScene* gameScene = nullptr;
  engine::Handle<engine::skeleton::SkeletonAnimation> towerSkeleton;
  float range = 1100;
  double atk = 5.5;
  float origin_aspd = 0, aspd = 5;
  std::string towerType;
  TowerData towerData;
  int towerSort = 1;

  Tower() { returnHome = false; }

  static void describe(engine::ComponentClass<Tower> c);

  void setTower(const std::string& key, const TowerData& record);
  void refreshTower();
  void updateTimeBuf();
  void TowerInit();
  void Shoot();
  void deathAni();

 protected:
  void onDragStart() override;
  void onRelease(engine::Object* surface) override;

 private:
  void bind();
  void stand();  // takes up the variant, stats and speed of `towerType` and starts shooting
  void buildStats();
  double shotInterval() const;
  void SetAnimation(const std::string& name, bool loop);
  bool playing(std::string_view part) const;
  void HandleEvent(const engine::skeleton::Event& event);
  void AniCompleteEvent(const engine::skeleton::TrackEntry& entry);
};

// How a tower launches a projectile kind: flying (ballistic or straight) at its speed factor of the game speed, or a
// beam. A kind the tower does not fire gives none.
struct TowerShot {
  enum class Launch { Ballistic, Straight, Beam } launch;
  double pace;  // times the game speed
};
std::optional<TowerShot> towerShot(std::string_view kind);

}  // namespace quelbrine
