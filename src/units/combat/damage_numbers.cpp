#include "units/combat/damage_numbers.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"

namespace quelbrine {
namespace {

constexpr double kNumberTop = 160;
constexpr double kPopScale = 3.4, kShownScale = 1.2, kFadedScale = 0.7;
constexpr double kRise = 150;
constexpr double kEdgeMargin = 8;

// The first label of the pool at rest. A pool in full use grows by one, so that the numbers never run dry,
// however fast the battle goes; the scene lays out enough that it rarely has to.
engine::Object* freeLabel(Battlefield& field) {
  engine::Object& layer = field.damageLayer();
  for (engine::Object& child : layer.children())
    if (!child.activeSelf() && child.name() == kDamageNumberName && child.getInChildren<engine::widgets::Label>(true))
      return &child;
  auto made = field.instantiate(kDamageNumberTemplate);
  made->setName(kDamageNumberName);
  made->setActive(false);
  engine::Object& added = layer.adopt(std::move(made));
  return added.getInChildren<engine::widgets::Label>(true) ? &added : nullptr;
}

// The x at which a number `width` wide (in the layer's units, as it settles) stays whole in the main camera's
// view: a hit on a fighter at the screen's edge is read as well as one in the middle.
double insideView(engine::Object& layer, double x, double width) {
  const engine::view::Camera* camera = engine::view::Camera::main(layer.world());
  if (!camera) return x;
  const engine::Rect seen = camera->view().visible();
  const engine::Affine toLayer = layer.worldTransform().inverse();
  const double left = (toLayer * seen.min).x, right = (toLayer * seen.max).x;
  const double half = width / 2 + kEdgeMargin;
  if (right - left <= 2 * half) return (left + right) / 2;
  return std::clamp(x, left + half, right - half);
}

}  // namespace

void showDamageNumber(Battlefield& field, engine::Vec2 at, double headHeight, const DamageNumber& number) {
  namespace tw = engine::tween;
  engine::Object* shown = freeLabel(field);
  if (!shown) return;
  shown->setActive(true);
  auto& label = *shown->getInChildren<engine::widgets::Label>(true);
  label.style().fontSize = number.fontSize;
  label.style().color = number.color;
  label.setText(number.text);

  const float speed = field.playSpeed();
  const auto t = [speed](double seconds) { return cosmeticSeconds(seconds, speed); };
  shown->setScale(kPopScale);
  tw::scale(*shown, {kShownScale, kShownScale}, t(0.2)).ease(engine::Ease::InCubic);
  label.color.a = 0;
  tw::fade(label, 1, t(0.2));
  const double x = insideView(field.damageLayer(), at.x, label.textSize().x * kShownScale);
  shown->setPosition({x, std::min(at.y + headHeight + 20, kNumberTop)});
  label.depth = 300;
  tw::field(label, label.depth, 0, t(1));
  tw::scale(*shown, {kFadedScale, kFadedScale}, t(0.26)).delay(t(0.4));
  tw::fade(label, 0.65f, t(0.1)).delay(t(0.4));
  engine::Object* object = shown;
  tw::moveY(*shown, shown->position().y + kRise, t(0.6)).delay(t(0.5)).onComplete([object] {
    object->setActive(false);
  });
}

void shakeFigure(engine::Object& figure, float playSpeed) {
  if (engine::tween::isTweening(figure)) return;
  engine::tween::shake(figure, cosmeticSeconds(0.3, playSpeed),
                       {.strength = {20, 20}, .vibrato = 20, .randomness = 90, .snapping = false, .fadeOut = true})
      .onComplete([shaken = figure.handle()] {
        if (shaken) shaken->setPosition({0, 0});
      });
}

}  // namespace quelbrine
