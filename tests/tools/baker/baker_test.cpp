// Runs the real baker on small folders and reads back what it wrote: the index and the pixels of its pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Pixel = std::array<int, 4>;  // premultiplied R, G, B, A

// The status is the exit code, or -1 when the command did not exit normally. The errors are what
// the run wrote to stderr, without the last line end.
struct BakeRun {
  int status = 0;
  std::string errors;
};

// Gives an empty string for a file that cannot be opened as well as for an empty one.
std::string readAll(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of its own under the system's temporary folder, removed afterwards.
class Scratch {
 public:
  // The process id keeps test runs that go on at the same time apart, and the name keeps apart the
  // folders of one run. Two live objects with the same name would share a folder, and the second
  // would wipe what the first had written.
  explicit Scratch(const std::string& name) {
    path_ = fs::temp_directory_path() / ("baker-test-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Scratch() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

  // The parent folders are made first because an output stream creates none. The stream is a
  // temporary, so it is flushed and closed when the statement ends, before a baker can read the
  // file.
  void write(const std::string& file, const std::string& text) const {
    fs::create_directories((path_ / file).parent_path());
    std::ofstream(path_ / file) << text;
  }

 private:
  fs::path path_;
};

// The command goes through the shell, which splits the arguments at spaces, so one string can
// carry several paths but no path may hold a space. The scratch folder must already exist, and
// each run overwrites its errors.txt.
BakeRun bake(const std::string& arguments, const fs::path& scratch) {
  const fs::path errors = scratch / "errors.txt";
  const std::string command = std::string(QUELBRINE_BAKER) + " " + arguments + " 2>" + errors.string();
  const int status = std::system(command.c_str());
  std::string text = readAll(errors);
  // Takes off one line end and no more, so a message of two lines still holds a line break that a
  // test can count.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  // std::system returns a wait status and not the exit code itself, so it has to be decoded first.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// One baked page decoded to four bytes a pixel, rows from the top down. After a failed load the
// pixels are null, so at() needs loaded() to be true.
class Page {
 public:
  explicit Page(const fs::path& file) {
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which at() relies on for
    // its step of 4.
    pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &channels, 4));
  }
  bool loaded() const { return pixels_ != nullptr; }
  Pixel at(int x, int y) const {
    // Row by row: on a page 100 wide, pixel (3, 2) starts at byte (2 * 100 + 3) * 4 = 812. The
    // cast comes before the product so that it is not computed in int. Nothing checks the range,
    // so x and y must lie on the page.
    const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  // Memory from stb_image goes back through its own function, not through delete. The owning
  // pointer also makes a page movable but not copyable, which is enough for the vector that holds
  // them.
  struct Free {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
  };
  std::unique_ptr<unsigned char, Free> pixels_;
  int width_ = 0, height_ = 0;
};

// The fixture folder, baked once for all tests that read it.
class BakedFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = std::make_unique<Scratch>("fixture");
    const fs::path out = scratch_->path() / "fixture";
    // The output goes into a subfolder of the scratch folder, so the captured errors lie beside
    // the baked files and not among them.
    const BakeRun run = bake(std::string(QUELBRINE_TOOLS_TESTS) + "/baker/fixture " + out.string(), scratch_->path());
    ASSERT_EQ(run.status, 0) << run.errors;
    index_ = json::parse(readAll(out / "index.json"));
    // The pages are loaded in the order of the index, so a sprite's page number can be used
    // directly as a position in pages_.
    for (const auto& page : index_.at("pages")) pages_.emplace_back(out / page.get<std::string>());
  }
  // The index and the pages were read into memory during the set-up, so the tests need the folder
  // no longer.
  static void TearDownTestSuite() { scratch_.reset(); }

  // A name missing from the index throws here, so a sprite that was not baked fails its test
  // instead of reading as an empty value.
  static const json& sprite(const std::string& name) { return index_.at("sprites").at(name); }
  static std::vector<double> numbers(const std::string& name, const char* field) {
    return sprite(name).at(field).get<std::vector<double>>();
  }
  // A pixel of a sprite, counted from the top left of its own rectangle (which may be outside it, in the padding).
  static Pixel pixel(const std::string& name, int x, int y) {
    // The rectangle is x, y, width and height in pixels of the page, so adding x = -1 lands in the
    // padding left of the sprite.
    const auto rect = sprite(name).at("rect").get<std::vector<int>>();
    return pages_.at(sprite(name).at("page").get<std::size_t>()).at(rect[0] + x, rect[1] + y);
  }
  // The pixel under a point of the sprite given in units around its pivot, y up.
  static Pixel pixelAt(const std::string& name, double x, double y) {
    const auto box = numbers(name, "box");
    const double scale = sprite(name).at("scale");
    // The box is left, bottom, width and height in units, while rows count down from the top. For
    // the flag, box (-8, -10, 16, 40) at scale 2, the top is 30: point (0, 0.5) becomes pixel (16,
    // 59) and (0, -0.5) becomes (16, 61), on either side of the pivot's row 60.
    const double top = box[1] + box[3];
    return pixel(name, static_cast<int>((x - box[0]) * scale), static_cast<int>((top - y) * scale));
  }

  static std::unique_ptr<Scratch> scratch_;
  static json index_;
  static std::vector<Page> pages_;
};

std::unique_ptr<Scratch> BakedFixture::scratch_;
json BakedFixture::index_;
std::vector<Page> BakedFixture::pages_;

// Compares the four channels one by one, alpha included. A difference equal to the tolerance still
// matches, and one channel too far off is enough to fail.
MATCHER_P2(IsColour, expected, tolerance, "") {
  for (int i = 0; i < 4; ++i)
    if (std::abs(arg[i] - expected[i]) > tolerance) return false;
  return true;
}

// In steps of 255, so 253 still passes for a full channel and 252 does not.
constexpr int kTolerance = 2;
// The colours are premultiplied, so a fully transparent pixel has zero in its colour channels too.
const Pixel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

TEST_F(BakedFixture, AGivenBoxCutsTheDrawingAndSitsAroundThePivotWithYUp) {
  // The sheet's box runs from 30 above the pivot to 10 below it.
  EXPECT_THAT(numbers("shapes/flag", "box"), ::testing::ElementsAre(-8, -10, 16, 40));
  // The place on the page is left open, as it depends on the packing. The size is fixed: 16 by 40
  // units at scale 2 give 32 by 80 pixels.
  EXPECT_THAT(sprite("shapes/flag").at("rect").get<std::vector<int>>(),
              ::testing::ElementsAre(::testing::_, ::testing::_, 32, 80));
  EXPECT_EQ(sprite("shapes/flag").at("scale").get<double>(), 2);
  // Half a unit above the pivot is red and half a unit below is blue, so a drawing turned upside
  // down would swap the two.
  EXPECT_THAT(pixelAt("shapes/flag", 0, 0.5), IsColour(kRed, kTolerance));
  EXPECT_THAT(pixelAt("shapes/flag", 0, -0.5), IsColour(kBlue, kTolerance));
  EXPECT_THAT(pixel("shapes/flag", 0, 0), IsColour(kRed, kTolerance));  // cut, so red to the very top
}

TEST_F(BakedFixture, WithoutABoxTheInkIsMeasuredInTheGroupsOwnSpace) {
  // A disc of radius 10 at (15, -5) on the sheet, y down; the group's turn does not count.
  const auto box = numbers("shapes/disc", "box");
  // One pixel in units at scale 4. Each edge may be off by one pixel, and a width or height by two
  // because it depends on two edges. With y turned up, the disc's centre is (15, 5), which puts
  // the left edge at 5 and the bottom at -5.
  const double pixel = 1.0 / 4;
  // Stops the test here if the size is wrong, as the lines below index the box without a check.
  ASSERT_EQ(box.size(), 4u);
  EXPECT_NEAR(box[0], 5, pixel);
  EXPECT_NEAR(box[1], -5, pixel);
  EXPECT_NEAR(box[2], 20, 2 * pixel);
  EXPECT_NEAR(box[3], 20, 2 * pixel);
  EXPECT_EQ(sprite("shapes/disc").at("scale").get<double>(), 4);
  EXPECT_THAT(pixelAt("shapes/disc", 15, 5), IsColour((Pixel{0, 255, 0, 255}), kTolerance));
}

TEST_F(BakedFixture, PagesArePremultiplied) {
  // Red at half opacity: 255 scaled by 128/255 is 128. Without premultiplying, the red channel
  // would read 255.
  EXPECT_THAT(pixel("shapes/glass", 4, 4), IsColour((Pixel{128, 0, 0, 128}), kTolerance));
}

TEST_F(BakedFixture, ANineSliceKeepsItsInsetsInUnits) {
  EXPECT_THAT(numbers("shapes/panel", "slice"), ::testing::ElementsAre(4, 6, 8, 10));
  // The bottom is at -30 and the height is 30, so the panel's top edge lies on the pivot and the
  // whole drawing hangs below it.
  EXPECT_THAT(numbers("shapes/panel", "box"), ::testing::ElementsAre(0, -30, 40, 30));
  // A sprite without insets has no slice field at all, so a reader has to look for the field
  // before using it.
  EXPECT_FALSE(sprite("shapes/flag").contains("slice"));
}

TEST_F(BakedFixture, ATilesEndsMeetAndItsPaddingRepeatsTheOtherEnd) {
  const std::string strip = "shapes/strip";
  const int width = sprite(strip).at("rect")[2], height = sprite(strip).at("rect")[3];
  // The checks below take width - 1 as the last column, so a wrong width ends the test at once.
  ASSERT_EQ(width, 80);
  EXPECT_EQ(sprite(strip).at("tile"), "x");
  // Cut exactly at the seam: the disc on it shows alike at both ends.
  const int disc = 12;
  EXPECT_THAT(pixel(strip, 0, disc), IsColour((Pixel{255, 255, 0, 255}), kTolerance));
  EXPECT_THAT(pixel(strip, 0, disc), IsColour(pixel(strip, width - 1, disc), kTolerance));
  // Smooth sampling across the seam finds the other end, not a copy of the same one.
  EXPECT_THAT(pixel(strip, 0, 1), IsColour((Pixel{0, 255, 255, 255}), kTolerance));
  // The two ends differ in this row, cyan on the left and magenta on the right. That lets the
  // padding checks below tell the opposite end from a repeat of the nearer one.
  EXPECT_THAT(pixel(strip, width - 1, 1), IsColour((Pixel{255, 0, 255, 255}), kTolerance));
  for (int y = 0; y < height; ++y) {
    SCOPED_TRACE(y);
    // Compared without a tolerance, because the padding has to be an exact copy: column -1 equals
    // column 79, and column 80 equals column 0.
    EXPECT_EQ(pixel(strip, -1, y), pixel(strip, width - 1, y));
    EXPECT_EQ(pixel(strip, width, y), pixel(strip, 0, y));
  }
}

TEST_F(BakedFixture, ASetCopiesEveryPartUnderItsPrefixInThePalettesColours) {
  const Pixel shell{0xd9, 0x41, 0x2f, 255}, eye{0xff, 0xe1, 0x4d, 255};
  EXPECT_THAT(pixelAt("enemy3/body", 0, 5), IsColour(shell, kTolerance));
  // Checked by its relation to the shell and not by fixed numbers. The shell is (217, 65, 47) with
  // the sum 329, so the shade must sum to less and keep red above green above blue.
  const Pixel shade = pixelAt("enemy3/body", 0, -5);
  // The shade is derived: darker, the same order of channels.
  EXPECT_LT(shade[0] + shade[1] + shade[2], shell[0] + shell[1] + shell[2]);
  EXPECT_GT(shade[0], shade[1]);
  EXPECT_GT(shade[1], shade[2]);
  EXPECT_EQ(shade[3], 255);
  EXPECT_THAT(pixelAt("enemy3/claw", 5, 0), IsColour(eye, kTolerance));   // .eye fills
  EXPECT_THAT(pixelAt("enemy3/claw", 5, -6), IsColour(eye, kTolerance));  // .eye-line strokes
  // A part is baked only through a definition.
  EXPECT_FALSE(index_.at("sprites").contains("crab/body"));
}

TEST_F(BakedFixture, ASpriteStacksItsPartsPlacedAndMirrored) {
  EXPECT_THAT(numbers("enemy3/pair", "box"), ::testing::ElementsAre(-30, -10, 60, 20));
  EXPECT_THAT(pixelAt("enemy3/pair", 0, 5), IsColour((Pixel{0xd9, 0x41, 0x2f, 255}), kTolerance));
  // Mirrored about its pivot at x = -12, the claw reaches left to -22, white over the palette's eye colour.
  EXPECT_THAT(pixelAt("enemy3/pair", -17, 0), IsColour((Pixel{255, 255, 255, 255}), kTolerance));
  // This point is inside the box, which reaches to x = 30, but no part covers it, so it stays
  // transparent.
  EXPECT_THAT(pixelAt("enemy3/pair", 20, 0), IsColour(kClear, kTolerance));
}

// One faulty art folder and the complaint expected for it. The text in what serves as both the
// test's name and the scratch folder's name, so it must be unique and made of letters and digits.
struct Broken {
  const char* what;
  std::map<std::string, std::string> files;
  std::string place;    // file:line that the message starts with
  std::string message;  // what it then says, in part
};

class BrokenFolder : public ::testing::TestWithParam<Broken> {};

// A sheet without faults that offers the part crab/body with the class shell. Cases whose fault is
// in b.xml use it, so that the definition is the one thing that can fail.
constexpr const char* kSheet =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n"
    "  <g data-part=\"crab/body\"><rect width=\"4\" height=\"4\" class=\"shell\"/></g>\n"
    "</svg>\n";

TEST_P(BrokenFolder, NamesTheFileAndLineAndFails) {
  const Broken& broken = GetParam();
  const Scratch scratch(broken.what);
  for (const auto& [name, text] : broken.files) scratch.write("art/" + name, text);
  // The output folder lies beside the art folder, so the baker does not find its own output among
  // the sources.
  const BakeRun run = bake((scratch.path() / "art").string() + " " + (scratch.path() / "out").string(), scratch.path());
  EXPECT_NE(run.status, 0);
  // The message has to start with the full path, the line and a colon, as in art/a.svg:3 followed
  // by the text.
  EXPECT_THAT(run.errors, ::testing::StartsWith((scratch.path() / "art").string() + "/" + broken.place + ": "));
  EXPECT_THAT(run.errors, ::testing::HasSubstr(broken.message));
  // bake() has already removed the final line end, so a message of one line contains none.
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 0) << "one message";
  // A failed bake must leave no index behind, or a later step could take it for a finished one.
  EXPECT_FALSE(fs::exists(scratch.path() / "out" / "index.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Baker, BrokenFolder,
    ::testing::Values(
        Broken{"MalformedSvg",
               {{"a.svg", "<svg width=\"10\" height=\"10\">\n  <g data-sprite=\"a\">\n  </x>\n</svg>\n"}},
               "a.svg:3",
               "not valid XML"},
        Broken{"BoxThatDoesNotParse",
               {{"a.svg", "<svg width=\"10\" height=\"10\">\n<g data-sprite=\"a\" data-box=\"0 0 ten 4\"/>\n</svg>\n"}},
               "a.svg:2",
               "data-box"},
        Broken{"MissingPart",
               {{"a.svg", kSheet},
                {"b.xml", "<Sprites>\n  <Sprite name=\"x\">\n    <Part src=\"crab/leg\"/>\n  </Sprite>\n</Sprites>\n"}},
               "b.xml:3",
               "crab/leg"},
        Broken{"UnknownPaletteClass",
               {{"a.svg", kSheet}, {"b.xml", "<Sprites>\n  <Palette name=\"p\" shel=\"#ffffff\"/>\n</Sprites>\n"}},
               "b.xml:2",
               "shel"},
        Broken{"UnknownPalette",
               {{"a.svg", kSheet},
                {"b.xml", "<Sprites>\n\n  <Set from=\"crab/\" to=\"e/\" palette=\"ember\"/>\n</Sprites>\n"}},
               "b.xml:3",
               "ember"},
        Broken{"ColourThatDoesNotParse",
               {{"a.svg", kSheet},
                {"b.xml", "<Sprites>\n  <Set from=\"crab/\" to=\"e/\" shell=\"red-ish\"/>\n</Sprites>\n"}},
               "b.xml:2",
               "red-ish"},
        Broken{"SpriteThatDrawsNothing",
               {{"a.svg", "<svg width=\"10\" height=\"10\">\n\n<g data-sprite=\"empty\"/>\n</svg>\n"}},
               "a.svg:3",
               "draws nothing"},
        Broken{"NameDrawnTwice",
               {{"a.svg",
                 "<svg width=\"10\" height=\"10\">\n<g data-sprite=\"x\"><rect width=\"1\" height=\"1\"/></g>\n"
                 "<g data-sprite=\"x\"><rect width=\"1\" height=\"1\"/></g>\n</svg>\n"}},
               "a.svg:3",
               "a.svg:2"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(BakerCatalogue, ANameBakedInTwoAtlasesIsAnErrorAtTheSecond) {
  const Scratch scratch("catalogue");
  const std::string sheet =
      "<svg width=\"10\" height=\"10\">\n<g data-sprite=\"ui/x\"><rect width=\"1\" height=\"1\"/></g>\n</svg>\n";
  scratch.write("art/one/a.svg", sheet);
  scratch.write("art/two/b.svg", sheet);
  const fs::path art = scratch.path() / "art", out = scratch.path() / "out";
  // Each atlas has to bake without an error by itself, so that the clash can come from nothing but
  // joining the two.
  ASSERT_EQ(bake((art / "one").string() + " " + (out / "one").string(), scratch.path()).status, 0);
  ASSERT_EQ(bake((art / "two").string() + " " + (out / "two").string(), scratch.path()).status, 0);

  const BakeRun run = bake("--catalogue " + (out / "sprites.json").string() + " " + (out / "one/index.json").string() +
                               " " + (out / "two/index.json").string(),
                           scratch.path());
  EXPECT_NE(run.status, 0);
  // The catalogue is given the two indexes, yet it must name the sheets and their lines. The order
  // of the arguments decides which atlas counts as the second.
  EXPECT_THAT(run.errors, ::testing::StartsWith((art / "two/b.svg").string() + ":2: "));
  EXPECT_THAT(run.errors, ::testing::HasSubstr((art / "one/a.svg").string() + ":2"));
}

}  // namespace
