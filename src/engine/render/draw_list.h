#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine::render {

// A page of pixels that the renderer can draw from; atlases and glyph caches own theirs.
class Texture;

// Colours are straight (not premultiplied); the renderer premultiplies where its pages need it.
enum class Blend : std::uint8_t { Normal, Additive };

struct Vertex {
  float x = 0, y = 0;  // view units: origin in the centre of the view, y up
  Color color;
  float u = 0, v = 0;  // 0..1 across the texture
};

// One run of triangles with the same texture, blend and clip; the renderer draws runs in order.
struct DrawRun {
  const Texture* texture = nullptr;  // none: flat colour
  Blend blend = Blend::Normal;
  int clip = -1;  // index into DrawList::clips(), -1 for none
  std::uint32_t firstIndex = 0, indexCount = 0;
};

// What a frame draws, back to front, in view units. Everything that is seen is written into one of these.
//
// Each change of page, blend or clip costs the GPU a draw of its own, and a screen's rows change page at every
// label. So what is written joins an earlier run of its page, blend and clip when nothing written between them
// reaches into its bounds: the frame looks the same, with far fewer runs.
class DrawList {
 public:
  // corners: bottom-left, bottom-right, top-right, top-left; uv in the same order.
  void quad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv, Color color,
            Blend blend = Blend::Normal) {
    // A quad wholly outside its clip (a list's rows scrolled out of sight) shows nothing; its page still counts as
    // the frame's, as a hidden one does, so that it is in when the row scrolls back.
    if (!clipStack_.empty() && !overlaps(clips_[clipStack_.back()], boundsOf(corners))) return noteHidden(texture);
    if (hidden_ && writtenAroundHidden(texture, corners, uv, color, blend)) return;
    writeQuad(texture, corners, uv, color, blend);
  }

  // Arbitrary triangles (fills, fans); indices are relative to the first of the given vertices.
  void triangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                 Blend blend = Blend::Normal);

  // What is written from now on is left out where it lies inside `area` (view units), which something opaque
  // drawn later covers: a screen over the hub need not have the hub filled in beneath it. An upright quad is cut
  // around the area, into the pieces that still show; any other triangle goes only when it lies wholly inside.
  // The pages of what is left out are kept in `hiddenPages()`, as pages that the frame still uses.
  void hideUnder(const std::optional<Rect>& area) { hidden_ = area; }
  const std::vector<const Texture*>& hiddenPages() const { return hiddenPages_; }

  // Clips nest: a pushed rectangle (view units) is cut to the one around it.
  void pushClip(const Rect& area) {
    const Rect cut = clipStack_.empty() ? area : area.intersected(clips_[clipStack_.back()]);
    clipStack_.push_back(static_cast<int>(clips_.size()));
    clips_.push_back(cut);
  }
  void popClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
  }
  const Rect* currentClip() const { return clipStack_.empty() ? nullptr : &clips_[clipStack_.back()]; }

  void clear();

  // The runs in the order they are drawn, each a stretch of `indices()`; the three are laid out when first read.
  const std::vector<Vertex>& vertices() const { return laidOut().vertices; }
  const std::vector<std::uint32_t>& indices() const { return laidOut().indices; }
  const std::vector<DrawRun>& runs() const { return laidOut().runs; }
  const std::vector<Rect>& clips() const { return clips_; }

 private:
  // A run as it is written, with its own vertices, and the bounds of all it holds.
  struct Batch {
    const Texture* texture = nullptr;
    Blend blend = Blend::Normal;
    int clip = -1;
    Rect bounds;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // into `vertices`
  };
  struct Layout {
    bool current = true;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawRun> runs;
  };
  // How far back a write looks for a run to join: enough for a screen's rows, little work for each write.
  static constexpr std::size_t kLookBack = 32;

  void writeQuad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv, Color color,
                 Blend blend);
  // Writes what shows of a quad that reaches into the hidden area; false when the quad is to be written whole.
  bool writtenAroundHidden(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv,
                           Color color, Blend blend);
  // The run that what lies in `bounds` is written into: the latest of its kind that nothing written since
  // reaches into, else a new one.
  Batch& batchFor(const Texture* texture, Blend blend, const Rect& bounds);
  const Layout& laidOut() const;

  static Rect boundsOf(const std::array<Vec2, 4>& corners) {
    Rect box{corners[0], corners[0]};
    for (const Vec2& corner : corners) box = box.united({corner, corner});
    return box;
  }
  static bool overlaps(const Rect& a, const Rect& b) {
    return a.max.x > b.min.x && a.min.x < b.max.x && a.max.y > b.min.y && a.min.y < b.max.y;
  }
  void noteHidden(const Texture* texture) {
    if (texture && (hiddenPages_.empty() || hiddenPages_.back() != texture)) hiddenPages_.push_back(texture);
  }

  // Kept from frame to frame with their room, so that a frame allocates nothing once the first has run.
  std::vector<Batch> batches_;
  std::size_t batchCount_ = 0;
  std::vector<std::uint32_t> kept_;  // the triangles of one write that show
  mutable Layout layout_;
  std::vector<Rect> clips_;
  std::vector<int> clipStack_;
  std::optional<Rect> hidden_;
  std::vector<const Texture*> hiddenPages_;
};

}  // namespace engine::render
