#pragma once

#include "engine/scene/component_class.h"

namespace quelbrine {

// The ring that spreads and fades where the screen was touched, each time its object is switched on.
class TouchRipple final : public engine::Component {
 public:
  static constexpr double kSeconds = 0.45;
  static constexpr double kStartScale = 0.3, kEndScale = 1.3;
  static constexpr float kStartAlpha = 0.85f;

 protected:
  void onEnable() override;
};

}  // namespace quelbrine
