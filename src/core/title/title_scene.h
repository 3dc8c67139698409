#pragma once

#include <string>

#include "backend/client.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/text_input.h"

namespace quelbrine {

class GameManager;

// The title: the logo and the version while the core logs in, the check against the newest published version,
// then on start the privacy consent and, for an account without a name, the nickname; then the intro the first
// time, else the hub.
class TitleScene final : public engine::Component {
 public:
  static constexpr std::string_view kConnectingText = "서버에 접속중입니다!.";
  static constexpr std::string_view kNicknameTip =
      "섬에서 사용할 이름을 적어주세요. 본인의 이름일수록 몰입도가 높아집니다!";
  static constexpr std::string_view kNicknameHint = "이름을 입력해주세요!";
  static constexpr std::string_view kTooShortText = "2자 이상 입력해주세요!";
  static constexpr std::string_view kTooLongText = "이름은 15자까지 허용이 됩니다.";
  static constexpr std::string_view kForbiddenWordText = "허용되지 않는 단어를 포함하고 있습니다.";
  static constexpr std::string_view kNameTakenText = "이미 사용된 이름입니다. 다른 이름을 입력하여 주세요!.";
  static constexpr std::string_view kNameRefusedText = "허용되지 않는 이름입니다.. 다른 이름을 입력하여 주세요!.";
  static constexpr std::string_view kQuitText = "게임을 종료 하시겠습니까?";

  engine::Handle<engine::Object> InputDialog;
  engine::Handle<engine::Object> privacyPopUp;
  engine::Handle<engine::Object> Connecting;
  engine::Handle<engine::Object> ripple;
  engine::Handle<engine::skeleton::SkeletonAnimation> titleSkeleton;
  float server_version = 0;
  engine::Handle<engine::widgets::Label> Version;

  static void describe(engine::ComponentClass<TitleScene> c);

  void VersionCheck();
  void StartClick(engine::Object* button);
  void AgreeClick(engine::Object* button);
  void PrivacyDetailClick(engine::Object* button);
  void makeNick();
  void nameMakeClick();
  void GotoRoby();

 protected:
  void onStart() override;
  void onFrame() override;
  void onDisable() override;

 private:
  void onVersion(const backend::Outcome<std::map<std::string, std::string>>& answer);
  void onNameSet(const std::string& sent, const backend::Outcome<std::string>& answer);
  void showPrivacy();
  void toast(std::string_view korean) const;
  engine::widgets::TextInput* nicknameInput() const;

  backend::AnswerOwner answers_;
};

}  // namespace quelbrine
