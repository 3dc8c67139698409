#pragma once

namespace quelbrine {

// The game speed of the main stage: 1.2 without the speed buff, 2.0 with it, and the toggle's states 1.2, 2.0, 2.8.
inline constexpr float kBaseSpeed = 1.2F;
inline constexpr float kSpeedBuffOn = 2;
inline constexpr float kSkeletonSpeedFactor = 1.6F;

inline float speedForBuff(float bufspeed) { return bufspeed * 0.4F + kBaseSpeed; }
inline float speedForToggle(int toggleIdx) { return static_cast<float>(toggleIdx) * 0.8F + kBaseSpeed; }

}  // namespace quelbrine
