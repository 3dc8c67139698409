#include "app/showcase/tap_counter.h"

#include "engine/scene/object.h"

namespace app {
namespace {

// A pressed button darkens a little, as a finger would shade it.
constexpr float kPressedShade = 0.8f;

}  // namespace

void TapCounter::onClick() {
  ++count_;
  if (auto* shown = label.get())
    shown->setText(count_ == 1 ? "Tapped once" : "Tapped " + std::to_string(count_) + " times");
}

void TapCounter::onPress(bool down) {
  if (auto* face = object().get<engine::widgets::Widget>()) face->setAlpha(down ? kPressedShade : 1.0f);
}

ENGINE_COMPONENT(TapCounter);

}  // namespace app
