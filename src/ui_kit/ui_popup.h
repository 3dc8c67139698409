#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/skeleton/skeleton_animation.h"
#include "ui_kit/kit_button.h"

namespace quelbrine::ui_kit {

using OnYesClick = std::function<void(engine::Object&)>;
using OnCloseClick = std::function<void(engine::Object&)>;
using checkBeforeClose = std::function<bool()>;  // true keeps the popup open

// The base of every dialog and screen: it wires the yes, no and close buttons, runs the opener's callbacks, lets
// the opener veto a close, hides the popup (and destroys it when asked), and can freeze the game while it is open.
class UIPopup : public engine::Component {
 public:
  static constexpr double kFreezeDelay = 0.2;
  static constexpr double kDestroyDelay = 0.4;

  engine::Handle<KitButton> yesButton;
  engine::Handle<KitButton> noButton;
  engine::Handle<KitButton> closeButton;
  OnYesClick OnYesCallback;
  OnYesClick OnNoCallback;
  OnCloseClick OnCloseCallback;
  checkBeforeClose checkBeforeCloseCallback;
  bool objectdestoy = false;
  bool restoretimer = true;
  std::vector<engine::Handle<engine::skeleton::SkeletonAnimation>> allSkeletons;
  float oldSkeletontimescale = 1;

  static void describe(engine::ComponentClass<UIPopup> c);

  void onYesClicked(engine::Object* clicked);
  void onNoClicked(engine::Object* clicked);
  void onCloseClicked(engine::Object* clicked);

  // Asks for the game to be frozen 0.2 s from now while this popup is open; the skeletons get `skeletonSpeed`
  // back when it ends.
  void timePause(float skeletonSpeed);
  void timeReStart();

 protected:
  void onWake() override;
  void onDisable() override;

 private:
  void close();
  void freezeNow();

  bool freezePending_ = false;
  int freezeTicket_ = 0;  // a freeze timer completes only while its ticket is the latest
};

// The Back key's rule: the active popup on or under the main camera's object whose panel lies deepest in front
// (above −100; the first found on ties). Closes it through its close handler; false when there is none.
UIPopup* topmostPopup(engine::World& world);
bool closeTopmostPopup(engine::World& world);

}  // namespace quelbrine::ui_kit
