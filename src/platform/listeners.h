#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Ends a listener's registration when it goes out of scope, so that no callback outlives what it captured.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      cancel();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { cancel(); }

  void cancel() {
    if (cancel_) std::exchange(cancel_, nullptr)();
  }

 private:
  std::function<void()> cancel_;
};

// The handlers of one event, called in the order they subscribed. A subscription may end before or after its
// Listeners, and a handler may end any subscription, its own included, while it runs.
template <typename... Args>
class Listeners {
 public:
  [[nodiscard]] Subscription subscribe(std::function<void(Args...)> handler) {
    const long id = state_->next++;
    state_->handlers.emplace(id, std::move(handler));
    return Subscription([weak = std::weak_ptr<State>(state_), id] {
      if (const auto state = weak.lock()) state->handlers.erase(id);
    });
  }

  void notify(const Args&... args) const {
    const std::shared_ptr<State> state = state_;
    std::vector<long> ids;
    for (const auto& entry : state->handlers) ids.push_back(entry.first);
    for (const long id : ids) {
      const auto found = state->handlers.find(id);
      if (found == state->handlers.end()) continue;
      const auto handler = found->second;
      handler(args...);
    }
  }

 private:
  struct State {
    std::map<long, std::function<void(Args...)>> handlers;
    long next = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
