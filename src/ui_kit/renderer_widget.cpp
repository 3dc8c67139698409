/*
 * Hands the widget's depth to the skeleton frame by frame, repeating the lookup until a skeleton
 * is found and writing only when the depths differ.
 */
#include "ui_kit/renderer_widget.h"

#include "engine/scene/object.h"

namespace quelbrine::ui_kit {

void RendererWidget::onFrame() {
  if (!mRenderer) mRenderer = get<engine::skeleton::SkeletonAnimation>();
  if (!mRenderer) return;
  renderQueue = depth;
  if (mRenderer->depth != renderQueue) mRenderer->depth = renderQueue;
}

ENGINE_COMPONENT(RendererWidget);

}  // namespace quelbrine::ui_kit
