/*
 * Keeps the Korean source apart from what the label shows, so that each change of language
 * translates the source and not an earlier translation.
 */
#include "core/title/local_text.h"

#include "core/game_manager.h"
#include "core/title/nickname.h"
#include "engine/scene/object.h"

namespace quelbrine {

ENGINE_COMPONENT(LocalText);

void LocalText::describe(engine::ComponentClass<LocalText> c) {
  c.field("tanslateText", &LocalText::tanslateText).field("pre", &LocalText::pre).field("tail", &LocalText::tail);
}

// Must read the label before onEnable overwrites it with the translation.
void LocalText::onWake() {
  if (auto* own = object().get<engine::widgets::Label>()) label = *own;
  if (label) korean = label->text();
}

void LocalText::onEnable() {
  // The template's text is trimmed before the lookup, while changeText looks its text up exactly
  // as given.
  if (tanslateText) show(trimmedText(korean));
}

void LocalText::changeText(std::string text) {
  korean = std::move(text);
  if (!tanslateText) return;
  if (!label)
    if (auto* own = object().get<engine::widgets::Label>()) label = *own;
  show(korean);
}

void LocalText::show(std::string_view source) {
  if (!label) return;
  const GameManager* core = GameManager::Instance();
  label->setText(pre + (core ? core->getString(source) : std::string(source)) + tail);
}

}  // namespace quelbrine
