#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quelbrine {

// Timers measured in battle seconds: engine seconds times the game speed. A timer started while the speed is 0
// (a kill by a projectile still in flight, a burn tick, the loss timer during the quiz) waits and ends once the
// game goes on, where a delay divided by a speed of 0 would never end. A change of speed changes the pace of the
// timers already running.
class BattleTimers {
 public:
  using Callback = std::function<void()>;

  // Runs `callback` once `seconds` battle seconds have passed; a timer of the same name is replaced.
  void after(std::string name, double seconds, Callback callback);
  // The same every `period` battle seconds, `steps` times (−1: without end), the first after `first`.
  void every(std::string name, double first, double period, int steps, Callback callback);
  void cancel(const std::string& name);
  bool running(const std::string& name) const;

  // Advances every timer by `engineSeconds` × `speed` and runs those that fell due, in order of time.
  void advance(double engineSeconds, double speed);

 private:
  struct Timer {
    std::string name;
    double left = 0, period = 0;
    int steps = 1;
    Callback callback;
  };
  std::vector<Timer> timers_;
};

}  // namespace quelbrine
