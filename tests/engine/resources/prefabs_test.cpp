/*
 * Builds objects from XML held in memory and checks the result: the tree, the component fields,
 * the references between objects and the pictures asked for ahead of use. The template library
 * reads through a callback into the fixture's map, so a test puts its text there before it asks
 * for the name. Two small components give the templates fields to set, and a sprite source with
 * counters records which pages and atlases are wanted. Mistakes are expected as ContentError,
 * matched by a part of the message.
 */
#include "engine/resources/prefabs.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/scene/component_class.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/sprite.h"

namespace engine {
namespace {

// Components with the kinds of field that templates set.
class PrefabGauge : public Component {
 public:
  double level = 0;
  std::string caption;
  Handle<Object> target;
  std::vector<Handle<Object>> rows;
  static void describe(ComponentClass<PrefabGauge> c) {
    c.field("level", &PrefabGauge::level).field("caption", &PrefabGauge::caption).field("target", &PrefabGauge::target);
    c.field("rows", &PrefabGauge::rows);
  }
};
ENGINE_COMPONENT(PrefabGauge);

// Shares the field name "caption" with the gauge, so an object that carries both components shows
// which of them an attribute reaches.
class PrefabMarker : public Component {
 public:
  std::string caption;
  static void describe(ComponentClass<PrefabMarker> c) { c.field("caption", &PrefabMarker::caption); }
};
ENGINE_COMPONENT(PrefabMarker);

class Prefab : public testing::Test {
 protected:
  // The order of these members matters: the library's callback reads the map, and prefabs is built
  // from the world and the library, so each comes after what it uses.
  std::map<std::string, std::string> files;
  resources::TemplateLibrary library{[this](const std::string& file) -> std::optional<std::string> {
    const auto found = files.find(file);
    return found == files.end() ? std::nullopt : std::optional(found->second);
  }};
  World world;
  Prefabs prefabs{world, library};

  std::unique_ptr<Object> make(const std::string& text) {
    // The map grows with each call, so every template gets a new name: t0, then t1 and so on.
    const std::string name = "Prefabs/t" + std::to_string(files.size());
    files[name + ".xml"] = text;
    return prefabs.instantiate(name);
  }
};

TEST_F(Prefab, PlacesObjectsSetsFieldsAndBindsReferences) {
  // The target names an object that stands further down in the text, so it can be bound only once
  // the children exist.
  const auto root = make(R"(<PrefabGauge name="bar" level="0.5" x="10" y="-20" scale="2" target="Child/mark">
  <Object name="Child">
    <PrefabMarker name="mark" caption="hello" component="PrefabGauge" PrefabGauge.caption="only the gauge" rotation="90"/>
    <Object field="rows" active="false"/>
  </Object>
  <Object field="rows"/>
</PrefabGauge>)");
  PrefabGauge& gauge = *root->get<PrefabGauge>();
  EXPECT_EQ(root->name(), "bar");
  EXPECT_EQ(root->position(), Vec2(10, -20));
  EXPECT_EQ(root->scale(), Vec2(2, 2));
  EXPECT_EQ(gauge.level, 0.5);
  Object* mark = root->find("Child/mark");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(gauge.target.get(), mark);
  EXPECT_EQ(mark->get<PrefabMarker>()->caption, "hello");
  // The plain caption went to the marker, the component of the tag; the one with the class name in
  // front went to the gauge that the component attribute added.
  EXPECT_EQ(mark->get<PrefabGauge>()->caption, "only the gauge");
  EXPECT_EQ(mark->rotation(), 90);
  ASSERT_EQ(gauge.rows.size(), 2u);  // every object bound to a list field, in document order
  // This row has no name attribute and takes the name of its field. It is the one nested under
  // Child, which shows that binding reaches past direct children.
  EXPECT_EQ(gauge.rows[0]->name(), "rows");
  EXPECT_FALSE(gauge.rows[0]->activeSelf());
}

TEST_F(Prefab, MistakesNameTheirFileAndLine) {
  // The expected text starts at the line number, since the file's name changes from case to case.
  // 1e999 is beyond the largest double, about 1.8e308, and must be refused rather than become
  // infinity.
  const struct {
    std::string text, message;
  } cases[] = {
      {"<PrefabGauge>\n  <Nothing/>\n</PrefabGauge>", ":2: no component \"Nothing\""},
      {"<PrefabGauge>\n  <PrefabMarker level=\"1\"/>\n</PrefabGauge>", ":2: no component here has a field \"level\""},
      {"<PrefabGauge level=\"high\"/>", ":1: level: \"high\" is not a number"},
      {"<PrefabGauge target=\"nowhere\"/>", ":1: no object \"nowhere\" from here"},
      {"<Object>\n\n  <Object field=\"rows\"/></Object>", ":3: no enclosing component has a field \"rows\""},
      {"<Object x=\"1e999\"/>", ":1: x:"},
  };
  for (const auto& c : cases) {
    try {
      make(c.text);
      ADD_FAILURE() << c.text;
    } catch (const resources::ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST_F(Prefab, ScenesReferAcrossTheirRoots) {
  // The gauge is a root itself and its target lies under a later root, so the path has to be
  // looked up from the scene, beginning with a root's name.
  files["Scenes/Test.xml"] =
      R"(<Scene><PrefabGauge name="hud" target="world/hero"/><Object name="world"><Object name="hero"/></Object></Scene>)";
  prefabs.fill(world.scene(), "Scenes/Test");
  ASSERT_EQ(world.scene().rootCount(), 2u);
  EXPECT_EQ(world.scene().find("hud")->get<PrefabGauge>()->target.get(), world.scene().find("world/hero"));
}

// Sprites of one page, and the atlas "effects", that count what a scene asks to have read ahead.
class WantedPages : public render::SpriteSource {
 public:
  class Page : public render::Texture {
   public:
    int width() const override { return 4; }
    int height() const override { return 4; }
    void update(const render::PixelRect&, const std::uint32_t*) override {}
    void want() const override { ++wanted; }
    // Mutable because want() is const, as is wantAtlas() below.
    mutable int wanted = 0;
  };

  const render::SpriteFrame* findSprite(std::string_view name) const override {
    return name == "hero1" ? &portrait : nullptr;
  }
  // False means that the name is unknown, which the scene reader turns into a mistake.
  bool wantAtlas(std::string_view name) const override {
    if (name != "effects") return false;
    ++atlasesWanted;
    return true;
  }

  Page page;
  render::SpriteFrame portrait{&page, {}, {}, {}};
  mutable int atlasesWanted = 0;
};

TEST_F(Prefab, ReadingATemplateAheadAsksForItsPicturesAndMakesNothing) {
  WantedPages pages;
  // Set before anything is read, or the requests would not reach these counters.
  widgets::spriteSettingsOf(world).sprites = &pages;
  // The face sits two levels down, so the whole tree has to be searched; the bare sprite names no
  // picture and adds nothing to the count.
  files["Prefabs/Foe.xml"] =
      R"(<Object name="foe"><Object name="body"><Sprite name="face" sprite="hero1"/></Object><Sprite name="bare"/></Object>)";
  prefabs.readAhead("Prefabs/Foe");
  EXPECT_EQ(pages.page.wanted, 1);
  EXPECT_EQ(world.scene().rootCount(), 0u);
}

TEST_F(Prefab, AScenesPagesAreAskedForAsItIsBuiltAndAWrongNameIsAMistake) {
  WantedPages pages;
  widgets::spriteSettingsOf(world).sprites = &pages;
  files["Scenes/Battle.xml"] = R"(<Scene atlases="effects" sprites="hero1"><Object name="field"/></Scene>)";
  prefabs.fill(world.scene(), "Scenes/Battle");
  EXPECT_EQ(pages.atlasesWanted, 1);
  EXPECT_EQ(pages.page.wanted, 1);

  // The atlases attribute is a list parted by spaces: "effects" is known here, so the message must
  // name "ui" alone. Paths that climb out with ".." are reported just like names that do not
  // exist.
  const struct {
    std::string scene, message;
  } cases[] = {
      {R"(<Scene atlases="effects ui"/>)", "no atlas is named \"ui\""},
      {R"(<Scene sprites="hero9"/>)", "no sprite is named \"hero9\""},
      {R"(<Scene music="calm"/>)", "<Scene> takes no attribute \"music\""},
      {R"(<Scene sounds="Sounds/none"/>)", "no sound is named \"Sounds/none\""},
      {R"(<Scene sounds="../Sounds/coin"/>)", "no sound is named \"../Sounds/coin\""},
      {R"(<Scene skeletons="Skeletons/none"/>)", "no folder of skeletons is named \"Skeletons/none\""},
      {R"(<Scene skeletons="../Skeletons"/>)", "no folder of skeletons is named \"../Skeletons\""},
  };
  for (const auto& c : cases) {
    const std::string name = "Scenes/Wrong" + std::to_string(files.size());
    files[name + ".xml"] = c.scene;
    try {
      prefabs.fill(world.scene(), name);
      ADD_FAILURE() << c.scene;
    } catch (const resources::ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
