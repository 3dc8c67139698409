/*
 * Makes an object from a template under a parent, or gives null without a popup kit.
 */
#include "core/game_manager.h"

namespace quelbrine {

engine::Object* GameManager::makeFromTemplate(std::string_view templatePath, engine::Object& parent) {
  return services_.popups ? services_.popups->instantiate(templatePath, parent) : nullptr;
}

}  // namespace quelbrine
