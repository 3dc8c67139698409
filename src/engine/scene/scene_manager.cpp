/*
 * Turns requests for a scene into changes that happen later. load(), fadeTo() and
 * loadInBackground() record what is wanted, frame() builds a background scene and moves the fade
 * along, and settle() swaps scenes through World::replaceScene(). A name in pending_ hands the
 * change over to settle(), and pendingFades_ tells shown() whether a fade back in must follow.
 * World::frame() calls frame() just before settling, so a fade out that ends is followed by its
 * change in the same frame.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr double kLoadedProgress = 0.9;  // built, waiting to be shown

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

void SceneManager::add(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::has(std::string_view name) const { return builders_.contains(name); }

const SceneBuilder& SceneManager::builder(std::string_view name) const {
  const auto found = builders_.find(name);
  if (found == builders_.end()) throw std::invalid_argument("no scene \"" + std::string(name) + "\"");
  return found->second;
}

void SceneManager::load(std::string_view name) {
  // Called for its throw alone, so that an unknown name fails at the caller and not later in
  // settle().
  builder(name);
  pending_ = name;
  pendingFades_ = false;
}

void SceneManager::fadeTo(std::string_view name, double fadeOut, double fadeIn) {
  builder(name);
  if (changing()) return;
  fade_ = Fade::Out;
  fadeTarget_ = name;
  fadeOut_ = std::max(0.0, fadeOut);
  fadeIn_ = std::max(0.0, fadeIn);
  fadeStarted_ = world_.clocks().realTime();
  // Without a fade out the change need not wait for frame(): the next settle(), perhaps that of a
  // step, makes it.
  if (fadeOut_ == 0) {
    opacity_ = 1;
    pending_ = fadeTarget_;
    pendingFades_ = true;
  }
}

std::shared_ptr<SceneLoad> SceneManager::loadInBackground(std::string_view name, bool allowActivation) {
  builder(name);
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  load->allowed_ = allowActivation;
  // A second request takes the place of one still waiting, whose handle then never becomes done.
  background_ = load;
  return load;
}

bool SceneManager::changing() const { return fade_ != Fade::None || !pending_.empty() || background_; }

const std::string& SceneManager::currentName() const { return world_.scene().name(); }

void SceneManager::frame() {
  if (background_ && !background_->scene_) {
    background_->scene_ = std::make_unique<Scene>(world_, background_->name_);
    builder(background_->name_)(*background_->scene_);
    background_->progress_ = kLoadedProgress;
  }
  const double elapsed = world_.clocks().realTime() - fadeStarted_;
  if (fade_ == Fade::Out && pending_.empty()) {
    // With fadeOut_ at 0.1, 0.05 s after the start gives 0.5.
    opacity_ = fadeOut_ > 0 ? std::min(1.0, elapsed / fadeOut_) : 1;
    if (elapsed >= fadeOut_) {
      pending_ = fadeTarget_;
      pendingFades_ = true;
    }
  } else if (fade_ == Fade::In) {
    opacity_ = fadeIn_ > 0 ? std::max(0.0, 1 - elapsed / fadeIn_) : 0;
    if (elapsed >= fadeIn_) {
      fade_ = Fade::None;
      opacity_ = 0;
    }
  }
}

void SceneManager::settle() {
  if (background_ && background_->scene_ && background_->allowed_) {
    // Taken out before the swap, so that a load asked for while the new scene wakes is not lost.
    const std::shared_ptr<SceneLoad> load = std::move(background_);
    world_.replaceScene(std::move(load->scene_), nullptr);
    load->progress_ = 1;
    load->done_ = true;
    shown(false);
  }
  if (!pending_.empty()) {
    // Also taken out first: a load() made while the new scene is built or wakes stays in pending_
    // for the next settle().
    const std::string name = std::exchange(pending_, {});
    const bool faded = std::exchange(pendingFades_, false);
    world_.replaceScene(std::make_unique<Scene>(world_, name), &builder(name));
    shown(faded);
  }
}

// A faded change lifts any freeze, since whatever froze the game has gone with the old scene.
void SceneManager::shown(bool faded) {
  ++shownCount_;
  if (!faded) return;
  world_.clocks().setTimeScale(1);
  world_.clocks().setTweenTimeScale(1);
  fade_ = Fade::In;
  fadeStarted_ = world_.clocks().realTime();
  opacity_ = fadeIn_ > 0 ? 1 : 0;
  if (fadeIn_ == 0) fade_ = Fade::None;
}

void SceneManager::abandon() {
  background_.reset();
  pending_.clear();
  fade_ = Fade::None;
  opacity_ = 0;
}

}  // namespace engine
