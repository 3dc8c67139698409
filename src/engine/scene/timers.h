#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"

namespace engine {

class Clocks;

// Delayed and repeating calls of components' messages on the engine clock. Each belongs to its component
// and is dropped when the component goes; they run at steps, in the order they fall due.
class Timers {
 public:
  explicit Timers(const Clocks& clocks) : clocks_(clocks) {}

  // A period below 0 means once; 0 repeats at every step.
  void schedule(Component& owner, std::string_view message, const MessageHandler& handler, double delay, double period);
  // An object's own timer: its destruction after a delay.
  void scheduleDestroy(Object& object, double delay);
  void cancel(const Component& owner, std::string_view message);
  void cancel(const Component& owner);
  bool pending(const Component& owner, std::string_view message) const;
  bool pending(const Component& owner) const;
  std::size_t size() const { return timers_.size(); }

  // Runs every call that has fallen due, repeats included as often as they fell due. Calls scheduled
  // while this runs wait for the next step.
  void run();
  // Forgets the calls of components that are gone.
  void dropGone();

 private:
  struct Timer {
    std::shared_ptr<const Lifetime> owner;
    const void* key;      // the owner, for lookups once it is gone
    std::string message;  // empty for an object's own timer
    std::function<void()> call;
    std::int64_t period;  // nanoseconds; below 0: once
  };
  void add(std::shared_ptr<const Lifetime> owner, const void* key, std::string_view message, std::function<void()> call,
           double delay, double period);
  using When = std::pair<std::int64_t, std::uint64_t>;  // due time, then the order of scheduling

  const Clocks& clocks_;
  std::map<When, Timer> timers_;
  std::uint64_t scheduled_ = 0;
};

}  // namespace engine
