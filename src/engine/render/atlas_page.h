#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/texture.h"

namespace engine::render {

// A baked atlas page (PNG, premultiplied RGBA) that loads its pixels when it is first drawn, so that a game
// with many atlases spends memory only on the pages it shows.
class AtlasPage final : public Texture {
 public:
  // `resourceName` names the file in messages; width and height are what the index says the page holds.
  AtlasPage(TextureMaker& maker, std::filesystem::path file, std::string resourceName, int width, int height);

  int width() const override { return width_; }
  int height() const override { return height_; }
  void update(const PixelRect& area, const std::uint32_t* pixels) override;
  // Loads the pixels the first time; throws resources::ContentError when the file is missing or not as indexed.
  const Texture& drawn() const override;
  bool loaded() const { return loaded_ != nullptr; }

 private:
  TextureMaker& maker_;
  std::filesystem::path file_;
  std::string resourceName_;
  int width_, height_;
  mutable std::unique_ptr<Texture> loaded_;
};

}  // namespace engine::render
