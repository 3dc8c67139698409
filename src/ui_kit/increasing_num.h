#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/widgets/label.h"

namespace quelbrine::ui_kit {

// A label that counts from the number it shows to a new one, a growing share of the gap a frame.
class IncreasingNum : public engine::Component {
 public:
  static constexpr float kRateStep = 0.02f;

  bool comma = true;  // big-number text; off: plain digits
  engine::Handle<engine::widgets::Label> label;
  std::int64_t ToNum = 0;
  std::int64_t DisplayNum = 0;
  std::int64_t CurrentNum = 0;
  float rate = kRateStep;

  static void describe(engine::ComponentClass<IncreasingNum> c);

  void SetInitNum(std::int64_t value);
  void SetNum(std::int64_t value);

 protected:
  void onWake() override { label = get<engine::widgets::Label>(); }
  void onFrame() override;

 private:
  void show(std::int64_t value);
};

}  // namespace quelbrine::ui_kit
