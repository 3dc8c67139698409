#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for. Engine-time waits and conditions are checked at every fixed step,
// real-time waits and the next frame at every frame.
struct RoutineWait {
  enum class Kind : std::uint8_t { None, EngineSeconds, RealSeconds, Until, NextFrame };
  Kind kind = Kind::None;
  double seconds = 0;           // how long, for the two kinds of seconds
  std::function<bool()> until;  // for Until
};

// A waiting routine: a coroutine started on a component with Component::startRoutine, e.g.
//
//   engine::Routine Button::repeatWhileHeld() {
//     co_await engine::waitSeconds(0.5);
//     while (held) { sendEvent(); co_await engine::waitSeconds(0.1); }
//   }
//
// It runs at once up to its first wait, and ends when its object is deactivated or destroyed (its frame,
// with its locals, is destroyed then). A member routine captures `this`, which is safe for that reason;
// do not capture other things that may go earlier than the object. A lambda routine takes what it uses as
// parameters, never as captures: the lambda itself is gone once it has returned its routine.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Frame = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  explicit operator bool() const { return static_cast<bool>(frame_); }
  bool done() const { return !frame_ || frame_.done(); }
  const RoutineWait& wait() const { return frame_.promise().wait; }

  // Runs the routine up to its next wait; rethrows what escaped from its body.
  void resume() {
    frame_.promise().wait = {};
    frame_.resume();
    if (auto error = std::exchange(frame_.promise().error, {})) std::rethrow_exception(error);
  }

 private:
  explicit Routine(Frame frame) : frame_(frame) {}
  void reset() {
    if (frame_) std::exchange(frame_, {}).destroy();
  }

  Frame frame_;
};

namespace detail {
struct WaitFor {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Frame frame) { frame.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after that many seconds of the engine's (scaled) clock; it does not advance while the game is frozen.
inline detail::WaitFor waitSeconds(double seconds) { return {{RoutineWait::Kind::EngineSeconds, seconds, {}}}; }
// Resumes after that many seconds of real time.
inline detail::WaitFor waitRealSeconds(double seconds) { return {{RoutineWait::Kind::RealSeconds, seconds, {}}}; }
// Resumes at the first fixed step at which the condition holds.
inline detail::WaitFor waitUntil(std::function<bool()> condition) {
  return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}
// Resumes in the next frame.
inline detail::WaitFor nextFrame() { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }

}  // namespace engine
