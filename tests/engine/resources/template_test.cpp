/*
 * Expands XML templates into plain trees of nodes and checks how styles, defined tags, parameters,
 * includes, repeats and conditions are resolved. The fixture serves files from a map and loads a
 * small kit of styles before each expansion, because the Button tag and the style names come from
 * there. A last test covers how resource paths are turned into file paths.
 */
#include "engine/resources/template.h"

#include <gtest/gtest.h>

#include "engine/resources/paths.h"

namespace engine::resources {
namespace {

class Templates : public testing::Test {
 protected:
  // Both styles set an attribute that the body of Button sets too, so a test can see which value
  // wins. The map stands before the library, whose callback reads it.
  std::map<std::string, std::string> files{
      {"Styles/kit.xml", R"(<Styles>
  <Style name="buy" sprite="ui/button_green"/>
  <Style name="big" size="240 80"/>
  <Define tag="Button" text="">
    <Sprite component="BoxCollider TolvicBtn" size="180 60" sprite="ui/button_blue">
      <Label name="text" text="${text}" if="${text}"/>
      <Children/>
    </Sprite>
  </Define>
</Styles>)"},
  };
  TemplateLibrary library{[this](const std::string& file) -> std::optional<std::string> {
    const auto found = files.find(file);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }};

  // Each text gets a file of its own, since the library keeps what it has read.
  TemplateNode expand(const std::string& text) {
    // The counter rises before it is used, so a test's first text is Prefabs/test1. The test of
    // mistakes relies on these numbers.
    const std::string name = "Prefabs/test" + std::to_string(++made);
    files[name + ".xml"] = text;
    library.loadStyles("Styles/kit");
    return library.expand(name);
  }
  int made = 0;
};

TEST_F(Templates, DefinedTagTakesParametersStylesAndChildren) {
  const TemplateNode root = expand(R"(<Panel name="popup">
  <Button name="ok" text="OK" style="buy big" message="okClick"><Sprite name="badge"/></Button>
  <Button name="blank"/>
</Panel>)");
  ASSERT_EQ(root.children.size(), 2u);
  const TemplateNode& ok = root.children[0];
  EXPECT_EQ(ok.tag, "Sprite");
  EXPECT_EQ(*ok.attribute("name"), "ok");
  EXPECT_EQ(*ok.attribute("sprite"), "ui/button_green");  // the use's style beats the body's own value
  EXPECT_EQ(*ok.attribute("size"), "240 80");
  // The Define declares no parameter called message, so the attribute passes through to the root
  // of its body.
  EXPECT_EQ(*ok.attribute("message"), "okClick");
  EXPECT_EQ(ok.attribute("text"), nullptr);  // a parameter, not an attribute of the root
  ASSERT_EQ(ok.children.size(), 2u);
  EXPECT_EQ(*ok.children[0].attribute("text"), "OK");
  EXPECT_EQ(*ok.children[1].attribute("name"), "badge");  // placed at <Children/>
  EXPECT_TRUE(root.children[1].children.empty());         // an empty text drops the label
}

TEST_F(Templates, RepeatCountsFromOneAndConditionsDrop) {
  // Only the three repeats remain: "false" fails an if, and "x" counts as true, so the unless
  // drops its object.
  const TemplateNode root =
      expand(R"(<Grid><Object name="slot${i}" repeat="3"/><Object if="false"/><Object unless="x"/></Grid>)");
  ASSERT_EQ(root.children.size(), 3u);
  EXPECT_EQ(*root.children[2].attribute("name"), "slot3");
}

TEST_F(Templates, IncludeOfADefineFileTakesParametersAndPlacesItsRoot) {
  files["Prefabs/row.xml"] = R"(<Define label="?"><Object name="row"><Label text="${label}"/></Object></Define>)";
  // The Define declares label, which replaces its default "?"; y is not declared, so it lands on
  // the included root.
  const TemplateNode root = expand(R"(<Panel><Include src="Prefabs/row" label="Gold" y="20"/></Panel>)");
  const TemplateNode& row = root.children.at(0);
  EXPECT_EQ(*row.attribute("y"), "20");
  EXPECT_EQ(*row.children.at(0).attribute("text"), "Gold");
}

TEST_F(Templates, MistakesNameTheirFileAndLine) {
  // Includes itself without end, so only a limit on depth can stop the expansion.
  files["Prefabs/self.xml"] = R"(<Object><Include src="Prefabs/self"/></Object>)";
  const struct {
    std::string text, message;
  } cases[] = {
      {"<Panel>\n  <Object style=\"nope\"/>\n</Panel>", "Prefabs/test1.xml:2: no style \"nope\""},
      {"<Panel>\n\n  <Label text=\"${missing}\"/></Panel>", "Prefabs/test2.xml:3: no parameter \"missing\""},
      {"<Panel>\n  <Object repeat=\"many\"/></Panel>", "Prefabs/test3.xml:2: repeat wants"},
      {"<Panel>\n  <Include src=\"Prefabs/absent\"/></Panel>", "Prefabs/absent.xml:0: cannot be read"},
      {"<Panel>\n  <Object>\n</Panel>", "Prefabs/test5.xml:3:"},
      {"<Panel><Include src=\"Prefabs/self\"/></Panel>", "too deeply"},
  };
  for (const auto& c : cases) {
    try {
      expand(c.text);
      ADD_FAILURE() << c.text;
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(ResourcePaths, PathsThatCouldLeaveTheContentFolderNameNothing) {
  // "Prefabs//x" and "./x" would stay inside the folder, yet they name nothing either.
  for (const char* path : {"../secret", "/etc/passwd", "Prefabs/../../x", "Prefabs\\x", "", "Prefabs//x", "./x"})
    EXPECT_EQ(locate(path, ".xml"), std::nullopt) << path;
  EXPECT_EQ(locate("Prefabs/Player", ".xml"), root() / "Prefabs/Player.xml");
}

}  // namespace
}  // namespace engine::resources
