/*
 * Checks how a component class publishes members under names and how the engine works through
 * those names: text is parsed into fields, objects are bound to handle fields, components are made
 * from a class name and messages are sent as strings. Fighter holds fields of many types and
 * records what reaches it in `shown` and `heard`. Archer and Knight derive from it to show what a
 * variant takes over. The Fields fixture makes components by name on one root object and writes
 * them through their field table, so the tests read the plain members only to check the outcome.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/probe.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

enum class Facing { Left, Right };

class Fighter : public Component {
 public:
  int hp = 0;
  std::int64_t gold = 0;
  float speed = 0;
  double reach = 0;
  bool boss = false;
  std::string title;
  Vec2 offset{0, 0};
  Color tint;
  Facing facing = Facing::Left;
  Handle<Object> target;
  Handle<Probe> probe;
  std::vector<Handle<Object>> team;
  std::string shown;
  std::vector<std::string> heard;

  // The brackets show that the text went through this setter and was not stored straight into a
  // string: "hi" must come out as "[hi]".
  void setLabel(const std::string& text) { shown = "[" + text + "]"; }
  void hit() { heard.push_back("hit"); }
  // A missing sender is logged as "none", so a message sent without one can be told from one sent
  // by an object.
  void click(Object* sender) { heard.push_back("click:" + (sender ? sender->name() : std::string("none"))); }

  static void describe(ComponentClass<Fighter> c) {
    c.field("hp", &Fighter::hp).field("gold", &Fighter::gold).field("speed", &Fighter::speed);
    c.field("reach", &Fighter::reach).field("boss", &Fighter::boss).field("title", &Fighter::title);
    c.field("offset", &Fighter::offset).field("tint", &Fighter::tint);
    // An enum field brings its own table of words. Text outside the table, such as "up", is
    // refused with an exception.
    c.field("facing", &Fighter::facing, {{"left", Facing::Left}, {"right", Facing::Right}});
    c.field("target", &Fighter::target).field("probe", &Fighter::probe).field("team", &Fighter::team);
    // This field has a setter behind it instead of a data member, so assigning "label" runs
    // setLabel.
    c.field("label", &Fighter::setLabel);
    // Handlers may take no argument, like hit, or the sending object, like click.
    c.message("hit", &Fighter::hit).message("OnClick", &Fighter::click);
  }
};
ENGINE_COMPONENT(Fighter);

// A variant is its differences: it has every field and message of its base, and one more of each.
class Archer : public Fighter {
 public:
  int arrows = 0;
  void shoot() { heard.push_back("shoot"); }
  static void describe(ComponentClass<Archer> c) {
    // Archer's describe hides the inherited one, so the base has to be described explicitly on the
    // same class. Without this call "hp" and "hit" would not be registered here.
    Fighter::describe(c);
    c.field("arrows", &Archer::arrows).message("shoot", &Archer::shoot);
  }
};
ENGINE_COMPONENT(Archer);

// Declares nothing of its own, so it has its base's.
class Knight : public Fighter {};
ENGINE_COMPONENT(Knight);

struct Fields : ::testing::Test {
  World world;
  // Initialised from `world`, so it must stay declared after it.
  Object& object = world.scene().createRoot("hero");

  // The cast to a reference throws std::bad_cast if the named class is not a Fighter; Archer and
  // Knight pass because they derive from it.
  Fighter& make(std::string_view className) { return dynamic_cast<Fighter&>(object.add(className)); }
  // ASSERT_NE can only be used in a function returning void. When it fails it leaves this helper,
  // not the calling test, which carries on.
  static void set(Component& c, std::string_view field, std::string_view text) {
    const FieldInfo* info = c.componentClass().field(field);
    ASSERT_NE(info, nullptr) << field;
    info->fromText(c, text);
  }
};

TEST_F(Fields, ValuesAreReadFromText) {
  Fighter& f = make("Fighter");
  set(f, "hp", "-12");
  set(f, "gold", "9000000000");
  set(f, "speed", "1.25");
  set(f, "reach", "0.1");
  set(f, "boss", "true");
  set(f, "title", "Tide caller");
  set(f, "offset", "-3.5 60");
  set(f, "tint", "#ff000080");
  set(f, "facing", "right");
  set(f, "label", "hi");
  EXPECT_EQ(f.hp, -12);
  // The number does not fit in 32 bits, so this catches a parser that goes through int.
  EXPECT_EQ(f.gold, 9'000'000'000);
  EXPECT_EQ(f.speed, 1.25f);
  // 0.1 has no exact binary form, so equality holds only if the text is read at full double
  // precision. Going through float would give about 0.1000000015.
  EXPECT_EQ(f.reach, 0.1);
  EXPECT_TRUE(f.boss);
  EXPECT_EQ(f.title, "Tide caller");
  EXPECT_EQ(f.offset, Vec2(-3.5, 60));
  // The hex pairs map to 0..1 by dividing by 255: ff becomes 1 and the alpha pair 80 is 128 / 255.
  EXPECT_EQ(f.tint, (Color{1, 0, 0, 128 / 255.f}));
  EXPECT_EQ(f.facing, Facing::Right);
  EXPECT_EQ(f.shown, "[hi]");
}

TEST_F(Fields, BadTextIsAnErrorThatQuotesIt) {
  Fighter& f = make("Fighter");
  // Covers trailing characters, empty text, a number above the int maximum of 2147483647, a vector
  // with one part missing or unreadable, a colour without its "#" or with too few digits, and an
  // unknown enum word.
  const std::pair<std::string_view, std::string_view> bad[] = {
      {"hp", "12x"},   {"hp", ""},        {"hp", "3000000000"}, {"speed", "fast"}, {"boss", "yes"},
      {"offset", "3"}, {"offset", "3 y"}, {"tint", "ff0000"},   {"tint", "#ff00"}, {"facing", "up"},
  };
  for (const auto& [field, text] : bad) {
    const FieldInfo* info = f.componentClass().field(field);
    try {
      info->fromText(f, text);
      // ADD_FAILURE does not return, so the remaining pairs are still tried.
      ADD_FAILURE() << field << " took \"" << text << "\"";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr("\"" + std::string(text) + "\"")) << field;
    }
  }
  // Three bad texts were given to "hp". It is still 0, so a refused text leaves nothing behind,
  // not even the 12 of "12x".
  EXPECT_EQ(f.hp, 0);
}

TEST_F(Fields, ReferencesBindObjectsAndTheirComponents) {
  Fighter& f = make("Fighter");
  Object& enemy = world.scene().createRoot("enemy");
  Probe& probe = enemy.add<Probe>();
  const ComponentClassInfo& info = f.componentClass();
  EXPECT_TRUE(info.field("target")->isReference());
  EXPECT_FALSE(info.field("hp")->isReference());
  info.field("target")->bind(f, enemy);
  // The same object is bound here as for "target", but the handle ends up on the Probe component
  // found on it.
  info.field("probe")->bind(f, enemy);
  // Binding a list field appends, so two calls give two entries in call order.
  info.field("team")->bind(f, enemy);
  info.field("team")->bind(f, object);
  EXPECT_TRUE(info.field("team")->list);
  EXPECT_EQ(f.target.get(), &enemy);
  EXPECT_EQ(f.probe.get(), &probe);
  ASSERT_EQ(f.team.size(), 2u);
  EXPECT_EQ(f.team[1].get(), &object);
  try {
    // "hero" carries a Fighter but no Probe, so there is nothing to bind and the error names the
    // object.
    info.field("probe")->bind(f, object);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_THAT(error.what(), HasSubstr("\"hero\""));
  }
}

TEST_F(Fields, ClassesAreMadeByNameAndUnknownNamesAreErrorsThatNameThem) {
  EXPECT_NE(dynamic_cast<Archer*>(&object.add("Archer")), nullptr);
  EXPECT_EQ(object.get<Archer>()->componentClass().name, "Archer");
  try {
    object.add("Archr");
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_THAT(error.what(), HasSubstr("\"Archr\""));
  }
  // An unknown field gives null, while an unknown class name throws.
  EXPECT_EQ(ComponentRegistry::global().find("Fighter")->field("nothing"), nullptr);
}

TEST_F(Fields, AVariantHasItsBasesFieldsAndMessages) {
  Fighter& archer = make("Archer");
  Fighter& knight = make("Knight");
  set(archer, "hp", "5");
  set(archer, "arrows", "3");
  set(knight, "title", "Sir");
  EXPECT_EQ(archer.hp, 5);
  EXPECT_EQ(dynamic_cast<Archer&>(archer).arrows, 3);
  EXPECT_EQ(knight.title, "Sir");
  EXPECT_EQ(knight.componentClass().field("arrows"), nullptr);
  // Both components sit on the same object, so each send is offered to both. Knight has no "shoot"
  // and is passed over without an error.
  object.send("shoot");
  object.send("hit");
  EXPECT_THAT(archer.heard, ::testing::ElementsAre("shoot", "hit"));
  EXPECT_THAT(knight.heard, ::testing::ElementsAre("hit"));
}

TEST(Messages, GoToActiveObjectsOnlyAndNeedNoReceiver) {
  World world;
  Object& root = world.scene().createRoot("root");
  Object& on = root.addChild("on");
  Object& off = root.addChild("off");
  Object& under = off.addChild("under");
  Object& kept = world.scene().createRoot("kept");
  world.keepAcrossScenes(kept);
  // Order used by the checks below: root, on, off, under, kept.
  Fighter* fighters[] = {&root.add<Fighter>(), &on.add<Fighter>(), &off.add<Fighter>(), &under.add<Fighter>(),
                         &kept.add<Fighter>()};
  off.setActive(false);

  // send stays on the one object, so "on" does not hear this click; broadcast also goes down to
  // the children.
  root.send("OnClick", &on);
  root.broadcast("hit");
  // Reaches the persistent root and the active children of the roots too. No sender is given,
  // hence "click:none".
  world.broadcastToRoots("OnClick");
  // "under" was never switched off itself, but its parent is inactive, so the message is dropped.
  under.send("hit");
  root.send("nobody answers this");
  EXPECT_THAT(fighters[0]->heard, ::testing::ElementsAre("click:on", "hit", "click:none"));
  EXPECT_THAT(fighters[1]->heard, ::testing::ElementsAre("hit", "click:none"));
  EXPECT_TRUE(fighters[2]->heard.empty());
  EXPECT_TRUE(fighters[3]->heard.empty());
  EXPECT_THAT(fighters[4]->heard, ::testing::ElementsAre("click:none"));
}

}  // namespace
}  // namespace engine::testing
