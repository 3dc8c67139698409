#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/widgets/sprite.h"

namespace quelbrine::ui_kit {

using OnAniFinished = std::function<void(engine::Object&)>;

// A frame-by-frame animation of the sprite widget on its object, on the engine's scaled time.
class SpriteAni : public engine::Component {
 public:
  bool loop = false;
  bool destoryAfterAni = true;
  bool InVisibleAfterAni = false;  // hide instead, ready to play again
  bool IsPingPong = false;
  bool m_isPingPongReverse = false;
  float framerate = 0.1f;  // seconds a frame
  std::vector<std::string> frames;
  OnAniFinished OnAniFinishedCallback;
  engine::Handle<engine::widgets::Sprite> mUiSprite;
  int mIndex = 0;
  float mDelta = 0;
  bool updatedone = false;
  bool startAni = true;

  static void describe(engine::ComponentClass<SpriteAni> c);

 protected:
  void onEnable() override { mUiSprite = get<engine::widgets::Sprite>(); }
  void onStart() override { mUiSprite = get<engine::widgets::Sprite>(); }
  void onFrame() override;
  void onDisable() override;

 private:
  void setFramesText(std::string names);
  void show();
  void end();
};

}  // namespace quelbrine::ui_kit
