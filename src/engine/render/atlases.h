#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/page_reader.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"

namespace engine::render {

// Every baked atlas in a folder (one subfolder each, as the build writes them), found by global sprite name.
// A page's pixels are read when it is first drawn, so what is never seen costs no memory; a page asked for ahead
// (Texture::prefetch or want) is read on the page reader's thread and made a texture, a slice a frame, by
// uploadReadPages.
class Atlases final : public SpriteSource {
 public:
  // Reads every index; throws ContentError for a malformed one or a sprite name that two atlases share.
  Atlases(const std::filesystem::path& folder, TextureMaker& maker);
  ~Atlases() override;

  const SpriteFrame* findSprite(std::string_view name) const override;
  bool wantAtlas(std::string_view name) const override;
  std::size_t spriteCount() const { return sprites_.size(); }
  std::size_t loadedPageCount() const;
  // The game calls it at the start of each frame, drawn or not: what is wanted from here on is wanted in this frame.
  void beginFrame() const;
  // Sends a slice of the pages read ahead that are in to the GPU, and releases one page let go of. The game calls it
  // once a frame, after the frame has gone to the GPU, so that the work overlaps the GPU's drawing instead of adding
  // to it.
  void uploadReadPages() const;
  // The frame counted by beginFrame, the first being 1.
  std::uint64_t frame() const { return frame_; }
  // Each page the list draws from was drawn in this frame.
  void noteDrawn(const DrawList& list) const;
  // Lets go of every page neither drawn nor wanted since `frame`, once a new scene has settled: what the last scene
  // showed and this one does not is read again only if it comes back. Their textures are released by the frames
  // that follow, one a frame.
  void dropPagesUnusedSince(std::uint64_t frame) const;

  // `baked/` beside the running binary, where the build puts the atlases.
  static std::filesystem::path besideBinary();

 private:
  class Page;

  void readAtlas(const std::filesystem::path& folder, TextureMaker& maker);

  // Declared before the pages, so that it outlives them: it stops only once no page waits for it.
  PageReader reader_;
  mutable std::uint64_t frame_ = 1;  // counted by beginFrame; a page that was never wanted was wanted in frame 0
  std::vector<std::unique_ptr<Page>> pages_;
  mutable std::vector<std::unique_ptr<Texture>> retired_;  // let go of, not yet released
  std::map<std::string, SpriteFrame, std::less<>> sprites_;
  // Each atlas by its folder's name: the first of its pages and how many follow.
  std::map<std::string, std::pair<std::size_t, std::size_t>, std::less<>> atlases_;
};

}  // namespace engine::render
