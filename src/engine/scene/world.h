#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clocks.h"
#include "engine/time/random.h"

namespace engine {

class Timers;
class Routines;

// Everything a running game has: the clocks, the random generator, input, the current scene and the
// persistent roots, and the loop that drives them. All of it runs on one thread, driven by the real time
// handed to frame(), so a run with the same seed and input repeats exactly, with or without a window.
//
// A frame: input is handed in; stages of order < 0 run (event handling); the engine steps and tween ticks
// that fell due run in real-time order; components start; stages of order >= 0 run (routines 200, onFrame
// 300, later pollers); the scene manager advances its fade; destruction and scene changes settle.
// A step: the engine clock advances 0.02 s; components start; stages run by order: timers (100),
// routines (200), onStep (300), then any others a subsystem added (skeletons, contacts); things settle.
class World {
 public:
  static constexpr int kTimersStage = 100;
  static constexpr int kRoutinesStage = 200;
  static constexpr int kComponentsStage = 300;

  explicit World(std::uint64_t seed = 0);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();  // quits first, if that has not happened

  Clocks& clocks() { return clocks_; }
  const Clocks& clocks() const { return clocks_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  SceneManager& scenes() { return *scenes_; }

  Scene& scene() { return *scene_; }
  Scene& persistent() { return *persistent_; }
  // Moves an object of a scene (out of its parent, if it has one) into the persistent roots, which survive
  // scene changes; its activity does not change on the way.
  void keepAcrossScenes(Object& root);

  // An object on its own, not yet in any scene (for a loader to fill before adding it).
  std::unique_ptr<Object> make(std::string name);

  // Every root object, persistent ones first, then the scene's.
  std::vector<Object*> roots() const;
  // Sends a message to every root object and all below it.
  void broadcastToRoots(std::string_view message, Object* argument = nullptr);
  // "root/child/..." among all roots.
  Object* find(std::string_view path) const;

  // One frame of `realSeconds` (at most 0.25 s are taken, so that a stall does not step forever).
  void frame(double realSeconds);
  // An orderly end: every object is disabled and destroyed, persistent ones too. Asked for during a frame
  // (a dialog's quit button), it happens as that frame ends. The world stays usable; hasQuit() tells the
  // program's loop to stop.
  void quit();
  bool hasQuit() const { return quit_ != Quit::No; }

  // Subsystems hook into the loop here; a stage lives as long as the world.
  void addStepStage(int order, std::function<void()> stage);
  void addTweenStage(int order, std::function<void()> stage);
  void addFrameStage(int order, std::function<void()> stage);
  // What runs now: a move inside a step or tween tick leaves a previous position to interpolate from.
  enum class Tick : std::uint8_t { None, Step, Tween };
  Tick tick() const { return tick_; }
  double frameSeconds() const { return frameSeconds_; }  // real seconds of the current frame

  // A subsystem the world owns (tweens, contacts, skeletons), one of each type.
  template <class T>
  T& attach(std::unique_ptr<T> system) {
    T& attached = *system;
    systems_[typeid(T)] = std::shared_ptr<void>(std::move(system));
    return attached;
  }
  template <class T>
  T* system() const {
    const auto found = systems_.find(typeid(T));
    return found == systems_.end() ? nullptr : static_cast<T*>(found->second.get());
  }

  Timers& timers() { return *timers_; }
  Routines& routines() { return *routines_; }

 private:
  friend class Object;
  friend class Component;
  friend class Scene;
  friend class SceneManager;

  struct Stage {
    int order;
    std::function<void()> run;
  };
  static void insert(std::vector<Stage>& stages, int order, std::function<void()> run);
  void step();
  void tweenTick();
  void runStages(const std::vector<Stage>& stages, bool early);
  void startPending();
  void runComponents(bool step);
  void settle();
  void quitNow();
  void replaceScene(std::unique_ptr<Scene> scene, const SceneBuilder* build);

  void hook(Component& component);    // onEnable ran: it takes part in steps and frames
  void unhook(Component& component);  // onDisable ran
  void queueStart(Component& component);
  void queueDestroy(Object& object);
  void forgetDestroy(Object& object);
  void bury(std::unique_ptr<Object> object);
  void bury(std::unique_ptr<Component> component);

  Clocks clocks_;
  Random random_;
  Input input_;
  std::unique_ptr<Timers> timers_;
  std::unique_ptr<Routines> routines_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<Stage> stepStages_, tweenStages_, frameStages_;
  std::vector<Component*> hooked_;  // enabled components, by slot; null where one left
  std::vector<Handle<Component>> toStart_;
  std::vector<Object*> toDestroy_;
  std::vector<std::unique_ptr<Object>> graveyard_;  // gone, freed when the step or frame settles
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> systems_;
  Tick tick_ = Tick::None;
  bool inFrame_ = false;
  enum class Quit : std::uint8_t { No, Asked, Done } quit_ = Quit::No;
  double frameSeconds_ = 0;
};

}  // namespace engine
