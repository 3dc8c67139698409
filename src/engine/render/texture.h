#pragma once

#include <cstdint>
#include <memory>

namespace engine::render {

// Pixels are premultiplied RGBA, one 32-bit word a pixel in memory order R, G, B, A, rows top to bottom.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// A page of pixels that the renderer can draw from. The renderer's own kind wraps a GPU texture;
// a headless test can use a kind that only keeps the pixels.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Replaces the pixels of one area; `pixels` holds area.width * area.height words.
  virtual void update(const PixelRect& area, const std::uint32_t* pixels) = 0;
  // The texture whose pixels are drawn: this one, or for a page that loads when first drawn, the loaded page.
  virtual const Texture& loaded() const { return *this; }
  // For a page that loads when first drawn: whether it has, and a request to read it ahead, off the frame.
  virtual bool isLoaded() const { return true; }
  virtual void prefetch() const {}
  // For such a page, from what the scene knows it will draw: read ahead like prefetch, and kept through a new
  // scene's first drawing when asked for in the frame of it (as the scene is built).
  virtual void want() const { prefetch(); }
  // As want, but its texture is made only where it is first drawn, not as soon as it is read: for a page that
  // comes in as another of its size goes (a region's), whose texture it then takes instead of a new one.
  virtual void wantForLater() const { want(); }
  // For such a page: lets go of its pixels, which are read again if it is drawn again.
  virtual void drop() const {}
};

// Makes pages; what draws (the renderer) decides what kind.
class TextureMaker {
 public:
  virtual ~TextureMaker() = default;
  // A page cleared to transparent.
  virtual std::unique_ptr<Texture> makeTexture(int width, int height) = 0;
  // A page of these pixels (width * height words).
  virtual std::unique_ptr<Texture> makeTexture(int width, int height, const std::uint32_t* pixels) {
    std::unique_ptr<Texture> made = makeTexture(width, height);
    made->update({0, 0, width, height}, pixels);
    return made;
  }
  // A page whose every pixel is to come through update, in parts; until then what it shows is undefined.
  virtual std::unique_ptr<Texture> makeTextureToFill(int width, int height) { return makeTexture(width, height); }
};

}  // namespace engine::render
