#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tweens.h"

namespace engine {
class World;
}

namespace engine::tween {

// The world's tweens, made at first use. They move on the tween clock, one tick of 0.02 s of tween time at a time,
// so they stop only when the tween time scale is 0; those that are not independent follow the engine's time scale
// too. Tweens go on while their object is inactive and are dropped with it.
Tweens& tweensOf(World& world);

// A tween on an object, or on one of its components (a widget), belongs to it and is dropped with it.
inline Target targetOf(Object& object) { return {&object, object.lifetime()}; }
inline Target targetOf(Component& component) { return {&component, component.lifetime()}; }

// An object's own tweens: their target is the object, and kill(object) or isTweening(object) reach them.
Tween& move(Object& object, Vec2 to, double seconds);  // local position
Tween& moveX(Object& object, double x, double seconds);
Tween& moveY(Object& object, double y, double seconds);
Tween& scale(Object& object, Vec2 to, double seconds);
Tween& shake(Object& object, double seconds, const ShakeOptions& options);
// A timer: changes nothing and completes after `seconds`.
Tween& wait(Object& object, double seconds);
Tween& value(Object& owner, double from, double to, double seconds, std::function<void(double)> step);

// A number kept in a component (a fill amount, a depth), moved to `to`; the component is the target. A whole number
// takes the nearest whole value on the way.
template <class N>
requires std::is_arithmetic_v<N> Tween& field(Component& owner, N& number, N to, double seconds) {
  return tweensOf(owner.world())
      .template to<double>(
          targetOf(owner), [&number] { return static_cast<double>(number); },
          [&number](double v) {
            if constexpr (std::is_integral_v<N>)
              number = static_cast<N>(std::llround(v));
            else
              number = static_cast<N>(v);
          },
          static_cast<double>(to), seconds);
}

int kill(Object& object, bool complete = false);
int kill(Component& widget, bool complete = false);
int killId(World& world, std::string_view id, bool complete = false);
bool isTweening(Object& object);
bool isTweening(Component& widget);

// A widget whose colour can be tweened: one with a public `Color color` or with color() and setColor(). Its
// tweens have the widget as their target.
template <class W>
concept Tintable = std::derived_from<W, Component> &&(
    requires(W& widget) {
      { widget.color } -> std::same_as<Color&>;
    } ||
    requires(W & widget, Color color) {
      { widget.color() } -> std::convertible_to<Color>;
      widget.setColor(color);
    });

namespace detail {
template <Tintable W>
Color colorOf(W& widget) {
  if constexpr (requires { widget.color(); })
    return widget.color();
  else
    return widget.color;
}
template <Tintable W>
void setColorOf(W& widget, Color color) {
  if constexpr (requires { widget.setColor(color); })
    widget.setColor(color);
  else
    widget.color = color;
}
}  // namespace detail

template <Tintable W>
Tween& color(W& widget, Color to, double seconds) {
  return tweensOf(widget.world())
      .template to<Color>(
          targetOf(widget), [&widget] { return detail::colorOf(widget); },
          [&widget](Color c) { detail::setColorOf(widget, c); }, to, seconds);
}

// Only the alpha moves, so a colour tween beside it keeps its hue.
template <Tintable W>
Tween& fade(W& widget, float alpha, double seconds) {
  return tweensOf(widget.world())
      .template to<double>(
          targetOf(widget), [&widget] { return static_cast<double>(detail::colorOf(widget).a); },
          [&widget](double a) { detail::setColorOf(widget, detail::colorOf(widget).withAlpha(static_cast<float>(a))); },
          alpha, seconds);
}

}  // namespace engine::tween
