#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/skeleton/skeleton_animation.h"
#include "ui_kit/health_bar.h"
#include "units/combat/combatant.h"

namespace quelbrine {

class DefenseScene;
class Tower;

// The house the hero defends: built from the chosen house, raised by the treasures "24" and "25", hit by the
// enemies and their shots. It stands the chosen tower beside it and takes it down when it falls.
class House : public engine::Component, public Combatant {
 public:
  static constexpr float kTowerGround = -160;
  static constexpr double kFirstTowerX = -240;

  DefenseScene* gameScene = nullptr;
  engine::Handle<engine::skeleton::SkeletonAnimation> houseSkeleton;
  engine::Handle<ui_kit::HealthBar> healthBar;
  engine::Handle<Tower> tower;
  double MaxHealth = 50, curHealth = 50;
  bool dead = false;
  engine::Vec2 housePos{0, 0};
  float posY = kTowerGround;
  double def = 0;
  float headendYpos = 0, collidersize = 0;
  int houseSort = 1;

  static void describe(engine::ComponentClass<House> c);

  void setHouse();
  void refreshHouse();
  void refreshTower();
  void setMaxHP();
  void setHp(double hp);
  void addHp(double delta);
  void OnAttacked(double damage, double pierce);
  void InitHouse();
  void updateTimeBuf();

  // As the enemies see it.
  engine::Object& body() override { return object(); }
  bool fallen() const override { return dead; }
  double contactRadius() const override { return collidersize; }
  double headHeight() const override { return headendYpos; }
  void takeHit(const Hit& hit) override { OnAttacked(hit.damage, hit.pierce); }

 private:
  void buildStats();
  void buildModel();
  void standTower(const std::string& key);
  void showBarText(double hp);
  void SetAnimation(const std::string& name, bool loop);
  void AniCompleteEvent(const engine::skeleton::TrackEntry& entry);
  void VibrateTransform();
  void OnContactEnter(engine::Object* other);
};

}  // namespace quelbrine
