/*
 * Writes an atlas index to text and reads it back, then feeds broken texts to the reader and
 * checks its messages. The path given to read() serves as the name in those messages; the text
 * itself comes from the string.
 */
#include "engine/render/atlas_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/content_error.h"

namespace engine::render {
namespace {

// The message that reading an index gives, or "read" when it is sound.
std::string readingError(const std::string& text) {
  // Any other exception passes through and fails the test.
  try {
    AtlasIndex::read(text, "ui/index.txt");
  } catch (const resources::ContentError& error) {
    return error.what();
  }
  return "read";
}

TEST(AtlasIndex, ReadsWhatItWrites) {
  AtlasIndex index;
  index.pages = {{"page0.png", 256, 128}};
  // In order: name, page number, area as x, y, width and height, box corners, and the slice from
  // left to bottom.
  index.sprites = {{"ui/button", 0, {2, 4, 40, 20}, {{-20, 0}, {20, 10}}, {4, 3, 2, 1}}};
  const AtlasIndex read = AtlasIndex::read(index.write(), "ui/index.txt");
  ASSERT_EQ(read.pages.size(), 1u);
  EXPECT_EQ(read.pages[0].file, "page0.png");
  ASSERT_EQ(read.sprites.size(), 1u);
  EXPECT_EQ(read.sprites[0].name, "ui/button");
  EXPECT_EQ(read.sprites[0].area.width, 40);
  EXPECT_EQ(read.sprites[0].box.max, Vec2(20, 10));
  EXPECT_EQ(read.sprites[0].slice.left, 4);
  EXPECT_EQ(read.sprites[0].slice.bottom, 1);
}

TEST(AtlasIndex, FaultsNameTheFileAndLine) {
  const std::string header = "quelbrine-atlas 1\n";
  struct Case {
    std::string text, message;
  };
  // The sprite that lies outside starts at 4 and is 5 wide, reaching 9 on a page of 8. The one
  // that names no page asks for page 0 when none was declared.
  const Case cases[] = {
      {"an old index\n", "ui/index.txt:1: not an atlas index"},
      {header + "page page0.png 256\n", "ui/index.txt:2: a page needs a file, a width and a height"},
      {header + "page page0.png 8 8\nsprite a 0 4 4 5 5 0 0 1 1 0 0 0 0\n", "ui/index.txt:3: sprite a lies outside"},
      {header + "sprite a 0 0 0 1 1 0 0 1 1 0 0 0 0\n", "ui/index.txt:2: sprite a names no page"},
      {header + "shelf 3\n", "ui/index.txt:2: unknown line \"shelf\""},
      // A page's file lies beside its index, and nowhere else.
      {header + "page ../../secret.png 8 8\n", "ui/index.txt:2: page \"../../secret.png\" must be a file beside"},
      {header + "page /etc/page.png 8 8\n", "ui/index.txt:2: page \"/etc/page.png\" must be a file beside"},
      {header + "page .. 8 8\n", "must be a file beside"},
  };
  // A part of the message is enough, so a case may give just its beginning.
  for (const Case& c : cases) EXPECT_THAT(readingError(c.text), testing::HasSubstr(c.message)) << c.text;
}

}  // namespace
}  // namespace engine::render
