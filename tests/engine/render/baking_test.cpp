// Bakes a small folder of its own with the real baker and reads it back through the atlases: measured ink,
// premultiplied pages, tiles cut at their seam, families, and names that two atlases share.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "engine/render/atlases.h"
#include "support/memory_texture.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;
using Pixel = std::array<int, 4>;  // premultiplied R, G, B, A

// A folder of its own under the system's temporary folder, removed afterwards.
class Scratch {
 public:
  explicit Scratch(const std::string& name)
      : path_(fs::temp_directory_path() / ("baking-" + std::to_string(::getpid()) + "-" + name)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Scratch() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Said {
  int status = 0;
  std::string errors;
};

// Runs the baker beside this binary, as the build does.
Said bake(const std::string& arguments, const Scratch& scratch) {
  const fs::path errors = scratch.path() / "errors.txt";
  const fs::path baker = Atlases::besideBinary().parent_path() / "quelbrine-bake";
  const int status = std::system((baker.string() + " " + arguments + " 2>" + errors.string()).c_str());
  std::ifstream in(errors);
  std::ostringstream text;
  text << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

class Baking : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = std::make_unique<Scratch>("fixture");
    const Said said = bake(std::string(QUELBRINE_SOURCE_DIR) + "/tests/engine/render/baking_fixture " +
                               (scratch_->path() / "baked" / "fixture").string(),
                           *scratch_);
    ASSERT_EQ(said.status, 0) << said.errors;
    atlases_ = std::make_unique<Atlases>(scratch_->path() / "baked", maker_);
  }
  static void TearDownTestSuite() {
    atlases_.reset();
    scratch_.reset();
  }

  static const SpriteFrame& sprite(std::string_view name) {
    const SpriteFrame* frame = atlases_->findSprite(name);
    if (!frame) throw std::runtime_error("no sprite " + std::string(name));
    return *frame;
  }
  static const support::MemoryTexture& page(const SpriteFrame& frame) {
    return dynamic_cast<const support::MemoryTexture&>(frame.page->loaded());
  }
  // The sprite's width and height in pixels.
  static std::array<int, 2> pixelSize(std::string_view name) {
    const SpriteFrame& frame = sprite(name);
    return {static_cast<int>(std::lround(frame.uv.size().x * frame.page->width())),
            static_cast<int>(std::lround(frame.uv.size().y * frame.page->height()))};
  }
  // A pixel counted from the top left of the sprite's own pixels; outside them lies its padding.
  static Pixel pixel(std::string_view name, int x, int y) {
    const SpriteFrame& frame = sprite(name);
    const std::uint32_t word = page(frame).at(static_cast<int>(std::lround(frame.uv.min.x * frame.page->width())) + x,
                                              static_cast<int>(std::lround(frame.uv.min.y * frame.page->height())) + y);
    return {static_cast<int>(word & 0xff), static_cast<int>(word >> 8 & 0xff), static_cast<int>(word >> 16 & 0xff),
            static_cast<int>(word >> 24)};
  }
  // The pixel under a point given in units around the pivot, y up.
  static Pixel pixelAt(std::string_view name, double x, double y) {
    const Rect& box = sprite(name).box;
    const double scale = pixelSize(name)[0] / box.size().x;
    return pixel(name, static_cast<int>((x - box.min.x) * scale), static_cast<int>((box.max.y - y) * scale));
  }

  static inline std::unique_ptr<Scratch> scratch_;
  static inline support::MemoryTextureMaker maker_;
  static inline std::unique_ptr<Atlases> atlases_;
};

MATCHER_P(IsNear, expected, "") {
  for (int i = 0; i < 4; ++i)
    if (std::abs(arg[i] - expected[i]) > 2) return false;
  return true;
}

TEST_F(Baking, MeasuresInkInTheGroupsOwnSpace) {
  // A disc of radius 10 at (15, -5) on the sheet (y down), at four pixels a unit; the group's turn only places it.
  const Rect& box = sprite("shapes/disc").box;
  const double pixel = 1.0 / 4;
  EXPECT_NEAR(box.min.x, 5, pixel);
  EXPECT_NEAR(box.max.x, 25, pixel);
  EXPECT_NEAR(box.min.y, -5, pixel);
  EXPECT_NEAR(box.max.y, 15, pixel);
  EXPECT_NEAR(pixelSize("shapes/disc")[0], 80, 2);
  EXPECT_THAT(pixelAt("shapes/disc", 15, 5), IsNear((Pixel{0, 255, 0, 255})));
}

TEST_F(Baking, PagesArePremultipliedWhenDrawn) {
  EXPECT_THAT(pixel("shapes/glass", 4, 4), IsNear((Pixel{128, 0, 0, 128})));
}

TEST_F(Baking, ATileIsCutExactlyAtItsSeam) {
  // The disc on the seam is drawn at both ends of the strip: cut without a stray half pixel, both ends show it
  // alike, so that copies side by side join. (Its padding is the atlas tests' concern.)
  const std::string_view strip = "shapes/strip";
  const auto [width, height] = pixelSize(strip);
  ASSERT_EQ(width, 80);
  ASSERT_EQ(height, 20);
  for (int y = 0; y < height; ++y) {
    SCOPED_TRACE(y);
    EXPECT_THAT(pixel(strip, 0, y), IsNear(pixel(strip, width - 1, y)));
    EXPECT_THAT(pixel(strip, 1, y), IsNear(pixel(strip, width - 2, y)));
  }
  EXPECT_THAT(pixel(strip, 0, height / 2), IsNear((Pixel{255, 255, 0, 255})));
}

TEST_F(Baking, ASetCopiesEveryPartUnderItsPrefixAndColoursFillsAndLines) {
  EXPECT_THAT(pixelAt("enemy3/body", 0, 5), IsNear((Pixel{0xd9, 0x41, 0x2f, 255})));
  // The claw as the later set made it.
  const Pixel eye{255, 0, 0, 255};
  EXPECT_THAT(pixelAt("enemy3/claw", 5, 0), IsNear(eye));   // .eye fills
  EXPECT_THAT(pixelAt("enemy3/claw", 5, -6), IsNear(eye));  // .eye-line strokes
  EXPECT_EQ(atlases_->findSprite("crab/claw"), nullptr);
}

TEST_F(Baking, ASpriteStacksItsPartsPlacedAndMirrored) {
  EXPECT_EQ(sprite("enemy3/pair").box.min, (Vec2{-30, -10}));
  EXPECT_EQ(sprite("enemy3/pair").box.max, (Vec2{30, 10}));
  EXPECT_THAT(pixelAt("enemy3/pair", 0, 5), IsNear((Pixel{0xd9, 0x41, 0x2f, 255})));
  // Mirrored about its pivot at x = -12, the claw reaches left to -22, in the sprite's white over the palette's.
  EXPECT_THAT(pixelAt("enemy3/pair", -17, 0), IsNear((Pixel{255, 255, 255, 255})));
  EXPECT_THAT(pixelAt("enemy3/pair", 17, 0), IsNear((Pixel{0, 0, 0, 0})));
}

// A page becomes a texture in one frame, at a cost that grows with its size: a figure of many small parts is split
// over pages of 1024 rather than held by one of 2048, and only a picture wider than 1024 gets a wider page.
TEST(BakingPages, SmallPicturesGoOnPagesOf1024AndOnlyALargerPictureOnALargerPage) {
  const Scratch scratch("pages");
  const fs::path art = scratch.path() / "art" / "big", out = scratch.path() / "baked" / "big";
  fs::create_directories(art);
  {
    // Six parts of one figure, 500 pixels square: four fit on a page of 1024, all six on one of 2048.
    std::ofstream sheet(art / "figure.svg");
    sheet << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3000\" height=\"600\">\n";
    for (int i = 0; i < 6; ++i)
      sheet << "<g data-sprite=\"figure/p" << i << "\" data-scale=\"1\" data-box=\"0 0 500 500\" transform=\"translate("
            << i * 500 << " 0)\"><rect width=\"500\" height=\"500\" fill=\"#0000ff\"/></g>\n";
    sheet << "<g data-sprite=\"wide/strip\" data-scale=\"1\" data-box=\"0 0 1200 40\" transform=\"translate(0 550)\">"
             "<rect width=\"1200\" height=\"40\" fill=\"#ff0000\"/></g>\n</svg>\n";
  }
  const Said said = bake(art.string() + " " + out.string(), scratch);
  ASSERT_EQ(said.status, 0) << said.errors;

  support::MemoryTextureMaker maker;
  const Atlases atlases(scratch.path() / "baked", maker);
  std::set<const Texture*> figurePages;
  for (int i = 0; i < 6; ++i) {
    const SpriteFrame* part = atlases.findSprite("figure/p" + std::to_string(i));
    ASSERT_NE(part, nullptr) << i;
    EXPECT_LE(part->page->width(), 1024) << i;
    EXPECT_LE(part->page->height(), 1024) << i;
    figurePages.insert(part->page);
    // Each part is whole on its page: its far corner is still its own blue.
    const auto& page = dynamic_cast<const support::MemoryTexture&>(part->page->loaded());
    EXPECT_EQ(page.at(static_cast<int>(std::lround(part->uv.max.x * page.width())) - 1,
                      static_cast<int>(std::lround(part->uv.max.y * page.height())) - 1),
              0xffff0000u)
        << i;
  }
  EXPECT_EQ(figurePages.size(), 2u);
  const SpriteFrame* strip = atlases.findSprite("wide/strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_GT(strip->page->width(), 1024);
  EXPECT_LE(strip->page->width(), 2048);
}

TEST(BakingNames, ANameInTwoAtlasesFailsAtTheSecond) {
  const Scratch scratch("names");
  for (const char* atlas : {"one", "two"}) {
    fs::create_directories(scratch.path() / "art" / atlas);
    std::ofstream(scratch.path() / "art" / atlas / "a.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n"
           "<g data-sprite=\"ui/"
        << atlas
        << "\" data-box=\"0 0 1 1\"/>\n"
           "<g data-sprite=\"ui/x\" data-box=\"0 0 1 1\"/>\n</svg>\n";
    const fs::path art = scratch.path() / "art" / atlas, out = scratch.path() / "baked" / atlas;
    ASSERT_EQ(bake(art.string() + " " + out.string(), scratch).status, 0);
  }
  const Said said = bake("--check-names " + (scratch.path() / "baked").string(), scratch);
  EXPECT_EQ(said.status, 1);
  EXPECT_THAT(said.errors, ::testing::StartsWith((scratch.path() / "baked/two/index.txt").string() + ":"));
  EXPECT_THAT(said.errors, ::testing::HasSubstr("ui/x is also in the atlas one"));
}

}  // namespace
}  // namespace engine::render
