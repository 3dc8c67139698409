#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace quelbrine {

// What the hero, gear, treasure and summon screens ask of the scene that opened them: the hub of "Game" or the
// defense scene. The screens change the core's records; the host shows the purse, rebuilds its fighting hero
// and offers the shop.
class ScreenHost {
 public:
  virtual ~ScreenHost() = default;

  // The hub shows only the hero, gear and treasure summons; the defense scene also houses and towers.
  virtual bool isHub() const = 0;
  // The component that lives as long as the host, which late backend answers check before they reach it.
  virtual engine::Component& hostComponent() = 0;

  // The host's counters follow the core's gold and rubies; `shownRubies` is what the ruby counter counts to
  // while a screen holds ruby spending back.
  virtual void showGold() = 0;
  virtual void showRubyBalance() = 0;
  virtual void showRubies(std::int64_t shownRubies) = 0;
  // The question "not enough rubies: buy some?", whose yes opens the shop.
  virtual void askToBuyRubies() = 0;
  virtual void openShop() = 0;

  // The fighting hero takes the current hero, its gear and treasures from the core's records again.
  virtual void rebuildHero() = 0;
  // The fighting hero puts on the skins of the gear worn now.
  virtual void redressHero() = 0;
  // After the combat power was posted: the rank label; after a summon: the quest marker.
  virtual void rankChanged() = 0;
  virtual void questsChanged() = 0;

  // While a screen shows its own purse, the host's gold and ruby pills hide under it: on a screen wider than the
  // frames the purse keeps clear of the close button and would otherwise stand beside the dimmed pills.
  void coverCounters(bool covered);

 protected:
  virtual std::vector<engine::Object*> ownCounters() = 0;

 private:
  int coveringScreens_ = 0;
};

// The pill a host's counter sits on, none for none.
engine::Object* pillOf(const engine::Component* counter);

}  // namespace quelbrine
