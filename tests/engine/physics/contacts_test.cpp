#include "engine/physics/contacts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/tweening.h"

namespace engine::physics {
namespace {

// Writes down every contact its object is told of, as "self message other", and may act on an enter.
class ContactLog final : public Component {
 public:
  static inline std::vector<std::string>* log = nullptr;
  std::function<void()> onEnter;

  static void describe(ComponentClass<ContactLog> c) {
    c.message("OnContactEnter", &ContactLog::enter)
        .message("OnContactStay", &ContactLog::stay)
        .message("OnContactExit", &ContactLog::exit);
  }

  void enter(Object* other) {
    write("enter", other);
    if (onEnter) onEnter();
  }
  void stay(Object* other) { write("stay", other); }
  void exit(Object* other) { write("exit", other); }

 private:
  void write(const char* what, Object* other) {
    log->push_back(object().name() + " " + what + " " + (other ? other->name() : "-"));
  }
};
ENGINE_COMPONENT(ContactLog);

// Fires a shot from a repeating call, as a tower does: the world's first collider is made inside a step.
class Launcher final : public Component {
 public:
  static void describe(ComponentClass<Launcher> c) { c.message("fire", &Launcher::fire); }
  void fire() {
    Object& shot = object().addChild("shot");
    shot.add<CircleCollider>().radius = 10;
    shot.add<ContactLog>();
  }
};
ENGINE_COMPONENT(Launcher);

class ContactsTest : public ::testing::Test {
 protected:
  ContactsTest() { ContactLog::log = &log; }
  ~ContactsTest() override { ContactLog::log = nullptr; }

  Object& circle(const char* name, Vec2 at, double radius) {
    Object& object = world.scene().createRoot(name);
    object.setPosition(at);
    object.add<CircleCollider>().radius = radius;
    object.add<ContactLog>();
    return object;
  }
  void step() { world.frame(kStepSeconds); }

  World world;
  std::vector<std::string> log;
};

TEST_F(ContactsTest, AFastShotTouchesWhatItCrossesAndTheFirstTouchComesFirst) {
  // 130 units a step: from clear of the first target, across it, to rest on the second.
  Object& shot = circle("shot", {-70, 0}, 10);
  circle("first", {0, 0}, 40);
  circle("second", {110, 0}, 40);
  step();
  ASSERT_TRUE(log.empty());
  shot.setPosition({60, 0});
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"shot enter first", "first enter shot", "shot enter second",
                                           "second enter shot"}));
  log.clear();
  step();
  EXPECT_EQ(log,
            (std::vector<std::string>{"shot exit first", "first exit shot", "shot stay second", "second stay shot"}));
}

TEST_F(ContactsTest, AShotWhoseFlightEndsOnItsTargetTouchesItBeforeTheFlightEnds) {
  // One tick from clear of the target to its centre; the end of the flight removes the shot.
  for (const bool targetExplodesIt : {false, true}) {
    log.clear();
    Object& shot = circle("shot", {-130, 0}, 10);
    const Handle<Object> flying = shot;
    Object& target = circle("target", {0, 0}, 40);
    step();
    bool landed = false;
    tween::move(shot, {0, 0}, kStepSeconds).onComplete([&] {
      landed = true;
      shot.destroy();
    });
    if (targetExplodesIt) target.get<ContactLog>()->onEnter = [&shot] { tween::kill(shot); };
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"shot enter target", "target enter shot"})) << targetExplodesIt;
    EXPECT_EQ(landed, !targetExplodesIt);
    EXPECT_EQ(static_cast<bool>(flying), targetExplodesIt);
    if (flying) flying->destroyNow();
    target.destroyNow();
  }
}

TEST_F(ContactsTest, AShotDestroyedAtItsFirstContactTouchesNothingElse) {
  struct Case {
    bool byTheTarget, now;
    std::vector<std::string> expected;
  } cases[] = {
      // Gone before the target heard of it, the shot never touched it: no enter, and no exit later.
      {false, false, {"shot enter first"}},
      {false, true, {"shot enter first"}},
      // The target that took it hears of the exit, from an object that is gone.
      {true, false, {"shot enter first", "first enter shot", "first exit -"}},
      {true, true, {"shot enter first", "first enter shot", "first exit -"}},
  };
  for (const Case& c : cases) {
    log.clear();
    Object& shot = circle("shot", {-70, 0}, 10);
    Object& first = circle("first", {0, 0}, 40);
    Object& second = circle("second", {110, 0}, 40);
    ContactLog& destroyer = *(c.byTheTarget ? first : shot).get<ContactLog>();
    const Handle<Object> flying = shot;
    destroyer.onEnter = [flying, now = c.now] { now ? flying->destroyNow() : flying->destroy(); };
    step();
    shot.setPosition({60, 0});
    step();
    step();
    EXPECT_EQ(log, c.expected) << c.byTheTarget << c.now;
    first.destroyNow();
    second.destroyNow();
    step();
  }
}

TEST_F(ContactsTest, AShotMadeDuringAStepTakesPartFromWhereItIsMade) {
  Object& tower = world.scene().createRoot("tower");
  tower.setPosition({500, 0});
  tower.add<Launcher>().invoke("fire", 0);
  step();
  circle("target", {500, 30}, 40);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"shot enter target", "target enter shot"}));
}

TEST_F(ContactsTest, ADisabledColliderEndsItsContacts) {
  Object& a = circle("a", {0, 0}, 10);
  circle("b", {15, 0}, 10);
  step();
  a.get<CircleCollider>()->setEnabled(false);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"a enter b", "b enter a", "a exit b", "b exit a"}));
}

TEST_F(ContactsTest, OnlyTriggersTouch) {
  // A button stands in the world beside the fighters; the ground is a box that is a trigger.
  Object& shot = circle("shot", {0, 100}, 10);
  for (const auto& [name, trigger] : {std::pair{"button", false}, std::pair{"BG", true}}) {
    Object& box = world.scene().createRoot(name);
    box.add<BoxCollider>().size = {400, 40};
    box.get<BoxCollider>()->trigger = trigger;
    box.add<ContactLog>();
  }
  step();
  shot.setPosition({0, -100});
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"shot enter BG", "BG enter shot"}));
}

TEST_F(ContactsTest, ABoxIsAHitAreaThatFollowsItsObject) {
  Object& button = world.scene().createRoot("button");
  button.setPosition({200, 100});
  button.setScale(2);
  auto& box = button.add<BoxCollider>();
  box.size = {100, 40};
  step();
  EXPECT_TRUE(box.contains({299, 139}));
  EXPECT_FALSE(box.contains({301, 100}));
  button.setRotation(90);
  EXPECT_TRUE(box.contains({200, 199}));
  EXPECT_FALSE(box.contains({299, 100}));
  EXPECT_EQ(contactsOf(world).at({200, 150}), (std::vector<Collider*>{&box}));
}

}  // namespace
}  // namespace engine::physics
