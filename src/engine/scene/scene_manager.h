#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class World;

// Fills a new scene with its roots; the scene is shown (and its objects wake) once it returns. It builds into
// the scene it is given: during a background load World::scene() is still the one being shown.
using SceneBuilder = std::function<void(Scene&)>;

// A scene being loaded in the background. It is built at the next frame, then reports 0.9 and waits until
// its activation is allowed; it is shown at the end of the frame after that, and done.
class SceneLoad {
 public:
  double progress() const { return progress_; }
  bool done() const { return done_; }
  void allowActivation(bool allow = true) { allowed_ = allow; }

 private:
  friend class SceneManager;
  std::string name_;
  std::unique_ptr<Scene> scene_;
  double progress_ = 0;
  bool allowed_ = true;
  bool done_ = false;
};

// Changes scenes by name. A change never happens inside a callback: it takes place at the end of the
// step or frame in which it was asked for. Persistent roots stay; everything else is disabled and destroyed.
class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void add(std::string name, SceneBuilder builder);
  bool has(std::string_view name) const;

  // Each of these throws std::invalid_argument for a name without a builder.
  void load(std::string_view name);
  // Fades to black over `fadeOut` real seconds, changes the scene, and fades back over `fadeIn`. It
  // lifts any freeze: both time scales are 1 once the new scene is shown. A change asked for while
  // another one runs is ignored.
  void fadeTo(std::string_view name, double fadeOut = 0.1, double fadeIn = 0.1);
  std::shared_ptr<SceneLoad> loadInBackground(std::string_view name, bool allowActivation = true);

  // 0 clear to 1 black: what the renderer lays over the view.
  double fadeOpacity() const { return opacity_; }
  bool changing() const;
  const std::string& currentName() const;
  // How many scenes have been shown: what is drawn can tell a new scene from the one it drew last.
  std::uint64_t shownCount() const { return shownCount_; }

  // Called by the world: at the end of each frame, and whenever a step or frame settles.
  void frame();
  void settle();
  void abandon();  // drops a load in the background (at quit)

 private:
  enum class Fade { None, Out, In };
  const SceneBuilder& builder(std::string_view name) const;
  void shown(bool faded);

  World& world_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::string pending_;  // a scene to change to at the next settle
  bool pendingFades_ = false;
  Fade fade_ = Fade::None;
  std::string fadeTarget_;
  double fadeOut_ = 0, fadeIn_ = 0, fadeStarted_ = 0;
  double opacity_ = 0;
  std::uint64_t shownCount_ = 0;
  std::shared_ptr<SceneLoad> background_;
};

}  // namespace engine
