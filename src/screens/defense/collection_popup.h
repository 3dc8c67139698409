#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "screens/defense/collection_host.h"
#include "ui_kit/toggle_btn.h"

namespace quelbrine {

// The house and tower screens, written once: the grades 1 to 30 with their level, copies, stat and cost, where the
// player chooses the one in use, merges five copies into one of the next grade and raises the level for gold.
// Changes take effect in the records at once; closing saves them and rebuilds the scene's house or tower.
class CollectionPopup : public engine::Component {
 public:
  static constexpr std::int32_t MaxLevel = 200;

  CollectionHost* defenseScene = nullptr;
  std::string item = "Prefabs/collectionRow";  // the row template, made once per listed grade
  engine::Handle<engine::Object> grid;
  engine::Handle<ui_kit::ToggleBtn> IncreaseCheckBox;
  CollectionKind kind = CollectionKind::House;

  static void describe(engine::ComponentClass<CollectionPopup> c);

  void showlist();
  void IncreseClick(engine::Object* sender);
  void mergeClick(engine::Object* button);
  void upClick(engine::Object* button);
  void gearSelect(engine::Object* button);

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  engine::Object& addObject(const std::string& key);
  void refreshGear(const std::string& key);
  engine::Object* row(const std::string& key) const;
  std::string& chosen() const;
};

class HousePopup : public CollectionPopup {
 public:
  HousePopup() { kind = CollectionKind::House; }
};

class TowerPopup : public CollectionPopup {
 public:
  TowerPopup() { kind = CollectionKind::Tower; }
};

}  // namespace quelbrine
