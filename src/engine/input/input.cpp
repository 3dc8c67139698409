/*
 * Turns queued events into the state the game reads for one frame. beginFrame() takes over the
 * queue, clears what lasts a single frame and replays the events in order, while held keys and
 * down pointers carry over from the frame before.
 */
#include "engine/input/input.h"

namespace engine {
namespace {

// One bit per key: Key::Right has the value 2, so its mask is 4.
unsigned bit(Key key) { return 1u << static_cast<unsigned>(key); }

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

}  // namespace

bool Input::pressed(Key key) const { return (pressed_ & bit(key)) != 0; }
bool Input::held(Key key) const { return (held_ & bit(key)) != 0; }

std::optional<Vec2> Input::pointer(int id) const {
  const auto found = down_.find(id);
  if (found == down_.end()) return std::nullopt;
  return found->second;
}

std::optional<Vec2> Input::primaryPointer() const {
  if (order_.empty()) return std::nullopt;
  // down_ and order_ gain and lose pointers together, so at() finds the entry.
  return down_.at(order_.front());
}

void Input::beginFrame() {
  frame_ = std::move(queued_);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  queued_.clear();
  pressed_ = 0;
  primaryWentDownAt_.reset();
  for (const InputEvent& event : frame_)
    std::visit(Overloaded{
                   [this](const PointerDown& down) {
                     if (down_.empty()) primaryWentDownAt_ = down.pixel;
                     // A second down for the same pointer moves it but keeps its turn in the
                     // order.
                     if (!down_.contains(down.pointer)) order_.push_back(down.pointer);
                     down_[down.pointer] = down.pixel;
                   },
                   [this](const PointerMove& move) {
                     // Moves of a pointer that is not down, such as a hovering mouse, change no
                     // state here.
                     if (auto found = down_.find(move.pointer); found != down_.end()) found->second = move.pixel;
                   },
                   [this](const PointerUp& up) {
                     down_.erase(up.pointer);
                     std::erase(order_, up.pointer);
                   },
                   [this](const KeyDown& key) {
                     held_ |= bit(key.key);
                     // Not cleared by KeyUp, so a key tapped within one frame still reads as
                     // pressed, though no longer held.
                     pressed_ |= bit(key.key);
                   },
                   [this](const KeyUp& key) { held_ &= ~bit(key.key); },
                   [](const auto&) {},
               },
               event);
}

}  // namespace engine
