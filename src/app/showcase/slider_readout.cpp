/*
 * Turns a slider's message into label text, and does nothing if the sender has no Slider or the
 * label is gone.
 */
#include "app/showcase/slider_readout.h"

#include <cmath>
#include <string>

#include "engine/scene/object.h"
#include "engine/widgets/slider.h"

namespace app {

void SliderReadout::changed(engine::Object* slider) {
  const auto* bar = slider ? slider->get<engine::widgets::Slider>() : nullptr;
  auto* shown = label.get();
  if (!bar || !shown) return;
  // Rounds to the nearest percent: 0.456 shows "46%", where the cast alone would give 45.
  shown->setText(std::to_string(static_cast<int>(std::lround(bar->value() * 100))) + "%");
}

ENGINE_COMPONENT(SliderReadout);

}  // namespace app
