#include "engine/widgets/drag_drop.h"

#include "widget_fixture.h"

namespace engine::widgets {
namespace {

// The owner of the slots: it keeps a tower dropped on a free slot and refuses the one marked taken.
class TowerSlots : public Component {
 public:
  std::vector<std::string> drops;
  static void describe(ComponentClass<TowerSlots> c) { c.message("OnDrop", &TowerSlots::dropped); }
  void dropped(Object* slot) {
    Object* tower = slot->get<DropSurface>()->dropped();
    drops.push_back(tower->name() + " on " + slot->name());
    if (slot->name() != "taken") tower->get<DragItem>()->keep();
  }
};
ENGINE_COMPONENT(TowerSlots);

// An item that writes the notifications it hears.
class TowerItem : public DragItem {
 public:
  std::vector<std::string> heard;

 protected:
  void onDragStart() override { heard.push_back("start at " + std::to_string(int(object().position().x))); }
  void onRelease(Object* surface) override {
    heard.push_back("release over " + (surface ? surface->name() : "nothing") + " at " +
                    std::to_string(int(object().position().x)));
  }
};
ENGINE_COMPONENT(TowerItem);

TEST_F(Widgets, ADraggedItemFollowsThePointerAndStaysOrGoesBackAsItsOwnerDecides) {
  Object& ui = panel("ui", 0);
  Object& owner = world.scene().createRoot("owner");
  TowerSlots& slots = owner.add<TowerSlots>();
  for (auto [name, x] : {std::pair{"free", 300.0}, std::pair{"taken", -300.0}}) {
    Object& slot = button(ui, name, 0, {x, 0}, {150, 150});
    slot.add<DropSurface>().target = owner;
  }
  Object& tower = button(ui, "tower", 1, {0, -200}, {80, 80});
  TowerItem& item = tower.add<TowerItem>();
  world.frame(0.025);

  drag({0, -200}, {150, -100}, 3, false);
  EXPECT_EQ(tower.position(), Vec2(150, -100));  // under the finger, as it moved
  pointer(PointerMove{0, pixelOf({290, 10})});
  pointer(PointerUp{0, pixelOf({290, 10})});
  EXPECT_EQ(tower.position(), Vec2(290, 10));
  drag({290, 10}, {-310, 0});
  EXPECT_EQ(tower.position(), Vec2(290, 10));  // refused: back where it was taken from
  drag({290, 10}, {0, 300});
  EXPECT_EQ(tower.position(), Vec2(290, 10));  // over nothing
  EXPECT_THAT(slots.drops, ::testing::ElementsAre("tower on free", "tower on taken"));
  // Each after the item's own handling: it has moved with the first drag, and is home again at a refusal.
  EXPECT_THAT(item.heard,
              ::testing::ElementsAre("start at 50", "release over free at 290", "start at 140",
                                     "release over taken at 290", "start at 217", "release over nothing at 290"));
  // It can be taken again, and a tap on it is an ordinary click.
  log.clear();
  tap({290, 10});
  EXPECT_THAT(log, ::testing::ElementsAre("tower.down", "tower.up", "tower.click"));
}

}  // namespace
}  // namespace engine::widgets
