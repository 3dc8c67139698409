/*
 * Plays the intro as a chain of numbered skeleton animations, then fades to the hub scene. onStart
 * sets the first one up with the narration panel hidden; after a delay aniStart attaches the
 * listeners, starts it over and shows the panel. From then on story events change the narration
 * and play sounds, and each finished animation starts the next until the last one leaves. Taps and
 * the back key can hurry this along through nextAni.
 */
#include "core/title/intro_scene.h"

#include <algorithm>
#include <charconv>

#include "core/game_manager.h"
#include "core/preference_keys.h"
#include "core/title/narration.h"
#include "core/title/scene_flow.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "platform/preference_store.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {
namespace {

constexpr std::string_view kIntroMusic = "Sounds/bgm_intro";
constexpr std::string_view kTypingSound = "Sounds/typing";
constexpr std::string_view kAnimationPrefix = "intro";
constexpr std::string_view kTextEventMark = "text_";
constexpr double kStartDelay = 1.6;
// A tap during the last animation leaves faster into a hub that shows at once.
constexpr double kTapLeaveFadeOut = 0.5, kTapLeaveFadeIn = 0;

// "intro3" gives 3. A name without the prefix or without digits after it gives 0, after which
// playAfter would start at intro1.
int animationNumber(std::string_view animation) {
  int number = 0;
  if (!animation.starts_with(kAnimationPrefix)) return 0;
  const std::string_view digits = animation.substr(kAnimationPrefix.size());
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

std::string animationName(int number) { return std::string(kAnimationPrefix) + std::to_string(number); }

}  // namespace

ENGINE_COMPONENT(IntroScene);

void IntroScene::describe(engine::ComponentClass<IntroScene> c) {
  c.field("ripple", &IntroScene::ripple)
      .field("skeletonBg", &IntroScene::skeletonBg)
      .field("naration", &IntroScene::naration)
      .field("writerEffect", &IntroScene::writerEffect);
  c.message("aniStart", &IntroScene::aniStart).message("nextAni", &IntroScene::nextAni);
  c.message("IntorSkip", &IntroScene::IntorSkip);
}

void IntroScene::onStart() {
  GameManager& core = *GameManager::Instance();
  core.Bg_sound(std::string(kIntroMusic));
  skeletonBg->initialize();
  showPanel(false);
  story().clearTrack(0);
  // No listener is attached yet, so its events change nothing here during the delay; aniStart
  // plays it again from the beginning.
  story().setAnimation(0, animationName(1), false);
  invoke("aniStart", kStartDelay);
  writerEffect->charactersPerSecond = narrationSpeed(core.Launguage);
  coverView();
}

void IntroScene::aniStart() {
  // Listeners go on before the restart, so that early events of the first animation are heard.
  skeletonBg->onEvent(*this, [this](const auto&, const engine::skeleton::Event& event) { onStoryEvent(event.name); });
  skeletonBg->onComplete(*this, [this](const engine::skeleton::TrackEntry& entry) { onStoryComplete(entry.name()); });
  story().clearTrack(0);
  story().setAnimation(0, animationName(1), false);
  showPanel(true);
}

void IntroScene::onStoryEvent(const std::string& name) {
  GameManager& core = *GameManager::Instance();
  // A text event first ends the line being typed and empties the label; if no narration line
  // belongs to its name, the label stays empty. A clip is looked up only for names without a line.
  const bool text = name.find(kTextEventMark) != std::string::npos;
  if (text) {
    writerEffect->finish();
    naration->setText("");
  }
  if (const NarrationLine* line = narrationLine(name)) {
    naration->setText(core.getString(line->korean));
    if (line->secondTyping > 0) typingSoundAfter(line->secondTyping);
    if (line->thirdTyping > 0) typingSoundAfter(line->thirdTyping);
  } else if (const auto clip = storySound(name)) {
    core.Effect_sound(std::string(*clip));
  }
  if (text) {
    // Restarted only after the new text is set, so the effect begins with the new line.
    writerEffect->restart();
    core.Effect_sound(std::string(kTypingSound));
  }
}

void IntroScene::onStoryComplete(const std::string& animation) {
  if (animationNumber(animation) == kLastAnimation) return leave(kSceneFade, kSceneFade);
  clearNarration();
  playAfter(animation);
}

// A tap while a line is being typed only completes that line, and killing the label's tweens drops
// its pending typing sounds. The back key passes null and so moves on at once, even in the middle
// of a line.
void IntroScene::nextAni(engine::Object* tapped) {
  if (tapped && writerEffect->typing()) {
    writerEffect->finish();
    engine::tween::kill(naration->object());
    return;
  }
  const engine::skeleton::TrackEntry* current = story().current(0);
  // With nothing on the track the first animation is assumed, so the next to play is intro2.
  const std::string animation = current ? current->name() : animationName(1);
  if (animationNumber(animation) == kLastAnimation) return leave(kTapLeaveFadeOut, kTapLeaveFadeIn);
  engine::tween::kill(skeletonBg->object());
  // Otherwise typing sounds still waiting for the old line would play over the next animation.
  engine::tween::kill(naration->object());
  clearNarration();
  playAfter(animation);
}

void IntroScene::IntorSkip() { leave(kSceneFade, kSceneFade); }

void IntroScene::onFrame() {
  // Repeated each frame so that the scale follows a window that changes shape.
  coverView();
  engine::Input& input = world().input();
  if (input.pressed(engine::Key::Back)) {
    // The back key closes an open popup first and moves the story only when there was none.
    if (!ui_kit::closeTopmostPopup(world())) nextAni(nullptr);
  } else if (const auto at = input.primaryWentDownAt()) {
    showRipple(ripple.get(), *at);
  }
}

void IntroScene::clearNarration() {
  writerEffect->finish();
  naration->setText("");
  writerEffect->restart();
}

// Goes from intro3 to intro4 without checking for an end: callers must handle kLastAnimation
// first, as both do.
void IntroScene::playAfter(const std::string& animation) {
  story().clearTrack(0);
  story().setAnimation(0, animationName(animationNumber(animation) + 1), false);
}

// A timer on the narration label: cancelling the label's tweens drops its sound.
void IntroScene::typingSoundAfter(double seconds) {
  engine::tween::wait(naration->object(), seconds).onComplete([] {
    // Looked up when the timer fires, not captured, since the manager may be gone by then.
    if (GameManager* core = GameManager::Instance()) core->Effect_sound(std::string(kTypingSound));
  });
}

// The last animation's end, a tap during it and the skip all leave through here, so the intro is
// marked done each time.
void IntroScene::leave(double fadeOut, double fadeIn) {
  GameManager::Instance()->sealedPreferences().setInt(kIntroDonePreference, 1);
  world().scenes().fadeTo(kHubScene, fadeOut, fadeIn);
}

// The story is drawn for the least view, 16:9: a window of another shape shows more of the world, so the story
// grows until it covers the view, cut at the long sides, and no bare edge shows beside it.
void IntroScene::coverView() {
  const engine::Vec2 view = engine::view::viewSize(engine::view::camerasOf(world()).window());
  // The larger ratio covers both sides: a view 1.25 times the least width at the same height gives
  // 1.25, while the smaller ratio, 1, would leave bare edges.
  const double scale = std::max(view.x / engine::view::kLeastView.x, view.y / engine::view::kLeastView.y);
  skeletonBg->object().setScale(scale);
}

// The panel is the label's parent; a label without one leaves nothing to show or hide.
void IntroScene::showPanel(bool shown) {
  if (engine::Object* panel = naration->object().parent()) panel->setActive(shown);
}

}  // namespace quelbrine
