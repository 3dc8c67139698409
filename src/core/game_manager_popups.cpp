#include "core/game_manager.h"
#include "engine/scene/object.h"
#include "engine/tween/tweening.h"

namespace quelbrine {

namespace {

constexpr std::string_view kAlertName = "AlertDialog";
constexpr std::string_view kDialogName = "Dialog";
constexpr std::string_view kToastName = "toast";
constexpr std::string_view kTextLabel = "Child/text";
constexpr std::string_view kTitleLabel = "Child/top_txt";
constexpr double kToastLife = 2.5;
constexpr double kToastFadeDelay = 1.5;
constexpr double kToastFade = 1;

engine::Object* make(PopupKit& kit, engine::Object& camera, std::string_view templatePath, std::string_view name) {
  engine::Object* popup = kit.instantiate(templatePath, camera);
  if (popup) popup->setName(std::string(name));
  return popup;
}

// The open popup of that name under the camera. A closed one waits for its destruction and is not used again, so
// that an alert asked for in its last 0.4 s is shown.
engine::Object* openChild(engine::Object& camera, std::string_view name) {
  for (engine::Object& child : camera.children())
    if (child.name() == name && child.activeSelf()) return &child;
  return nullptr;
}

}  // namespace

void GameManager::AlertDialog(std::string_view text, Func func) {
  PopupKit* kit = services_.popups;
  engine::Object* camera = kit ? kit->mainCamera() : nullptr;
  if (!camera) return;
  engine::Object* alert = openChild(*camera, kAlertName);
  if (!alert) alert = make(*kit, *camera, "Prefabs/AlertDialog", kAlertName);
  if (!alert) return;
  kit->setText(*alert, kTextLabel, text);
  // Without a callback, an alert shown again keeps the callbacks of the one that opened it.
  if (func) {
    kit->setYes(*alert, func);
    kit->setClose(*alert, std::move(func));
  }
}

void GameManager::Dialog(std::string_view top_txt, std::string_view text, Func func) {
  PopupKit* kit = services_.popups;
  engine::Object* camera = kit ? kit->mainCamera() : nullptr;
  if (!camera) return;
  engine::Object* dialog = make(*kit, *camera, "Prefabs/Dialog", kDialogName);
  if (!dialog) return;
  kit->setText(*dialog, kTitleLabel, top_txt);
  kit->setText(*dialog, kTextLabel, text);
  if (func) kit->setYes(*dialog, std::move(func));
}

void GameManager::Toast(std::string_view text) {
  PopupKit* kit = services_.popups;
  engine::Object* camera = kit ? kit->mainCamera() : nullptr;
  if (!camera) return;
  engine::Object* toast = camera->child(kToastName);
  if (!toast) {
    toast = make(*kit, *camera, "Prefabs/toast", kToastName);
    if (!toast) return;
    toast->setPosition({0, 0});
  }
  kit->setText(*toast, kTextLabel, text);
  // A toast used again lives on from its latest text.
  engine::tween::kill(*toast);
  engine::tween::wait(*toast, kToastLife).onComplete([toast = toast->handle()] {
    if (toast) toast->destroy();
  });
  kit->fadeToast(*toast, kToastFadeDelay, kToastFade);
}

}  // namespace quelbrine
