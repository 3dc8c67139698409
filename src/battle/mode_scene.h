#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "battle/scene_battlefield.h"
#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "ui_kit/cooling_btn.h"
#include "ui_kit/toggle_btn.h"
#include "ui_kit/touch_areas.h"

namespace quelbrine {

// The frame every mode scene controller shares: the lane's width, the game speed and the hero tick, the day banner,
// the auto toggle, the Back key and the touch ripple, the pause dialog, the screens it opens, the scene shake and the
// fading scene change. It is its scene's battlefield too, with the layers every battle scene shares. A mode derives
// its controller from it and gives its differences, the battlefield's speed among them (`playSpeed`).
class ModeScene : public engine::Component, public SceneBattlefield {
 public:
  static constexpr float kPlaySpeed = 1.2F;
  static constexpr float kWideLane = 1480, kNarrowLane = 1280;
  static constexpr double kHeroTick = 0.02;

  engine::Handle<engine::Object> DarkEffect;  // the day banner; its child "text" is the label
  engine::Handle<engine::Object> ripple;
  engine::Handle<engine::Object> HudT;     // parent of every screen opened here
  engine::Handle<engine::Object> DownBtn;  // the screen buttons, shown only while automatic battle is on
  engine::Handle<ui_kit::CoolingBtn> AttackBtn;
  engine::Handle<ui_kit::CoolingBtn> skillBtn;  // its parent is the hero button group
  engine::Handle<ui_kit::TouchPanel> left, right;
  engine::Handle<ui_kit::ToggleBtn> autoToggleBtn;

  float playSpeed = kPlaySpeed;
  float mapSizeX = kWideLane;
  int autoOn = 0;
  engine::Vec2 skillPos{0, 0};

  static void describe(engine::ComponentClass<ModeScene> c);

  // Frame elements, for the mode's own steps.
  void fitLane();  // 1280 on a screen narrower than 16:9
  void showDayBanner(const std::string& text, double delay);
  void refreshAutoBtns();
  void AutoClick(engine::Object* sender);
  void updateTimeBuf();  // re-arms the hero tick
  void pauseClick(engine::Object* sender = nullptr);
  engine::Object* openScreen(std::string_view templatePath, std::string_view name);
  void VibrateScene(float strengthrate) { vibrateScene(strengthrate); }
  void changeScene(std::string_view name);
  // Pressed or held: a hold pad, or the arrow key of the same side.
  bool leftHeld() const;
  bool rightHeld() const;

  // The game went to the background: the modes that ask for it stand behind their pause dialog until the player
  // answers it.
  void OnApplicationPause();
  // The rank line: "순위 {0}등" with 1000 until the board answers with the player's own entry, then with its
  // position; `known` hears that rank while this scene still exists.
  void showBoardRank(engine::Handle<engine::widgets::Label> label, std::string_view statistic,
                     std::function<void(std::int32_t rank)> known = {});

  // The mode's hero tick and what its pause dialog asks and freezes.
  virtual void playerUpdate() = 0;
  virtual std::string pauseText() const = 0;
  virtual float heroSkeletonSpeed() const = 0;
  virtual bool pausesInBackground() const { return false; }
  void OnTouch(engine::Object*) { playerUpdate(); }

 protected:
  void onFrame() override;
};

// The core's translation of a Korean text; a world without the core (a test's) shows the text as it is.
std::string translated(std::string_view korean);

}  // namespace quelbrine
