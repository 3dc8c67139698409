// The baker as the build runs it, on the small art/test folder, read back through the atlases.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "engine/render/atlases.h"
#include "support/memory_texture.h"

namespace engine::render {
namespace {

class BakedAtlas : public ::testing::Test {
 protected:
  support::MemoryTextureMaker maker;
  Atlases atlases{Atlases::besideBinary(), maker};

  const SpriteFrame& sprite(std::string_view name) {
    const SpriteFrame* frame = atlases.findSprite(name);
    if (!frame) throw std::runtime_error("no sprite " + std::string(name));
    return *frame;
  }

  // The colour at a point of the sprite, given in its own SVG units from the top left of its box.
  std::uint32_t colourAt(const SpriteFrame& frame, double x, double y, double pixelsPerUnit = 2) {
    const auto& page = dynamic_cast<const support::MemoryTexture&>(frame.page->loaded());
    return page.at(static_cast<int>(frame.uv.min.x * page.width() + x * pixelsPerUnit),
                   static_cast<int>(frame.uv.min.y * page.height() + y * pixelsPerUnit));
  }

  // An opaque "#rrggbb" as a word in memory order R, G, B, A.
  static std::uint32_t opaque(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xff) | (rgb & 0xff00) | ((rgb & 0xff) << 16) | 0xff000000u;
  }
};

void expectBox(const Rect& box, Rect expected) {
  EXPECT_EQ(box.min, expected.min);
  EXPECT_EQ(box.max, expected.max);
}

TEST_F(BakedAtlas, KeepsEachSpritesBoxAndPivot) {
  expectBox(sprite("test/square").box, {{-16, -16}, {16, 16}});
  expectBox(sprite("test/flag").box, {{0, 0}, {20, 40}});      // pivot at the foot, y up
  expectBox(sprite("test/dot").box, {{-10, -10}, {10, 10}});   // measured: radius 8 and half the stroke
  expectBox(sprite("tide/pair").box, {{-30, -15}, {30, 15}});  // given by its definition
  EXPECT_EQ(atlases.findSprite("blob/body"), nullptr);         // a part is baked only through a definition
  EXPECT_EQ(atlases.findSprite("test/missing"), nullptr);

  // At two pixels a unit, the flag is 40 × 80 pixels of its page, and the dot (one a unit) 20 × 20.
  const SpriteFrame& flag = sprite("test/flag");
  EXPECT_DOUBLE_EQ((flag.uv.max.x - flag.uv.min.x) * flag.page->width(), 40);
  EXPECT_DOUBLE_EQ((flag.uv.max.y - flag.uv.min.y) * flag.page->height(), 80);
  const SpriteFrame& dot = sprite("test/dot");
  EXPECT_DOUBLE_EQ((dot.uv.max.x - dot.uv.min.x) * dot.page->width(), 20);
}

TEST_F(BakedAtlas, KeepsTheSliceOfANineSlice) {
  const SpriteFrame& panel = sprite("test/panel");
  expectBox(panel.box, {{0, -48}, {48, 0}});
  EXPECT_EQ(panel.slice.left, 12);
  EXPECT_EQ(panel.slice.top, 12);
  EXPECT_EQ(panel.slice.right, 12);
  EXPECT_EQ(panel.slice.bottom, 12);
  EXPECT_FALSE(sprite("test/square").slice.any());
}

TEST_F(BakedAtlas, ColoursPartsByTheirPalettes) {
  // The part's own sheet paints it grey; each palette recolours it, deriving a shade where it gives none.
  EXPECT_EQ(colourAt(sprite("ember/body"), 6, 6), opaque(0xd9412f));
  EXPECT_EQ(colourAt(sprite("ember/body"), 18, 18), opaque(0xa93325));  // 0.78 of the base
  EXPECT_EQ(colourAt(sprite("tide/body"), 6, 6), opaque(0x4fa8f0));
  EXPECT_EQ(colourAt(sprite("tide/body"), 18, 18), opaque(0x2d6fc0));  // given
  // In the pair, a part's own colour wins over the sprite's palette; the second part is drawn at half size.
  const SpriteFrame& pair = sprite("tide/pair");
  EXPECT_EQ(colourAt(pair, 10, 10), opaque(0x4fa8f0));
  EXPECT_EQ(colourAt(pair, 42, 12), opaque(0x6fcf4f));
  EXPECT_EQ(colourAt(pair, 42, 4) >> 24, 0u);  // above the half-size part: clear
}

TEST_F(BakedAtlas, ReadsAPageOnlyWhenItIsFirstDrawn) {
  const SpriteFrame& square = sprite("test/square");
  EXPECT_EQ(atlases.loadedPageCount(), 0u);
  EXPECT_EQ(maker.made(), 0);
  EXPECT_EQ(colourAt(square, 16, 16), opaque(0xff0000));
  EXPECT_EQ(atlases.loadedPageCount(), 1u);
  // Its rim is padded with its own edge, so that smooth sampling there finds red, not a neighbour.
  EXPECT_EQ(colourAt(square, -0.5, 16), opaque(0xff0000));
  // A strip that tiles is padded with its opposite edge, so that drawn side by side it shows no seam.
  const SpriteFrame& strip = sprite("test/strip");
  EXPECT_EQ(colourAt(strip, -0.5, 8), opaque(0x0000ff));
  EXPECT_EQ(colourAt(strip, 32, 8), opaque(0xff0000));
  EXPECT_EQ(colourAt(strip, 8, -0.5), opaque(0xff0000));  // across y it does not tile: its own edge
}

// Runs the baker on a folder of one broken file; gives its exit status and what it said.
std::pair<int, std::string> bakeBroken(const std::string& file, const std::string& content) {
  const auto folder = std::filesystem::temp_directory_path() / ("broken-art-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "art");
  std::ofstream(folder / "art" / "good.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n"
         "<g data-part=\"p/a\" data-box=\"0 0 4 4\"><rect width=\"4\" height=\"4\"/></g></svg>\n";
  std::ofstream(folder / "art" / file) << content;
  const auto baker = Atlases::besideBinary().parent_path() / "quelbrine-bake";
  const std::string command =
      baker.string() + " " + (folder / "art").string() + " " + (folder / "out").string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string said;
  std::array<char, 256> chunk;
  while (std::fgets(chunk.data(), chunk.size(), pipe)) said += chunk.data();
  const int status = pclose(pipe);
  const bool indexed = std::filesystem::exists(folder / "out" / "index.txt");
  std::filesystem::remove_all(folder);
  EXPECT_FALSE(indexed);
  return {WEXITSTATUS(status), said};
}

TEST(Baker, NamesTheFileAndLineOfAFault) {
  struct Case {
    std::string file, content, said;
  };
  const Case cases[] = {
      {"bad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g data-sprite=\"x\"\n data-box=\"1 2 3\"/>\n</svg>\n",
       "bad.svg:2: data-box needs 4 numbers"},
      {"bad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">\n\n<g data-sprite=\"x\">\n</svg>\n", "bad.svg:4: "},
      {"bad.xml", "<Sprites>\n  <Sprite name=\"s\">\n    <Part src=\"p/missing\"/>\n  </Sprite>\n</Sprites>\n",
       "bad.xml:3: no part or sprite named \"p/missing\""},
      {"bad.xml", "<Sprites>\n  <Set from=\"p/\" to=\"q/\" palette=\"none\"/>\n</Sprites>\n",
       "bad.xml:2: no palette named none"},
      {"bad.svg",
       "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g data-sprite=\"x\" data-slices=\"1 1 1 1\"/>\n</svg>\n",
       "bad.svg:2: unknown attribute data-slices"},
      {"bad.xml", "<Sprites>\n\n  <Palette name=\"a\" shell=\"red\"/>\n</Sprites>\n",
       "bad.xml:3: palette a: shell is no colour"},
      {"bad.xml", "<Sprites>\n  <Palette name=\"a\" shel=\"#ff0000\"/>\n</Sprites>\n",
       "bad.xml:2: no drawing in this folder uses the class shel"},
      {"bad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g data-sprite=\"x\"/>\n</svg>\n",
       "bad.svg:2: sprite x draws nothing"},
      {"bad.svg",
       "<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g data-sprite=\"x\" data-tile=\"x\"><rect/></g>\n</svg>\n",
       "bad.svg:2: the tile x needs a data-box"},
      {"bad.xml",
       "<Sprites>\n  <Sprite name=\"s\"><Part src=\"p/a\"/></Sprite>\n  <Sprite name=\"s\"><Part "
       "src=\"p/a\"/></Sprite>\n"
       "</Sprites>\n",
       "bad.xml:3: a second sprite named s (the first is at "},
  };
  for (const Case& c : cases) {
    const auto [status, said] = bakeBroken(c.file, c.content);
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one message: " << said;
  }
}

}  // namespace
}  // namespace engine::render
