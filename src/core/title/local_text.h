#pragma once

#include <string>

#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"

namespace quelbrine {

// Shows a template label's Korean text in the chosen language, between `pre` and `tail`.
class LocalText final : public engine::Component {
 public:
  bool tanslateText = true;
  engine::Handle<engine::widgets::Label> label;
  std::string korean;
  std::string pre;
  std::string tail;

  static void describe(engine::ComponentClass<LocalText> c);

  void changeText(std::string text);
  void langChange() { changeText(korean); }

 protected:
  void onWake() override;
  void onEnable() override;

 private:
  void show(std::string_view source);
};

}  // namespace quelbrine
