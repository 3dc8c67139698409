// Atlas pages read ahead on the page reader's thread: what lies outside the view waits for its page off the frame,
// what is drawn in view has its page at once, and a fault of a page read ahead is thrown where it is drawn.
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

#include "engine/render/atlases.h"
#include "engine/render/sprite_geometry.h"
#include "engine/resources/content_error.h"
#include "headless.h"
#include "support/memory_texture.h"

namespace engine::render {
namespace {

// Lets the reader's thread work until the page is a texture; false after ten seconds.
bool uploadedInTime(const Atlases& atlases) {
  for (int i = 0; i < 1000 && atlases.loadedPageCount() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    atlases.beginFrame();
    atlases.uploadReadPages();
  }
  return atlases.loadedPageCount() == 1;
}

class PageLoading : public Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    atlases = std::make_unique<Atlases>(Atlases::besideBinary(), *renderer);
  }

  // Draws the red test square centred at `at`; the centre of the view as it came out.
  std::uint32_t drawSquareAt(Vec2 at) {
    DrawList list;
    drawSprite(list, *atlases->findSprite("test/square"), Affine::of(at, 0, {4, 4}), {});
    renderer->clear(kBlack);
    renderer->draw(list);
    const std::vector<std::uint32_t> pixels = renderer->readPixels();
    return pixels[static_cast<std::size_t>(kHeight / 2 * kWidth + kWidth / 2)];
  }

  std::unique_ptr<Atlases> atlases;
};

TEST_F(PageLoading, ASpriteInViewHasItsPageAtOnce) {
  EXPECT_EQ(red(drawSquareAt({0, 0})), 255);
  EXPECT_EQ(atlases->loadedPageCount(), 1u);
}

TEST_F(PageLoading, ASpriteOutsideTheViewIsReadAheadAndShownOnceItComesIn) {
  // Just beyond the right edge of the 1280 units in view: nothing of it shows, so its page is not waited for.
  EXPECT_EQ(red(drawSquareAt({640 + 70, 0})), 0);
  EXPECT_EQ(atlases->loadedPageCount(), 0u);
  EXPECT_TRUE(uploadedInTime(*atlases));
  EXPECT_EQ(red(drawSquareAt({0, 0})), 255);
  // Overlapping the edge by a little, a sprite needs its page like any in view.
  Atlases fresh(Atlases::besideBinary(), *renderer);
  DrawList list;
  drawSprite(list, *fresh.findSprite("test/square"), Affine::of({640 + 60, 0}, 0, {4, 4}), {});
  renderer->draw(list);
  EXPECT_EQ(fresh.loadedPageCount(), 1u);
}

// Two atlases of one page each, all of one colour: a red page of 4 × 4 and a blue one as large as asked.
class TwoPages : public ::testing::Test {
 protected:
  explicit TwoPages(int blueSize = 4) {
    for (const auto& [atlas, colour, size] :
         {std::tuple{"red", 0xff0000ffu, 4}, std::tuple{"blue", 0xffff0000u, blueSize}}) {
      std::filesystem::create_directories(folder / atlas);
      SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(page, nullptr, colour);
      IMG_SavePNG(page, (folder / atlas / "page0.png").c_str());
      SDL_FreeSurface(page);
      std::ofstream(folder / atlas / "index.txt") << "quelbrine-atlas 1\npage page0.png " << size << ' ' << size
                                                  << "\nsprite " << atlas << "/square 0 0 0 4 4 -2 -2 2 2 0 0 0 0\n";
    }
  }
  ~TwoPages() override { std::filesystem::remove_all(folder); }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("two-pages-" + std::to_string(::getpid()));
};

// The two pages' atlases, read from the folder, on pages in memory.
struct BothPages {
  explicit BothPages(const std::filesystem::path& folder) : atlases(folder, maker) {}
  support::MemoryTextureMaker maker;
  const Atlases atlases;
  const Texture& red = *atlases.findSprite("red/square")->page;
  const Texture& blue = *atlases.findSprite("blue/square")->page;
};

TEST_F(TwoPages, ASettledSceneLetsGoOfThePagesItHasNotDrawnSinceItWasShown) {
  support::MemoryTextureMaker maker;
  const Atlases atlases(folder, maker);
  const SpriteFrame& red = *atlases.findSprite("red/square");
  const SpriteFrame& blue = *atlases.findSprite("blue/square");
  DrawList both;
  drawSprite(both, red, Affine::of({0, 0}), {});
  drawSprite(both, blue, Affine::of({0, 0}), {});
  DrawList redOnly;
  drawSprite(redOnly, red, Affine::of({0, 0}), {});
  red.page->loaded();
  blue.page->loaded();
  atlases.noteDrawn(both);  // by the scene that is left
  ASSERT_EQ(atlases.loadedPageCount(), 2u);

  atlases.beginFrame();
  const std::uint64_t shown = atlases.frame();
  atlases.noteDrawn(redOnly);
  atlases.beginFrame();
  atlases.dropPagesUnusedSince(shown);
  EXPECT_EQ(atlases.loadedPageCount(), 1u);
  EXPECT_EQ(maker.made(), 2);
  // Its texture is released once the next frame has gone to the GPU.
  EXPECT_EQ(maker.alive(), 2);
  atlases.uploadReadPages();
  EXPECT_EQ(maker.alive(), 1);
  // Drawn again, the page is read again, as it was.
  const auto& again = dynamic_cast<const support::MemoryTexture&>(blue.page->loaded());
  EXPECT_EQ(maker.made(), 3);
  EXPECT_EQ(again.at(1, 1), 0xffff0000u);
  EXPECT_EQ(atlases.loadedPageCount(), 2u);

  // What the new scene first draws a few frames after it was shown, from the last scene's pages, is kept.
  atlases.beginFrame();
  const std::uint64_t next = atlases.frame();
  atlases.noteDrawn(redOnly);
  atlases.beginFrame();
  atlases.noteDrawn(both);
  atlases.dropPagesUnusedSince(next);
  EXPECT_EQ(atlases.loadedPageCount(), 2u);
  EXPECT_EQ(maker.made(), 3);
}

TEST_F(TwoPages, ThePageOfALetGoTextureOfItsSizeTakesThatTextureInsteadOfANewOne) {
  BothPages pages(folder);
  auto& [maker, atlases, red, blue] = pages;
  red.loaded();
  atlases.beginFrame();
  atlases.dropPagesUnusedSince(atlases.frame());  // red, not drawn since, goes
  ASSERT_FALSE(red.isLoaded());
  const auto& page = dynamic_cast<const support::MemoryTexture&>(blue.loaded());
  EXPECT_EQ(maker.made(), 1) << "the red page's texture, filled with blue";
  EXPECT_EQ(maker.alive(), 1);
  EXPECT_EQ(page.at(0, 0), 0xffff0000u);
  EXPECT_EQ(page.at(3, 3), 0xffff0000u);
  atlases.uploadReadPages();
  EXPECT_EQ(maker.alive(), 1) << "nothing left to release";
}

TEST_F(TwoPages, APageWantedForLaterIsReadButMadeWhereItIsDrawnIntoTheTextureOfTheOneItReplaces) {
  BothPages pages(folder);
  auto& [maker, atlases, red, blue] = pages;
  red.loaded();
  blue.wantForLater();
  for (int frame = 0; frame < 20; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    atlases.beginFrame();
    atlases.uploadReadPages();
  }
  EXPECT_FALSE(blue.isLoaded()) << "read, not made";
  EXPECT_EQ(maker.made(), 1);
  atlases.beginFrame();
  atlases.dropPagesUnusedSince(atlases.frame() - 1);  // red goes as blue comes in; blue was wanted
  ASSERT_FALSE(red.isLoaded());
  const auto& page = dynamic_cast<const support::MemoryTexture&>(blue.loaded());
  EXPECT_EQ(maker.made(), 1) << "red's texture, filled with blue";
  EXPECT_EQ(page.at(2, 2), 0xffff0000u);
}

TEST_F(TwoPages, APageWantedAsTheNewSceneIsBuiltOutlivesItsSettlingAndOneWantedBeforeDoesNot) {
  BothPages pages(folder);
  auto& [maker, atlases, red, blue] = pages;
  atlases.beginFrame();
  red.want();  // by the scene that is left in a later frame
  red.loaded();
  atlases.beginFrame();
  const std::uint64_t shown = atlases.frame();
  blue.want();  // as the new scene is built, in the frame that first draws it
  blue.loaded();
  atlases.beginFrame();
  atlases.dropPagesUnusedSince(shown);
  EXPECT_TRUE(blue.isLoaded());
  EXPECT_FALSE(red.isLoaded());
}

// A blue page of 1024 × 1024, twice what goes to the GPU in one frame.
class LargePage : public TwoPages {
 protected:
  LargePage() : TwoPages(1024) {}
};

TEST_F(LargePage, APageReadAheadGoesToTheGpuInSlicesOverFramesAndIsDrawnOnlyWhole) {
  support::MemoryTextureMaker maker;
  const Atlases atlases(folder, maker);
  const Texture& blue = *atlases.findSprite("blue/square")->page;
  blue.prefetch();
  int frames = 0;
  for (; frames < 1000 && !blue.isLoaded(); ++frames) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    atlases.beginFrame();
    atlases.uploadReadPages();
  }
  ASSERT_TRUE(blue.isLoaded());
  const auto& page = dynamic_cast<const support::MemoryTexture&>(blue.loaded());
  EXPECT_EQ(page.updates(), 2);
  EXPECT_EQ(maker.made(), 1);
  EXPECT_EQ(page.at(0, 0), 0xffff0000u);
  EXPECT_EQ(page.at(1023, 1023), 0xffff0000u);
}

TEST_F(LargePage, APageDrawnWhileItsSlicesGoUpIsFinishedAtOnce) {
  support::MemoryTextureMaker maker;
  const Atlases atlases(folder, maker);
  const Texture& blue = *atlases.findSprite("blue/square")->page;
  blue.prefetch();
  // The first slice goes up once the reader has the pixels; the page is not yet drawn from.
  for (int i = 0; i < 1000 && maker.made() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    atlases.beginFrame();
    atlases.uploadReadPages();
  }
  ASSERT_EQ(maker.made(), 1);
  EXPECT_FALSE(blue.isLoaded());
  const auto& page = dynamic_cast<const support::MemoryTexture&>(blue.loaded());
  EXPECT_TRUE(blue.isLoaded());
  EXPECT_EQ(page.updates(), 2);
  EXPECT_EQ(page.at(1023, 1023), 0xffff0000u);
  EXPECT_EQ(maker.made(), 1);
}

TEST(PageReading, AFaultOfAPageReadAheadIsThrownWhereItIsDrawn) {
  const auto folder = std::filesystem::temp_directory_path() / ("page-reading-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "broken");
  std::ofstream(folder / "broken" / "index.txt")
      << "quelbrine-atlas 1\npage page0.png 16 16\nsprite broken/a 0 2 2 4 4 -2 -2 2 2 0 0 0 0\n";
  support::MemoryTextureMaker maker;
  {
    const Atlases atlases(folder, maker);
    const Texture& page = *atlases.findSprite("broken/a")->page;
    page.prefetch();
    for (int i = 0; i < 3; ++i)  // as often as it is drawn again
      EXPECT_THAT([&] { page.loaded(); },
                  ::testing::ThrowsMessage<resources::ContentError>(::testing::HasSubstr("broken/page0.png")));
    EXPECT_EQ(atlases.loadedPageCount(), 0u);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::render
