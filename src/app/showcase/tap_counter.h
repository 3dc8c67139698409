#pragma once

#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "engine/widgets/pointer_events.h"

namespace app {

// The showcase's button: it counts the clicks it hears and shows the count on its label; Back starts it afresh.
class TapCounter final : public engine::Component, public engine::widgets::PointerHandler {
 public:
  engine::Handle<engine::widgets::Label> label;

  static void describe(engine::ComponentClass<TapCounter> c) { c.field("label", &TapCounter::label); }

  int count() const { return count_; }
  void onClick() override;
  void onPress(bool down) override;

 protected:
  void onFrame() override;

 private:
  void show();

  int count_ = 0;
};

}  // namespace app
