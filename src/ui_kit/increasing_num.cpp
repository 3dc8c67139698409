/*
 * Counts a label towards a target, frame by frame, with a step that is a rising share of the
 * remaining gap. SetNum() sets the target and onFrame() moves CurrentNum; a run is going exactly
 * while ToNum and DisplayNum differ.
 */
#include "ui_kit/increasing_num.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/scene/object.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

namespace {
constexpr float kLandingGap = 2;
using Wide = __int128;

Wide clampToInt64(Wide value) {
  constexpr Wide kMin = std::numeric_limits<std::int64_t>::min();
  constexpr Wide kMax = std::numeric_limits<std::int64_t>::max();
  return value < kMin ? kMin : value > kMax ? kMax : value;
}

// The distance between two counts in single precision, computed exactly first so that no subtraction overflows.
float gapOf(std::int64_t to, std::int64_t from) { return static_cast<float>(static_cast<Wide>(to) - from); }

// A step truncated towards zero, kept inside the 64-bit range.
Wide wholeStep(float step) {
  // Just below 2^63, so the cast to 64 bits cannot overflow.
  constexpr float kLimit = 9.2e18f;
  const float bounded = std::fmax(-kLimit, std::fmin(kLimit, std::trunc(step)));
  return static_cast<Wide>(static_cast<std::int64_t>(bounded));
}
}  // namespace

void IncreasingNum::describe(engine::ComponentClass<IncreasingNum> c) {
  c.field("comma", &IncreasingNum::comma).field("label", &IncreasingNum::label);
  c.field("ToNum", &IncreasingNum::ToNum).field("DisplayNum", &IncreasingNum::DisplayNum);
  c.field("CurrentNum", &IncreasingNum::CurrentNum).field("rate", &IncreasingNum::rate);
}

void IncreasingNum::SetInitNum(std::int64_t value) {
  label = get<engine::widgets::Label>();
  show(value);
  // With all three equal, onFrame() has nothing to do.
  ToNum = DisplayNum = CurrentNum = value;
}

void IncreasingNum::SetNum(std::int64_t value) {
  if (!label) label = get<engine::widgets::Label>();
  if (ToNum != DisplayNum) {  // a run still going ends at its target first
    DisplayNum = CurrentNum = ToNum;
    show(ToNum);
  }
  ToNum = value;
  rate = kRateStep;
}

void IncreasingNum::onFrame() {
  if (ToNum == DisplayNum) return;
  const float gap = gapOf(ToNum, CurrentNum);
  // Raised before use, so the first frame takes 0.04 of the gap: from 0 to 1000 the label shows
  // 40, then 97 (0.06 of 960, truncated).
  rate += kRateStep;
  CurrentNum = static_cast<std::int64_t>(clampToInt64(static_cast<Wide>(CurrentNum) + wholeStep(rate * gap)));
  // A gap of 1 would truncate to a step of 0 while rate is below 1, so it lands here. A gap of 2
  // waits until rate reaches about 0.5.
  if (std::fabs(gapOf(ToNum, CurrentNum)) < kLandingGap) CurrentNum = ToNum;
  DisplayNum = CurrentNum;
  show(DisplayNum);
}

void IncreasingNum::show(std::int64_t value) {
  label->setText(comma ? numberText(world(), value) : std::to_string(value));
}

ENGINE_COMPONENT(IncreasingNum);

}  // namespace quelbrine::ui_kit
