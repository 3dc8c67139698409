#pragma once

#include <memory>
#include <string>

#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_manager.h"

namespace quelbrine {

// A loading screen: while active it loads `NextScene` in the background, lets it show once it is ready, and
// spins `image`.
class Loading final : public engine::Component {
 public:
  static constexpr double kDegreesPerSecond = 400;
  static constexpr double kPollSeconds = 0.1;
  static constexpr double kReady = 0.9;

  std::string NextScene;
  std::shared_ptr<engine::SceneLoad> async;
  engine::Handle<engine::Object> image;
  int direction = 1;

  static void describe(engine::ComponentClass<Loading> c);

  void pollLoad();

 protected:
  void onEnable() override;
  void onFrame() override;
};

}  // namespace quelbrine
