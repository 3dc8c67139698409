#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Object;
}

namespace quelbrine {

// The callback of the core's alerts and dialogs.
using Func = std::function<void()>;

// What the core needs of the UI kit to show its alert, dialog and toast: the kit makes them from the templates
// "Prefabs/AlertDialog", "Prefabs/Dialog" and "Prefabs/toast" and owns their look; the core decides when one is
// made or reused, what it says and what its buttons do.
class PopupKit {
 public:
  virtual ~PopupKit() = default;

  // The current scene's main camera, under which popups stand; none while the scene has no camera.
  virtual engine::Object* mainCamera() = 0;
  // A new object from the template, already under `parent` with local scale 1 (its position is the template's).
  virtual engine::Object* instantiate(std::string_view templatePath, engine::Object& parent) = 0;
  // The label at `path` below the popup shows `text`.
  virtual void setText(engine::Object& popup, std::string_view path, std::string_view text) = 0;
  // The popup base's callbacks: yes confirms, close dismisses.
  virtual void setYes(engine::Object& popup, Func func) = 0;
  virtual void setClose(engine::Object& popup, Func func) = 0;
  // The toast's panel at full opacity, then faded to 0 over `fadeSeconds` after `fadeDelay`; a fade still running
  // from an earlier call is cancelled first.
  virtual void fadeToast(engine::Object& toast, double fadeDelay, double fadeSeconds) = 0;
};

}  // namespace quelbrine
