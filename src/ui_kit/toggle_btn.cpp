/*
 * Keeps a state index and shows the picture that belongs to it. A click advances the index,
 * redraws, then tells the target and the callback unless the button is disabled; setChecked()
 * moves the index from code without telling anyone. The collider and sprite are looked up when
 * first needed, so the methods can be called before the button has started.
 */
#include "ui_kit/toggle_btn.h"

#include <sstream>

#include "engine/scene/object.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

namespace {
constexpr float kDisabledAlpha = 0.5f;
}

void ToggleBtn::describe(engine::ComponentClass<ToggleBtn> c) {
  c.field("target", &ToggleBtn::target).field("message", &ToggleBtn::message).field("Disabled", &ToggleBtn::Disabled);
  c.field("boxcollider", &ToggleBtn::boxcollider).field("ui2DSprite", &ToggleBtn::ui2DSprite);
  c.field("Images", &ToggleBtn::setImagesText).field("CheckChangedForClick", &ToggleBtn::CheckChangedForClick);
  c.field("soundOn", &ToggleBtn::soundOn).field("toggleIdx", &ToggleBtn::toggleIdx);
  c.field("toggleCount", &ToggleBtn::toggleCount);
}

// Written in a template as sprite names separated by spaces.
void ToggleBtn::setImagesText(std::string names) {
  Images.clear();
  std::istringstream words(names);
  for (std::string name; words >> name;) Images.push_back(name);
}

void ToggleBtn::onStart() {
  // A count from the template wins; 0 is replaced by the number of pictures.
  if (toggleCount == 0) toggleCount = static_cast<int>(Images.size());
  setImage();
}

void ToggleBtn::setImage() {
  if (!boxcollider) boxcollider = get<engine::physics::BoxCollider>();
  if (!ui2DSprite) ui2DSprite = get<engine::widgets::Sprite>();
  // An index without a picture leaves the present sprite in place, so setChecked() accepts such a
  // value without failing.
  if (ui2DSprite && toggleIdx >= 0 && static_cast<std::size_t>(toggleIdx) < Images.size())
    ui2DSprite->setSpriteName(Images[static_cast<std::size_t>(toggleIdx)]);
}

void ToggleBtn::setChecked(int index) {
  toggleIdx = index;
  setImage();
}

void ToggleBtn::setDisable(bool disable) {
  Disabled = disable;
  // This lookup also covers the children, whereas setImage() looks on the button's own object;
  // whichever finds a collider first settles it.
  if (!boxcollider) boxcollider = object().getInChildren<engine::physics::BoxCollider>(true);
  if (boxcollider) boxcollider->setEnabled(!Disabled);
  if (ui2DSprite) ui2DSprite->setAlpha(Disabled ? kDisabledAlpha : 1.0f);
}

void ToggleBtn::onClick() {
  // With three states the index runs 0, 1, 2, 0. It moves before the message goes out, so a
  // receiver that reads toggleIdx gets the new state.
  if (CheckChangedForClick) toggleIdx = toggleIdx + 1 >= toggleCount ? 0 : toggleIdx + 1;
  setImage();
  if (!Disabled) {
    sendKitMessage(target, message, object());
    if (OnToggleCallback) OnToggleCallback(object());
  }
  if (soundOn) playButtonSound(world());
}

ENGINE_COMPONENT(ToggleBtn);

}  // namespace quelbrine::ui_kit
