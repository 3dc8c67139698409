#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "baker/folder.h"

typedef struct _cairo cairo_t;
typedef struct _RsvgHandle RsvgHandle;

namespace baker {

// Pixels in memory order R, G, B, A, premultiplied, rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// One sprite drawn at its scale.
struct Picture {
  const Drawable* sprite = nullptr;
  Image image;
  engine::Rect box;  // units around the pivot, SVG's y down
};

// Draws sprites with librsvg. Keeps a handle per sheet and stylesheet, since a stylesheet is cascaded once
// per handle. One painter belongs to one thread.
class Painter {
 public:
  explicit Painter(const Folder& folder);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  Picture paint(const Drawable& sprite);

 private:
  struct HandleFree {
    void operator()(RsvgHandle* handle) const;
  };
  using Handle = std::unique_ptr<RsvgHandle, HandleFree>;

  RsvgHandle* handle(const Drawable& group, const std::string& css);
  std::optional<engine::Rect> bounds(const Drawable& drawable, std::vector<const Drawable*>& open);
  void draw(cairo_t* cairo, const Drawable& drawable, const Colours& around, std::vector<const Drawable*>& open);
  const Drawable& partSource(const Drawable& stack, const PartUse& part,
                             const std::vector<const Drawable*>& open) const;
  Image render(const Drawable& sprite, int width, int height, double scaleX, double scaleY, engine::Vec2 origin);

  const Folder& folder_;
  std::map<std::pair<const Sheet*, std::string>, Handle> handles_;
};

}  // namespace baker
