#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"

namespace quelbrine::ui_kit {

// A bar of two fills: the front one follows a new value quickly, the trailing one behind it catches up slowly.
class HealthBar : public engine::Component {
 public:
  engine::Handle<engine::widgets::Sprite> Fore;
  engine::Handle<engine::widgets::Sprite> Middle;
  engine::Handle<engine::widgets::Label> hpText;
  float foreTime = 0.3f;
  float middleTime = 1.2f;

  static void describe(engine::ComponentClass<HealthBar> c);

  // The front bar's fill as it stands now; writing starts the two tweens to the value, on the tween clock. The
  // tweens of an earlier value run on beside them.
  double fillAmount() const;
  void setFillAmount(double value);
  void setText(std::string text);
  void Init();
};

}  // namespace quelbrine::ui_kit
