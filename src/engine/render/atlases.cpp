#include "engine/render/atlases.h"

#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "engine/render/atlas_index.h"
#include "engine/render/page_reader.h"
#include "engine/resources/content_error.h"

namespace engine::render {

// A page that reads its PNG and makes its texture on first use, or ahead of it when asked.
class Atlases::Page final : public Texture {
 public:
  Page(std::filesystem::path file, int width, int height, TextureMaker& maker, PageReader& reader)
      : file_(std::move(file)), width_(width), height_(height), maker_(maker), reader_(reader) {}

  int width() const override { return width_; }
  int height() const override { return height_; }
  void update(const PixelRect& area, const std::uint32_t* pixels) override { texture().update(area, pixels); }
  const Texture& loaded() const override { return texture(); }
  bool isLoaded() const override { return texture_ != nullptr; }
  void prefetch() const override {
    if (!texture_ && !reading_) reading_ = reader_.read(file_, width_, height_);
  }

  void drop() const {
    texture_.reset();
    reading_.reset();
  }

  // Makes the texture of pixels read ahead, once they are in.
  void uploadIfRead() const {
    if (reading_ && reading_->ready()) texture();
  }

 private:
  Texture& texture() const {
    if (!texture_) {
      prefetch();
      const PagePixels pixels = std::exchange(reading_, {})->take();
      texture_ = maker_.makeTexture(width_, height_, pixels.data());
    }
    return *texture_;
  }

  std::filesystem::path file_;
  int width_, height_;
  TextureMaker& maker_;
  PageReader& reader_;
  mutable std::shared_ptr<PageReader::Request> reading_;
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
    pages_.push_back(std::make_unique<Page>(folder / page.file, page.width, page.height, maker, reader_));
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

void Atlases::uploadReadPages() const {
  for (const auto& page : pages_) page->uploadIfRead();
}

void Atlases::dropPagesNotIn(const DrawList& list) const {
  std::set<const Texture*> drawn;
  for (const DrawRun& run : list.runs()) drawn.insert(run.texture);
  for (const auto& page : pages_)
    if (!drawn.contains(page.get())) page->drop();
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
