#include "engine/render/atlases.h"

#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "engine/render/atlas_index.h"
#include "engine/resources/content_error.h"

namespace engine::render {

namespace {

// PNG keeps straight alpha; the renderer blends premultiplied.
std::vector<std::uint32_t> premultiplied(const SDL_Surface& rgba) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(rgba.w) * static_cast<std::size_t>(rgba.h));
  for (int y = 0; y < rgba.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
    for (int x = 0; x < rgba.w; ++x) {
      const std::uint8_t* p = row + x * 4;
      const auto times = [a = p[3]](std::uint8_t c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
      pixels.push_back(times(p[0]) | times(p[1]) << 8 | times(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    }
  }
  return pixels;
}

}  // namespace

// A page that reads its PNG and makes its texture on first use.
class Atlases::Page final : public Texture {
 public:
  Page(std::filesystem::path file, int width, int height, TextureMaker& maker)
      : file_(std::move(file)), width_(width), height_(height), maker_(maker) {}

  int width() const override { return width_; }
  int height() const override { return height_; }
  void update(const PixelRect& area, const std::uint32_t* pixels) override { texture().update(area, pixels); }
  const Texture& loaded() const override { return texture(); }
  bool isLoaded() const { return texture_ != nullptr; }

 private:
  Texture& texture() const {
    if (!texture_) texture_ = load();
    return *texture_;
  }

  std::unique_ptr<Texture> load() const {
    SDL_Surface* read = IMG_Load(file_.c_str());
    SDL_Surface* rgba = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(read);
    if (!rgba || rgba->w != width_ || rgba->h != height_) {
      SDL_FreeSurface(rgba);
      throw resources::ContentError({file_.string(), 0}, "atlas page is missing or not as its index says; rebuild");
    }
    std::vector<std::uint32_t> pixels = premultiplied(*rgba);
    SDL_FreeSurface(rgba);
    std::unique_ptr<Texture> texture = maker_.makeTexture(width_, height_);
    texture->update({0, 0, width_, height_}, pixels.data());
    return texture;
  }

  std::filesystem::path file_;
  int width_, height_;
  TextureMaker& maker_;
  mutable std::unique_ptr<Texture> texture_;
};

Atlases::Atlases(const std::filesystem::path& folder, TextureMaker& maker) {
  std::vector<std::filesystem::path> atlases;
  if (std::filesystem::is_directory(folder))
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (std::filesystem::exists(entry.path() / AtlasIndex::kFileName)) atlases.push_back(entry.path());
  std::sort(atlases.begin(), atlases.end());
  for (const auto& atlas : atlases) readAtlas(atlas, maker);
}

Atlases::~Atlases() = default;

void Atlases::readAtlas(const std::filesystem::path& folder, TextureMaker& maker) {
  const std::filesystem::path file = folder / AtlasIndex::kFileName;
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  const AtlasIndex index = AtlasIndex::read(text.str(), file.string());

  const std::size_t firstPage = pages_.size();
  for (const AtlasIndex::Page& page : index.pages)
    pages_.push_back(std::make_unique<Page>(folder / page.file, page.width, page.height, maker));
  for (const AtlasIndex::Sprite& s : index.sprites) {
    const Page& page = *pages_[firstPage + static_cast<std::size_t>(s.page)];
    const double w = page.width(), h = page.height();
    const SpriteFrame frame{
        &page,
        {{s.area.x / w, s.area.y / h}, {(s.area.x + s.area.width) / w, (s.area.y + s.area.height) / h}},
        s.box,
        s.slice};
    if (!sprites_.emplace(s.name, frame).second)
      throw resources::ContentError({file.string(), 0}, "sprite " + s.name + " is in two atlases; names are global");
  }
}

const SpriteFrame* Atlases::findSprite(std::string_view name) const {
  const auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : &found->second;
}

std::size_t Atlases::loadedPageCount() const {
  return static_cast<std::size_t>(
      std::count_if(pages_.begin(), pages_.end(), [](const auto& page) { return page->isLoaded(); }));
}

std::filesystem::path Atlases::besideBinary() {
  std::error_code error;
  const auto binary = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::current_path() : binary.parent_path()) / "baked";
}

}  // namespace engine::render
