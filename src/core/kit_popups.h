#pragma once

#include "core/popup_kit.h"

namespace engine {
class Prefabs;
class World;
}  // namespace engine

namespace quelbrine {

// The core's alerts, dialogs and toasts, made by the UI kit from their templates.
class KitPopups final : public PopupKit {
 public:
  KitPopups(engine::World& world, engine::Prefabs& prefabs) : world_(world), prefabs_(prefabs) {}

  engine::Object* mainCamera() override;
  engine::Object* instantiate(std::string_view templatePath, engine::Object& parent) override;
  void setText(engine::Object& popup, std::string_view path, std::string_view text) override;
  void setYes(engine::Object& popup, Func func) override;
  void setClose(engine::Object& popup, Func func) override;
  void fadeToast(engine::Object& toast, double fadeDelay, double fadeSeconds) override;

 private:
  engine::World& world_;
  engine::Prefabs& prefabs_;
};

// Hands the kit the core's sounds and number text, once the core stands.
void fillKitServices(engine::World& world);

}  // namespace quelbrine
