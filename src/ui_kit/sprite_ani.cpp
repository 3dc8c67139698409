/*
 * Steps a sprite through a list of names by adding up scaled frame time until it exceeds
 * framerate. onFrame picks the next index, turning or wrapping at the ends, and show() puts that
 * name on the sprite. A run without loop finishes in end(), which reports to the callback and then
 * destroys or hides the object. Disabling rewinds to the first frame.
 */
#include "ui_kit/sprite_ani.h"

#include <sstream>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace quelbrine::ui_kit {

void SpriteAni::describe(engine::ComponentClass<SpriteAni> c) {
  c.field("loop", &SpriteAni::loop).field("destoryAfterAni", &SpriteAni::destoryAfterAni);
  c.field("InVisibleAfterAni", &SpriteAni::InVisibleAfterAni).field("IsPingPong", &SpriteAni::IsPingPong);
  c.field("m_isPingPongReverse", &SpriteAni::m_isPingPongReverse).field("framerate", &SpriteAni::framerate);
  c.field("frames", &SpriteAni::setFramesText).field("mIndex", &SpriteAni::mIndex);
  c.field("startAni", &SpriteAni::startAni);
}

// Written in a template as sprite names separated by spaces.
void SpriteAni::setFramesText(std::string names) {
  frames.clear();
  std::istringstream words(names);
  for (std::string name; words >> name;) frames.push_back(name);
}

void SpriteAni::onFrame() {
  if (updatedone || !startAni || frames.size() < 2 || !(framerate > 0)) return;
  const engine::Clocks& clocks = world().clocks();
  mDelta += static_cast<float>(world().frameSeconds() * clocks.timeScale());
  if (!(mDelta > framerate)) return;
  // An update therefore advances by one frame at most, however long it took.
  mDelta = 0;  // the excess is dropped
  const int last = static_cast<int>(frames.size()) - 1;
  int next = IsPingPong && m_isPingPongReverse ? mIndex - 1 : mIndex + 1;
  if (next < 0 || next > last) {
    if (loop && IsPingPong) {
      // The end frames are shown once a pass.
      m_isPingPongReverse = !m_isPingPongReverse;
      // With four frames the order is 0 1 2 3 2 1 0 1: at 3 the next index would be 4, so the
      // direction flips and 2 is shown.
      next = next < 0 ? 1 : last - 1;
    } else if (loop) {
      next = 0;
    } else {
      // Without loop, IsPingPong brings no way back: the run finishes at the first end it reaches.
      return end();
    }
  }
  mIndex = next;
  show();
}

void SpriteAni::end() {
  updatedone = true;
  // The callback runs before the object is destroyed or hidden, so it still receives it in its
  // last state.
  if (OnAniFinishedCallback) OnAniFinishedCallback(object());
  if (destoryAfterAni) {
    object().destroy();
  } else if (InVisibleAfterAni) {
    // Cleared again because onFrame would otherwise refuse to play after the next activation.
    updatedone = false;
    object().setActive(false);
    mIndex = 0;
  }
}

void SpriteAni::onDisable() {
  mIndex = 0;
  if (!frames.empty()) show();
}

void SpriteAni::show() {
  // The index is not checked here: onFrame passes one within the list, and onDisable passes 0
  // after testing for an empty list.
  if (mUiSprite) mUiSprite->setSpriteName(frames[static_cast<std::size_t>(mIndex)]);
}

ENGINE_COMPONENT(SpriteAni);

}  // namespace quelbrine::ui_kit
