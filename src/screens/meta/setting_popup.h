#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "platform/listeners.h"
#include "screens/meta/meta_host.h"
#include "ui_kit/toggle_btn.h"

namespace quelbrine {

// The settings: language, music and effects, the platform sign-in, a paid name change, the account reset, a
// review, outward links and the story intro; and coupons, from the title data once per account or from the
// backend's redemption under a limit per device.
class SettingPopup : public MetaScreen {
 public:
  engine::Handle<engine::Object> cuponDialog;
  engine::Handle<engine::Object> starDialog;
  engine::Handle<engine::Object> InputDialog;
  engine::Handle<engine::Object> languagePopup;
  engine::Handle<engine::Object> cafe;
  engine::Handle<engine::Object> talk;
  engine::Handle<engine::Object> donate;
  engine::Handle<engine::Object> signInBtn;
  std::vector<engine::Handle<ui_kit::ToggleBtn>> toggles;
  engine::Handle<ui_kit::ToggleBtn> music;
  engine::Handle<ui_kit::ToggleBtn> effect;
  engine::Handle<engine::widgets::Label> userIDText;
  engine::Handle<engine::widgets::Label> userNameText;
  engine::Handle<engine::widgets::Label> languageText;
  engine::Handle<engine::Object> languageGrid;

  static const std::map<std::string, std::string> supportlaunguage;

  static void describe(engine::ComponentClass<SettingPopup> c);

  void BtnClick(engine::Object* button);
  void settingclick(engine::Object* button);
  void soundClick(engine::Object* toggle);
  void launguageSelect(engine::Object* toggle);
  void signInBtnClick(engine::Object* button);
  void ChangeName(engine::Object* button);
  void ChangeNameOK(engine::Object* button);
  void reviewDone(engine::Object* button);
  void talkClick(engine::Object* button);
  void DonateBtn(engine::Object* button);
  void CouponClick(engine::Object* button);
  void CouponConsumed(const std::string& pid);

 protected:
  void onStart() override;

 private:
  void showName();
  void showSignIn(bool signedIn);
  void openReview();
  void lightStars(engine::Object& star);
  void redeem(const std::string& code);
  void couponDone();
};

}  // namespace quelbrine
