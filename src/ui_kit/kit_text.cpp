/*
 * Passes the text already on a label through translated() once on wake; without a label, or with
 * an empty one, it does nothing.
 */
#include "ui_kit/kit_text.h"

#include "engine/widgets/label.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

void KitText::onWake() {
  auto* label = get<engine::widgets::Label>();
  if (label && !label->text().empty()) label->setText(translated(world(), label->text()));
}

ENGINE_COMPONENT(KitText);

}  // namespace quelbrine::ui_kit
