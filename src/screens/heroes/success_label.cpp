/*
 * Shows the outcome of an attempt on a row for a moment, with its sound; a row without a "result"
 * child stays silent.
 */
#include "screens/heroes/success_label.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "engine/scene/object.h"
#include "engine/tween/tweening.h"
#include "screens/heroes/screen_parts.h"

namespace quelbrine {

void flashResult(engine::Object& row, const std::string& text, bool success) {
  engine::Object* result = row.child("result");
  if (!result) return;
  result->setActive(true);
  // Drops the wait of an earlier call, which would otherwise hide this newer text too soon.
  engine::tween::kill(*result);
  screenCore().Effect_sound(success ? "Sounds/upsuccess" : "Sounds/upfail");
  setText(*result, "", fmt::format("{0}[{1}]", success ? "[00ff00]" : "[ff0000]", text));
  engine::Handle<engine::Object> shown = *result;
  engine::tween::wait(*result, kResultSeconds).onComplete([shown] {
    if (shown) shown->setActive(false);
  });
}

}  // namespace quelbrine
