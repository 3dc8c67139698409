// Taps through the title, the consent, the nickname and the intro, as far as they appear, to the hub.
#include <array>
#include <string_view>

#include "driver/driver.h"
#include "driver/object_path.h"
#include "engine/scene/world.h"

namespace driver {
namespace {

constexpr std::string_view kHubScene = "Game";
constexpr double kLongestEntry = 300;

// The objects that lead on, as the title and intro scenes name them, nearest the viewer first: a popup lies over
// the title's start button.
constexpr std::string_view kAgreeButton = "privacyPopUp/agree";
constexpr std::string_view kNicknameInput = "InputDialog/input";
constexpr std::string_view kNicknameConfirm = "InputDialog/confirm";
constexpr std::string_view kStartButton = "start";
constexpr std::string_view kSkipButton = "skip";

bool shown(engine::World& world, std::string_view path) { return findPath(world, path) != nullptr; }

}  // namespace

void Driver::enter(const std::string& nickname) {
  start();
  engine::World& world = game_->world();
  if (!world.scenes().has(kHubScene))
    throw CommandFailure("this build has no hub scene \"" + std::string(kHubScene) + "\" to enter yet");
  bool typed = false;
  for (double waited = 0; waited < kLongestEntry; waited += kFrameSeconds) {
    if (world.scenes().currentName() == kHubScene && !world.scenes().changing()) return;
    if (shown(world, kAgreeButton)) {
      tap(std::string(kAgreeButton), 0);
    } else if (shown(world, kNicknameInput) && !typed) {
      tap(std::string(kNicknameInput), 0);
      type(nickname);
      typed = true;
    } else if (shown(world, kNicknameConfirm)) {
      tap(std::string(kNicknameConfirm), 0);
      typed = false;  // a refused name leaves the dialog open for another try
    } else if (shown(world, kStartButton)) {
      tap(std::string(kStartButton), 0);
    } else if (shown(world, kSkipButton)) {
      tap(std::string(kSkipButton), 0);
    } else {
      stepFrame();
    }
  }
  throw CommandFailure("the hub did not appear within " + std::to_string(static_cast<int>(kLongestEntry)) + " s");
}

}  // namespace driver
