/*
 * Puts the popup kit's operations into effect on engine objects: templates become children of a
 * given parent, and texts, callbacks and fades are applied to the widgets found on them. A popup
 * that lacks the expected part is left as it is. fillKitServices works the other way round and
 * lets the UI kit reach the core object for sound, number text and translation.
 */
#include "core/kit_popups.h"

#include "core/game_manager.h"
#include "core/tolvic_utils.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "ui_kit/kit_services.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {
namespace {

// The toast's fade, found again by a later toast that cancels it.
constexpr std::string_view kToastFadeId = "toastFade";
constexpr std::string_view kTitleLabel = "Child/top_txt";
constexpr std::string_view kRibbon = "Child/ribbon";

}  // namespace

// Null without a main camera, in which case GameManager's alerts, dialogs and toasts show nothing.
engine::Object* KitPopups::mainCamera() {
  engine::view::Camera* camera = engine::view::Camera::main(world_);
  return camera ? &camera->object() : nullptr;
}

engine::Object* KitPopups::instantiate(std::string_view templatePath, engine::Object& parent) {
  engine::Object& made = parent.adopt(prefabs_.instantiate(templatePath));
  made.setScale(1.0);
  return &made;
}

void KitPopups::setText(engine::Object& popup, std::string_view path, std::string_view text) {
  engine::Object* holder = popup.find(path);
  if (auto* label = holder ? holder->get<engine::widgets::Label>() : nullptr) label->setText(std::string(text));
  // A dialog without a title shows no empty ribbon.
  if (path == kTitleLabel)
    if (engine::Object* ribbon = popup.find(kRibbon)) ribbon->setActive(!text.empty());
}

// Replaces the callback set before. The caller must pass a func that can be called, since it is
// not tested here; GameManager checks it first.
void KitPopups::setYes(engine::Object& popup, Func func) {
  if (auto* base = popup.get<ui_kit::UIPopup>()) base->OnYesCallback = [func](engine::Object&) { func(); };
}

void KitPopups::setClose(engine::Object& popup, Func func) {
  if (auto* base = popup.get<ui_kit::UIPopup>()) base->OnCloseCallback = [func](engine::Object&) { func(); };
}

void KitPopups::fadeToast(engine::Object& toast, double fadeDelay, double fadeSeconds) {
  auto* panel = toast.getInChildren<engine::widgets::Panel>(true);
  if (!panel) return;
  // The id is shared across the world, so an earlier toast's fade ends here and cannot go on
  // lowering the alpha that is reset below.
  engine::tween::killId(world_, kToastFadeId, false);
  panel->alpha = 1;
  // A handle, because the panel can be destroyed while the fade still runs. With GameManager's
  // values the fade ends at 1.5 + 1 = 2.5 seconds, just when the toast is due to be destroyed.
  engine::Handle<engine::widgets::Panel> faded = *panel;
  engine::tween::value(toast, 1, 0, fadeSeconds,
                       [faded](double alpha) {
                         if (faded) faded->alpha = static_cast<float>(alpha);
                       })
      .delay(fadeDelay)
      .id(std::string(kToastFadeId));
}

// Each service looks the core object up when it is called instead of keeping a pointer, because
// there may be none during shutdown. Sounds are then skipped, numbers take the non-Korean form and
// texts stay in Korean.
void fillKitServices(engine::World& world) {
  ui_kit::KitServices& kit = ui_kit::kitServicesOf(world);
  kit.buttonSound = [] {
    if (GameManager* core = GameManager::Instance()) core->Btn_sound();
  };
  kit.effectSound = [](const std::string& clip) {
    if (GameManager* core = GameManager::Instance()) core->Effect_sound(clip);
  };
  kit.numberText = [](std::int64_t value) {
    const GameManager* core = GameManager::Instance();
    return TolvicUtils::numToHan(value, core && core->Launguage == platform::Language::Korean);
  };
  kit.translate = [](std::string_view korean) {
    const GameManager* core = GameManager::Instance();
    return core ? core->getString(korean) : std::string(korean);
  };
}

}  // namespace quelbrine
