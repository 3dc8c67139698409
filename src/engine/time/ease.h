#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Every curve that tweens and skeleton keys can take; each maps progress 0..1 to 0..1 (overshoot allowed).
enum class Ease {
  Linear,
  Step,  // holds the start value until the end
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

double ease(Ease curve, double progress);

// "linear", "step", "inOutSine", "outBounce", ...; nullopt for an unknown name.
std::optional<Ease> easeNamed(std::string_view name);

}  // namespace engine
