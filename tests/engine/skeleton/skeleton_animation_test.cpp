/*
 * Drives the SkeletonAnimation component inside a World, from its text fields to poses, bounds and
 * events. The fixture writes one skeleton with a looping idle and a short attack1, and attaches a
 * library to the world. spawn puts an object into the scene, listen records what its skeleton
 * reports, and run advances the frames. Handlers have to be registered between spawn and run, or
 * early events go unheard.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <gmock/gmock.h>

#include "engine/scene/world.h"
#include "skeleton_fixture.h"

namespace engine::skeleton {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Game code that listens to a skeleton.
class Listener : public Component {
 public:
  std::vector<std::string> heard;
};

class SkeletonAnimationTest : public testing::SkeletonTest {
 protected:
  SkeletonAnimationTest() {
    sprites_.add("enemy/body", {{-20, 0}, {20, 60}});
    write("Skeletons/enemy", R"(<Skeleton sprites="enemy/">
  <Bone name="body"/>
  <Slot name="body" bone="body" attachment="body"/>
  <Animation name="idle" duration="0.5">
    <Bone name="body" y="0:0 0.5:10:linear"/>
    <Event time="0.1" name="blink"/>
  </Animation>
  <Animation name="attack1" duration="0.3">
    <Event time="0.2" name="attack_end"/>
  </Animation>
</Skeleton>)");
    world_.attach(std::make_unique<SkeletonLibrary>(root_, sprites_));
  }

  // Made as a template makes it: the component's fields set from text, then the object put into the scene.
  SkeletonAnimation& spawn(std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
    auto object = world_.make("skeleton");
    auto& animation = static_cast<SkeletonAnimation&>(object->add("SkeletonAnimation"));
    // Set in the order given; each name has to be a field of the component, as the result is
    // dereferenced at once.
    for (const auto& [name, text] : fields) animation.componentClass().field(name)->fromText(animation, text);
    object->add<Listener>();
    world_.scene().addRoot(std::move(object));
    return animation;
  }

  // Needs the Listener that spawn adds. It is passed as the owner of both handlers, which capture
  // it by reference, so they must stop being called once it is removed.
  void listen(SkeletonAnimation& animation) {
    Listener& listener = *animation.get<Listener>();
    animation.onEvent(listener, [&listener](const TrackEntry& entry, const Event& event) {
      listener.heard.push_back(entry.name() + ":" + event.name);
    });
    animation.onComplete(listener,
                         [&listener](const TrackEntry& entry) { listener.heard.push_back(entry.name() + " done"); });
  }

  // Frames of one step each, as a game at 50 frames a second.
  void run(double seconds) {
    // The 0.5 rounds to the nearest count: a quotient a hair under 30 would otherwise be cut to 29
    // frames.
    for (int i = 0; i < static_cast<int>(seconds / kStepSeconds + 0.5); ++i) world_.frame(kStepSeconds);
  }

  // Destroyed before the base fixture's members, so the attached library goes while sprites_ still
  // exists.
  World world_;
};

TEST_F(SkeletonAnimationTest, TemplateFieldsChooseTheFigureAndHowItStarts) {
  SkeletonAnimation& enemy = spawn({{"data", "Skeletons/enemy"},
                                    {"animation", "idle"},
                                    {"loop", "true"},
                                    {"speed", "2"},
                                    {"flip", "true"},
                                    {"sortingOrder", "-7"}});
  run(0.1);  // five steps of 0.02 s, at twice the speed
  const Skeleton& figure = enemy.skeleton();
  EXPECT_EQ(figure.current(0)->name(), "idle");
  EXPECT_TRUE(figure.current(0)->loop);
  EXPECT_NEAR(figure.current(0)->time, 0.2, 1e-9);
  EXPECT_TRUE(figure.flipX());
  EXPECT_EQ(figure.sortingOrder(), -7);

  enemy.object().setPosition({100, 50});
  // No frame has run since the move: the bounds use the object's position at the time of the call.
  const Rect box = enemy.worldBounds();
  EXPECT_NEAR(box.min.x, 80, 1e-9);
  EXPECT_NEAR(box.min.y, 54, 1e-9);  // the body rose 4 of its 10 units
}

TEST_F(SkeletonAnimationTest, AFaultyFieldNamesTheSkeletonFile) {
  write("Skeletons/broken", "<Skeleton>\n  <Slot name=\"s\" bone=\"arm\"/>\n</Skeleton>");
  EXPECT_THAT(
      [&] {
        spawn({{"data", "Skeletons/broken"}});
      },
      ::testing::ThrowsMessage<std::invalid_argument>(HasSubstr("Skeletons/broken.xml:2: unknown bone \"arm\"")));
  EXPECT_THAT(
      [&] {
        // The animation is named before the data that should hold it, so the check cannot depend
        // on the order of the fields.
        spawn({{"animation", "fly"}, {"data", "Skeletons/enemy"}});
      },
      ::testing::ThrowsMessage<std::invalid_argument>(HasSubstr("Skeletons/enemy has no animation \"fly\"")));
}

TEST_F(SkeletonAnimationTest, EventsAndLoopEndsReachGameCodeWhileItLives) {
  SkeletonAnimation& enemy = spawn({{"data", "Skeletons/enemy"}, {"animation", "idle"}});
  listen(enemy);
  run(0.6);
  // It loops although no loop field was given. idle lasts 0.5 s, so 0.6 s brings the blink at 0.1,
  // the loop's end and a second blink at 0.6.
  EXPECT_THAT(enemy.get<Listener>()->heard, ElementsAre("idle:blink", "idle done", "idle:blink"));

  // The listener goes; the skeleton plays on and reaches it no more (its handlers would touch freed memory).
  enemy.object().remove(*enemy.get<Listener>());
  run(1);
  // 1.6 s in all: three loops of 0.5 s and 0.1 s of the fourth.
  EXPECT_EQ(enemy.skeleton().current(0)->loops, 3);
}

TEST_F(SkeletonAnimationTest, AnObjectMayDestroyItselfFromItsOwnEvent) {
  SkeletonAnimation& enemy = spawn({{"data", "Skeletons/enemy"}, {"animation", "idle"}});
  // A local of the test, because the Listener is destroyed along with the object.
  int heard = 0;
  Listener& listener = *enemy.get<Listener>();
  enemy.onEvent(listener, [&](const TrackEntry&, const Event&) {
    ++heard;
    enemy.object().destroyNow();
  });
  enemy.skeleton().setSpeed(20);  // many loops a step: only the first event may come through
  // Covers 2 s of idle, in which blink would otherwise be due at 0.1, 0.6, 1.1 and 1.6.
  world_.frame(0.1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(world_.scene().rootCount(), 0u);
}

TEST_F(SkeletonAnimationTest, InitializingStartsAfreshWithoutHandlers) {
  SkeletonAnimation& enemy = spawn({{"data", "Skeletons/enemy"}, {"animation", "idle"}, {"speed", "1.5"}});
  listen(enemy);
  enemy.initialize();
  // The animation field's idle is not started again, while the speed field's 1.5 still holds.
  EXPECT_EQ(enemy.skeleton().current(0), nullptr);
  enemy.skeleton().setAnimation(0, "attack1", false);
  run(0.5);
  EXPECT_TRUE(enemy.get<Listener>()->heard.empty());
  // 0.5 s at speed 1.5 is 0.75 s, past attack1's 0.3 s. A finished one-shot stays on its track, so
  // current(0) is not null here.
  EXPECT_TRUE(enemy.skeleton().current(0)->ended);
  EXPECT_EQ(enemy.skeleton().speed(), 1.5);
}

}  // namespace
}  // namespace engine::skeleton
