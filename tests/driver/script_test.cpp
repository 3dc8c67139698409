/*
 * Feeds short scripts to parseScript and checks what comes back. Good scripts must yield commands
 * with their line, text, verb and arguments; bad ones must throw a ScriptError that carries the
 * line number, the line's text and the reason. Nothing is executed, so no game is started.
 */
#include "driver/script.h"

#include <gtest/gtest.h>

namespace driver {
namespace {

TEST(Script, ReadsEachCommandWithItsArguments) {
  const auto commands = parseScript(
      "# a comment line\n"
      "give userData {\"hero\": \"3\", \"gold\": 100}\n"
      "\n"
      "start   # the title\n"
      "until scene Title\n"
      "tap characterPopup/atk/up\n"
      "type  Two words\n"
      "key back 0.5\n"
      "tree\n");
  // Seven of the nine lines are commands, as the comment line and the blank one yield none. A
  // wrong count ends the test here, before the indexing below could run past the end.
  ASSERT_EQ(commands.size(), 7u);
  EXPECT_EQ(commands[0].line, 2);
  EXPECT_EQ(commands[0].verb, "give");
  // Only the first space splits here; the JSON keeps its own spaces and quotes as one argument.
  EXPECT_EQ(commands[0].arguments, (std::vector<std::string>{"userData", R"({"hero": "3", "gold": 100})"}));
  EXPECT_EQ(commands[1].line, 4);
  EXPECT_EQ(commands[1].text, "start");
  EXPECT_TRUE(commands[1].arguments.empty());
  EXPECT_EQ(commands[2].arguments, (std::vector<std::string>{"scene", "Title"}));
  EXPECT_EQ(commands[3].arguments, (std::vector<std::string>{"characterPopup/atk/up"}));
  EXPECT_EQ(commands[4].arguments, (std::vector<std::string>{"Two words"}));
  EXPECT_EQ(commands[5].arguments, (std::vector<std::string>{"back", "0.5"}));
  EXPECT_TRUE(commands[6].arguments.empty());
}

// A # after a space starts a comment, as in "start   # the title"; one inside a word stays text.
TEST(Script, KeepsAMarkInsideAWord) {
  const auto commands = parseScript("type [ff0000]red#1\n");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].arguments[0], "[ff0000]red#1");
}

TEST(Script, NamesTheFirstLineAtFaultAndWhy) {
  struct Case {
    const char* script;
    int line;
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"start\njump high\n", 2, "jump high", "there is no command \"jump\""},
      {"tap\n", 1, "tap", "tap takes 1 argument, not 0"},
      {"start\n\ndrag a 1\n", 3, "drag a 1", "drag takes 3 arguments, not 2"},
      {"key\n", 1, "key", "key takes 1 to 2 arguments, not 0"},
      {"until visible a\n", 1, "until visible a", "until waits for \"scene NAME\", \"shown PATH\" or \"gone PATH\""},
      {"key up\n", 1, "key up", "a key is back, left or right"},
      {"wait soon\n", 1, "wait soon", "\"soon\" is not a number"},
      {"wait -1\n", 1, "wait -1", "\"-1\" is not a number of seconds (0 or more)"},
      {"hold a 1s\n", 1, "hold a 1s", "\"1s\" is not a number"},
      {"frames 0\n", 1, "frames 0", "frames needs at least one frame"},
      {"frames many\n", 1, "frames many", "\"many\" is not a count"},
      {"shot\n", 1, "shot", "shot takes 1 argument, not 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      parseScript(c.script);
      // Reached only when parseScript returns without throwing.
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line, c.line);
      EXPECT_EQ(error.text, c.text);
      EXPECT_STREQ(error.what(), c.why);
    }
  }
}

}  // namespace
}  // namespace driver
