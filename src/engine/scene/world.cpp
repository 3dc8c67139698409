/*
 * Drives the game loop: frame() runs the frame stages, lets the clocks call step() and tweenTick()
 * for the time that has passed, and settles. Callbacks queue destruction and scene changes, and
 * settle() carries them out: it empties the destroy queue, lets the scene manager change scenes,
 * and then frees what both left in the graveyards. Components take part through hooked_, where
 * each knows its slot, and wait in toStart_ until startPending() calls their onStart().
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/routines.h"
#include "engine/scene/timers.h"

namespace engine {
namespace {

// A longer frame (a stall, a debugger) is taken as this long, so that the world does not step for ever after.
constexpr double kMaxFrameSeconds = 0.25;

}  // namespace

World::World(std::uint64_t seed)
    : random_(seed),
      timers_(std::make_unique<Timers>(clocks_)),
      routines_(std::make_unique<Routines>(clocks_)),
      persistent_(std::make_unique<Scene>(*this, "")),
      scene_(std::make_unique<Scene>(*this, "")),
      scenes_(std::make_unique<SceneManager>(*this)) {
  persistent_->setLive(true);
  scene_->setLive(true);
  // Timers, routines and components are ordinary stages, so a subsystem can run between them with
  // an order such as 250.
  addStepStage(kTimersStage, [this] { timers_->run(); });
  addStepStage(kRoutinesStage, [this] { routines_->runStep(); });
  addStepStage(kComponentsStage, [this] { runComponents(true); });
  addFrameStage(kRoutinesStage, [this] { routines_->runFrame(); });
  addFrameStage(kComponentsStage, [this] { runComponents(false); });
}

World::~World() {
  // Objects go before the subsystems, so that their destroy hooks can still reach those through
  // system().
  quitNow();
  systems_.clear();
}

void World::keepAcrossScenes(Object& object) {
  if (object.scene_ == persistent_.get()) return;
  // Such an object has no parent or scene that could release it; its owner is whoever holds the
  // pointer from make().
  if (!object.parent_ && !object.scene_)
    throw std::invalid_argument("object \"" + object.name() + "\" is in no scene to be kept from");
  // Moved without a change of activity: it is active in the persistent roots as it was where it stood.
  std::unique_ptr<Object> moved = object.release();
  moved->scene_ = persistent_.get();
  persistent_->roots_.push_back(std::move(moved));
  object.refreshActivity();
}

std::unique_ptr<Object> World::make(std::string name) { return std::make_unique<Object>(*this, std::move(name)); }

std::vector<Object*> World::roots() const {
  std::vector<Object*> all;
  for (const Scene* scene : {persistent_.get(), scene_.get()})
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
      if (scene->root(i).alive()) all.push_back(&scene->root(i));
  return all;
}

void World::broadcastToRoots(std::string_view message, Object* argument) {
  std::vector<Handle<Object>> targets;
  // Handles, because a message to one root may destroy a later one.
  for (Object* root : roots()) targets.emplace_back(*root);
  for (const auto& root : targets)
    if (Object* r = root.get()) r->broadcast(message, argument);
}

Object* World::find(std::string_view path) const {
  // On equal paths the persistent object wins.
  if (Object* found = persistent_->find(path)) return found;
  return scene_->find(path);
}

void World::frame(double realSeconds) {
  // A negative time counts as 0 and a stall of 3 s as 0.25 s. NaN is sorted out first, because
  // clamp would hand it through.
  frameSeconds_ = std::isfinite(realSeconds) ? std::clamp(realSeconds, 0.0, kMaxFrameSeconds) : 0;
  // Cleared however the frame ends, so that a quit asked for after an escaped error still happens at once.
  struct InFrame {
    bool& flag;
    explicit InFrame(bool& f) : flag(f) { flag = true; }
    ~InFrame() { flag = false; }
  } inFrame{inFrame_};
  input_.beginFrame();
  routines_->beginFrame();
  startPending();
  runStages(frameStages_, true);
  // Destruction and scene changes asked for by the early stages are done before the first step
  // runs.
  settle();
  clocks_.advance(
      frameSeconds_, [this] { step(); }, [this] { tweenTick(); });
  startPending();
  runStages(frameStages_, false);
  // Comes before settle(), which can then make a change that the fade has just released.
  scenes_->frame();
  settle();
  if (quit_ == Quit::Asked) {
    inFrame_ = false;
    quitNow();
  }
}

void World::step() {
  tick_ = Tick::Step;
  startPending();
  for (std::size_t i = 0; i < stepStages_.size(); ++i) stepStages_[i].run();
  settle();
  tick_ = Tick::None;
}

void World::tweenTick() {
  tick_ = Tick::Tween;
  for (std::size_t i = 0; i < tweenStages_.size(); ++i) tweenStages_[i].run();
  settle();
  tick_ = Tick::None;
}

// All frame stages share one sorted list; early picks those below 0, so a stage of order 0 runs
// after the steps.
void World::runStages(const std::vector<Stage>& stages, bool early) {
  for (std::size_t i = 0; i < stages.size(); ++i)
    if ((stages[i].order < 0) == early) stages[i].run();
}

void World::quit() {
  if (quit_ == Quit::No) quit_ = Quit::Asked;
  // Inside a frame the callbacks on the stack still need their objects.
  if (!inFrame_) quitNow();
}

void World::quitNow() {
  quit_ = Quit::Done;
  // Otherwise a change still pending could bring up a scene after the end.
  scenes_->abandon();
  scene_->clear(graveyard_);
  persistent_->clear(graveyard_);
  // This queue holds plain pointers to objects that are about to be freed, so it is emptied before
  // the graveyard.
  toDestroy_.clear();
  toStart_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
  timers_->dropGone();
  hooked_.clear();
  scene_->setLive(true);
  persistent_->setLive(true);
}

void World::insert(std::vector<Stage>& stages, int order, std::function<void()> run) {
  // After those of the same order, so that stages of one order run in the order they were added.
  const auto at = std::upper_bound(stages.begin(), stages.end(), order,
                                   [](int value, const Stage& stage) { return value < stage.order; });
  stages.insert(at, Stage{order, std::move(run)});
}

void World::addStepStage(int order, std::function<void()> stage) { insert(stepStages_, order, std::move(stage)); }
void World::addTweenStage(int order, std::function<void()> stage) { insert(tweenStages_, order, std::move(stage)); }
void World::addFrameStage(int order, std::function<void()> stage) { insert(frameStages_, order, std::move(stage)); }

void World::startPending() {
  while (!toStart_.empty()) {
    // Taken out as a batch, since onStart() may queue more; the outer loop goes on until none is
    // left.
    std::vector<Handle<Component>> batch = std::move(toStart_);
    toStart_.clear();
    for (const auto& handle : batch) {
      Component* c = handle.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->hooked_ && !c->started_) {
        // Set before the call, so that an onStart() that throws is not run again.
        c->started_ = true;
        c->onStart();
      }
    }
  }
}

void World::runComponents(bool step) {
  startPending();
  // Components enabled while this runs take part from the next pass.
  const std::size_t count = hooked_.size();
  // Goes by index, as hooking a component may move the vector's storage.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = hooked_[i];
    if (!c || !c->lifetime_->alive) continue;
    if (!c->started_) {
      c->started_ = true;
      c->onStart();
      // onStart() may have disabled or destroyed the component; the graveyards keep its memory
      // until settle(), so it can still be asked.
      if (!c->hooked_ || !c->lifetime_->alive) continue;
    }
    if (step)
      c->onStep();
    else
      c->onFrame();
  }
}

void World::hook(Component& component) {
  component.slot_ = static_cast<int>(hooked_.size());
  hooked_.push_back(&component);
}

void World::unhook(Component& component) {
  // The slot is set to null and not erased, so that a running pass and the slots of the others
  // stay right.
  if (component.slot_ >= 0) hooked_[static_cast<std::size_t>(component.slot_)] = nullptr;
  component.slot_ = -1;
}

void World::queueStart(Component& component) {
  if (component.startQueued_ || component.started_) return;
  component.startQueued_ = true;
  toStart_.emplace_back(component);
}

void World::queueDestroy(Object& object) { toDestroy_.push_back(&object); }

void World::forgetDestroy(Object& object) { std::erase(toDestroy_, &object); }

void World::bury(std::unique_ptr<Object> object) { graveyard_.push_back(std::move(object)); }
void World::bury(std::unique_ptr<Component> component) { componentGraveyard_.push_back(std::move(component)); }

// A builder runs when scene() is already the new one, and the scene goes live only once it is
// filled, so that no object wakes before its neighbours exist. A null builder means that the scene
// was filled beforehand, in the background.
void World::replaceScene(std::unique_ptr<Scene> scene, const SceneBuilder* build) {
  scene_->clear(graveyard_);
  scene_ = std::move(scene);
  if (build) (*build)(*scene_);
  scene_->setLive(true);
}

void World::settle() {
  while (!toDestroy_.empty()) {
    // Destroy hooks may queue further objects; these form the next batch of the same settle().
    std::vector<Object*> batch = std::move(toDestroy_);
    toDestroy_.clear();
    for (Object* object : batch) {
      object->destroyQueued_ = false;
      object->runDestroyHooks();
      if (object->parent_ || object->scene_) bury(object->release());
    }
  }
  scenes_->settle();
  if (!graveyard_.empty() || !componentGraveyard_.empty()) {
    graveyard_.clear();
    componentGraveyard_.clear();
    // After the graveyards, so that the entries of everything just freed go as well.
    timers_->dropGone();
  }
  // Close the gaps that disabled components left, keeping the order of the rest.
  if (std::count(hooked_.begin(), hooked_.end(), nullptr) * 2 > static_cast<std::ptrdiff_t>(hooked_.size())) {
    // Reached when more than half the slots are null: 6 of 10 are enough, 5 of 10 are not. No pass
    // over hooked_ is running here, so slots can be renumbered.
    std::erase(hooked_, nullptr);
    for (std::size_t i = 0; i < hooked_.size(); ++i) hooked_[i]->slot_ = static_cast<int>(i);
  }
}

}  // namespace engine
