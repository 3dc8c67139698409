/*
 * Clicks and the Back key both change count_ and then call show(), which writes the label from it;
 * pressing only alters the widget's alpha.
 */
#include "app/showcase/tap_counter.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace app {
namespace {

// A pressed button darkens a little, as a finger would shade it.
constexpr float kPressedShade = 0.8f;

}  // namespace

void TapCounter::onClick() {
  ++count_;
  show();
}

void TapCounter::onPress(bool down) {
  if (auto* face = object().get<engine::widgets::Widget>()) face->setAlpha(down ? kPressedShade : 1.0f);
}

void TapCounter::onFrame() {
  if (!world().input().pressed(engine::Key::Back)) return;
  count_ = 0;
  show();
}

void TapCounter::show() {
  auto* shown = label.get();
  // Without a label the count still runs; only the text is skipped.
  if (!shown) return;
  if (count_ == 0)
    shown->setText("Tap me");
  else
    shown->setText(count_ == 1 ? "Tapped once" : "Tapped " + std::to_string(count_) + " times");
}

ENGINE_COMPONENT(TapCounter);

}  // namespace app
