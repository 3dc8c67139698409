/*
 * Writes small JSON indexes and PNG pages into a folder and loads them through AtlasLibrary.
 * Loading an atlas reads its index and makes its sprites known by name; the page image is read
 * when a sprite's page is first drawn. Faults in an index therefore show at load(), and faults in
 * an image at drawn(). The memory texture maker counts the textures made and lets the tests read
 * their pixels.
 */
#include "engine/render/atlas_library.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/resources/content_error.h"
#include "support/memory_texture.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;
using resources::ContentError;
using testing::HasSubstr;

// A folder of baked atlases, written afresh for each test.
class Atlases : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time in separate folders.
    folder = fs::temp_directory_path() / ("atlases-" + std::to_string(getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The temporary stream closes at the end of the statement, so the file is complete on return.
  void write(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }
  // A page of premultiplied pixels, R, G, B, A in memory.
  void writePage(const std::string& name, int width, int height, const std::vector<std::uint32_t>& pixels) const {
    // RGBA32 means this byte order in memory on any machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    // Copied row by row, since a surface's pitch may be wider than its pixels.
    for (int y = 0; y < height; ++y)
      std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                  &pixels[static_cast<std::size_t>(y * width)], static_cast<std::size_t>(width) * 4);
    ASSERT_EQ(IMG_SavePNG(surface, (folder / name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
  }
  void writeUiAtlas() const {
    std::vector<std::uint32_t> pixels(8 * 4, 0);
    // Row 1, column 5. On a little-endian machine the bytes are 40 00 00 80: red 0x40, alpha 0x80.
    pixels[1 * 8 + 5] = 0x80000040;  // half-covering dark red, premultiplied
    writePage("ui-0.png", 8, 4, pixels);
    write("ui.json", R"({
  "pages": [{"file": "ui-0.png", "width": 8, "height": 4}],
  "sprites": {
    "button": {"page": "ui-0.png", "rect": [4, 0, 4, 4], "box": [-20, -10, 20, 30], "slice": [5, 6, 7, 8]},
    "dot": {"page": "ui-0.png", "rect": [0, 2, 2, 2], "box": [-1, -1, 1, 1]}
  }
})");
  }

  // The message of the error that loading `atlas` gives.
  std::string loadError(const std::string& atlas) {
    // A fresh library for each call, so one failed load cannot affect the next.
    AtlasLibrary library(folder, maker);
    try {
      library.load(atlas);
    } catch (const ContentError& error) {
      return error.what();
    }
    return "loaded";
  }

  fs::path folder;
  // Outlives the libraries that the tests make, which are given it on construction.
  support::MemoryTextureMaker maker;
};

TEST_F(Atlases, SpritesAreFoundByNameWithTheirPlaceSizeAndBorders) {
  writeUiAtlas();
  // A second atlas may use the same page file; sprite names are what must differ.
  write("icons.json", R"({"pages": [{"file": "ui-0.png", "width": 8, "height": 4}],
    "sprites": {"gem": {"page": "ui-0.png", "rect": [0, 0, 2, 2], "box": [0, 0, 64, 64]}}})");
  AtlasLibrary library(folder, maker);
  library.load("ui");
  library.load("icons");
  library.load("ui");  // again: nothing new, and no clash with itself
  // button, dot and gem.
  EXPECT_EQ(library.spriteCount(), 3u);

  const SpriteFrame* button = library.findSprite("button");
  ASSERT_NE(button, nullptr);
  // The rect divided by the page size: x from 4 / 8 to 8 / 8, y from 0 / 4 to 4 / 4.
  EXPECT_EQ(button->uv.min, Vec2(0.5, 0));
  EXPECT_EQ(button->uv.max, Vec2(1, 1));
  EXPECT_EQ(button->box.min, Vec2(-20, -10));
  EXPECT_EQ(button->box.max, Vec2(20, 30));
  EXPECT_EQ(button->slice.left, 5);
  EXPECT_EQ(button->slice.top, 6);
  EXPECT_EQ(button->slice.right, 7);
  EXPECT_EQ(button->slice.bottom, 8);
  // Its index entry gives no slice, which reads as no borders.
  EXPECT_FALSE(library.findSprite("dot")->slice.any());
  EXPECT_NE(library.findSprite("gem"), nullptr);
  EXPECT_EQ(library.findSprite("nothing"), nullptr);
}

TEST_F(Atlases, APageLoadsWhenFirstDrawnWithItsPremultipliedPixelsAsBaked) {
  writeUiAtlas();
  AtlasLibrary library(folder, maker);
  library.load("ui");
  // The index alone has been read so far.
  EXPECT_EQ(library.pagesLoaded(), 0u);
  EXPECT_EQ(maker.made(), 0);

  const Texture& drawn = library.findSprite("button")->page->drawn();
  EXPECT_EQ(&library.findSprite("button")->page->drawn(), &drawn);  // once
  EXPECT_EQ(library.pagesLoaded(), 1u);
  EXPECT_EQ(maker.made(), 1);
  // The cast to a reference throws if the texture is not the maker's kind.
  const auto& pixels = dynamic_cast<const support::MemoryTexture&>(drawn);
  // Multiplying by alpha once more would turn red 0x40 into about 0x20, and dividing by it would
  // give about 0x80.
  EXPECT_EQ(pixels.at(5, 1), 0x80000040u);  // neither premultiplied again nor undone
  EXPECT_EQ(pixels.at(4, 1), 0u);
}

TEST_F(Atlases, BadIndexesNameTheirFileAndLine) {
  writeUiAtlas();
  write("broken.json", "{\n  \"pages\": [\n    {\"file\": \"ui-0.png\",,}\n]}");
  // 4 + 5 = 9, one pixel past the page's width of 8.
  write("outside.json", R"({"pages": [{"file": "ui-0.png", "width": 8, "height": 4}],
    "sprites": {
      "wide": {"page": "ui-0.png", "rect": [4, 0, 5, 4], "box": [0, 0, 1, 1]}}})");
  write("climbing.json", R"({"pages": [{"file": "../ui-0.png", "width": 8, "height": 4}], "sprites": {}})");
  write("rooted.json", R"({"pages": [{"file": "/ui-0.png", "width": 8, "height": 4}], "sprites": {}})");
  // The valid sprite comes first and the clashing one second, to see whether the first is kept
  // when the load fails.
  write("twice.json", R"({"pages": [{"file": "ui-0.png", "width": 8, "height": 4}],
    "sprites": {"own": {"page": "ui-0.png", "rect": [0, 0, 1, 1], "box": [0, 0, 1, 1]},
                "button": {"page": "ui-0.png", "rect": [0, 0, 1, 1], "box": [0, 0, 1, 1]}}})");
  // Left and right borders take 6 + 6 = 12 of a box 10 wide. They are measured against the box,
  // not the 1-pixel rect.
  write("borders.json", R"({"pages": [{"file": "ui-0.png", "width": 8, "height": 4}],
    "sprites": {"fat": {"page": "ui-0.png", "rect": [0, 0, 1, 1], "box": [0, 0, 10, 10], "slice": [6, 0, 6, 0]}}})");

  EXPECT_THAT(loadError("broken"), HasSubstr("broken.json:3:"));
  EXPECT_THAT(loadError("outside"), HasSubstr("outside.json:3: sprite \"wide\" lies outside its page"));
  EXPECT_THAT(loadError("climbing"), HasSubstr("climbing.json:1: page \"../ui-0.png\" must stay inside"));
  EXPECT_THAT(loadError("rooted"), HasSubstr("must stay inside"));
  EXPECT_THAT(loadError("borders"), HasSubstr("borders.json:2: sprite \"fat\" has borders that do not fit"));
  EXPECT_THAT(loadError("../ui"), HasSubstr("must stay inside the atlas folder"));
  EXPECT_THAT(loadError("absent"), HasSubstr("absent.json:0: there is no such atlas index"));

  // A clash between atlases names both, and the index that failed leaves nothing behind.
  AtlasLibrary library(folder, maker);
  library.load("ui");
  EXPECT_THROW(
      {
        try {
          library.load("twice");
        } catch (const ContentError& error) {
          // The message is checked here and the error thrown on, so that EXPECT_THROW still sees
          // it.
          EXPECT_THAT(error.what(), HasSubstr("twice.json:3: sprite \"button\" is also in atlas \"ui\""));
          throw;
        }
      },
      ContentError);
  // Sprites are kept from an index that loads whole, or not at all.
  EXPECT_EQ(library.findSprite("own"), nullptr);
}

TEST_F(Atlases, APageMissingOrOtherThanIndexedFailsWhenDrawnNamingIt) {
  writeUiAtlas();
  write("lost.json", R"({"pages": [{"file": "gone.png", "width": 8, "height": 4}],
    "sprites": {"ghost": {"page": "gone.png", "rect": [0, 0, 1, 1], "box": [0, 0, 1, 1]}}})");
  // The index claims a width of 16 for a PNG that is 8 wide.
  write("resized.json", R"({"pages": [{"file": "ui-0.png", "width": 16, "height": 4}],
    "sprites": {"stretched": {"page": "ui-0.png", "rect": [0, 0, 1, 1], "box": [0, 0, 1, 1]}}})");
  AtlasLibrary library(folder, maker);
  // Both load without complaint, because the image files are not opened yet.
  library.load("lost");
  library.load("resized");
  EXPECT_THROW(library.findSprite("ghost")->page->drawn(), ContentError);
  try {
    library.findSprite("stretched")->page->drawn();
    // Reached if drawn() did not throw; without it the test would pass in silence.
    ADD_FAILURE() << "a page of another size was taken";
  } catch (const ContentError& error) {
    EXPECT_THAT(error.what(), HasSubstr("ui-0.png:0: the atlas page is 8 × 4 pixels, its index says 16 × 4"));
  }
}

}  // namespace
}  // namespace engine::render
