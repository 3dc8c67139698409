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
class DrawList {
 public:
  // corners: bottom-left, bottom-right, top-right, top-left; uv in the same order.
  void quad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv, Color color,
            Blend blend = Blend::Normal) {
    // A quad wholly outside its clip (a list's rows scrolled out of sight) shows nothing; its page still counts as
    // the frame's, as a hidden one does, so that it is in when the row scrolls back.
    if (!clipStack_.empty() && !overlaps(clips_[clipStack_.back()], corners)) return noteHidden(texture);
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

  void clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    clips_.clear();
    clipStack_.clear();
    hidden_.reset();
    hiddenPages_.clear();
  }

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<DrawRun>& runs() const { return runs_; }
  const std::vector<Rect>& clips() const { return clips_; }

 private:
  void writeQuad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv, Color color,
                 Blend blend) {
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i)
      vertices_.push_back({static_cast<float>(corners[i].x), static_cast<float>(corners[i].y), color,
                           static_cast<float>(uv[i].x), static_cast<float>(uv[i].y)});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    extend(texture, blend, 6);
  }
  // Writes what shows of a quad that reaches into the hidden area; false when the quad is to be written whole.
  bool writtenAroundHidden(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv,
                           Color color, Blend blend);
  static bool overlaps(const Rect& clip, const std::array<Vec2, 4>& corners) {
    Rect box{corners[0], corners[0]};
    for (const Vec2& corner : corners) box = box.united({corner, corner});
    return box.max.x > clip.min.x && box.min.x < clip.max.x && box.max.y > clip.min.y && box.min.y < clip.max.y;
  }
  void noteHidden(const Texture* texture) {
    if (texture && (hiddenPages_.empty() || hiddenPages_.back() != texture)) hiddenPages_.push_back(texture);
  }
  void extend(const Texture* texture, Blend blend, std::uint32_t count) {
    const int clip = clipStack_.empty() ? -1 : clipStack_.back();
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().blend != blend || runs_.back().clip != clip)
      runs_.push_back({texture, blend, clip, static_cast<std::uint32_t>(indices_.size()) - count, 0});
    runs_.back().indexCount += count;
  }

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawRun> runs_;
  std::vector<Rect> clips_;
  std::vector<int> clipStack_;
  std::optional<Rect> hidden_;
  std::vector<const Texture*> hiddenPages_;
};

}  // namespace engine::render
