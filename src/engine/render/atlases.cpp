#include "engine/render/atlases.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "engine/render/atlas_index.h"
#include "engine/render/page_reader.h"
#include "engine/resources/content_error.h"

namespace engine::render {

namespace {

// How much of the pages read ahead goes to the GPU in one frame: a large page goes in slices over a few frames,
// so that no frame pays for a whole one.
constexpr std::int64_t kPixelsUploadedAFrame = 1 << 19;

}  // namespace

// A page that reads its PNG and makes its texture on first use, or ahead of it when asked: then it is read on the
// page reader's thread and uploaded a slice a frame.
class Atlases::Page final : public Texture {
 public:
  Page(std::filesystem::path file, int width, int height, TextureMaker& maker, PageReader& reader,
       const std::uint64_t& frame, std::vector<std::unique_ptr<Texture>>& retired)
      : file_(std::move(file)),
        width_(width),
        height_(height),
        maker_(maker),
        reader_(reader),
        frame_(frame),
        retired_(retired) {}

  int width() const override { return width_; }
  int height() const override { return height_; }
  void update(const PixelRect& area, const std::uint32_t* pixels) override { texture().update(area, pixels); }
  const Texture& loaded() const override { return texture(); }
  bool isLoaded() const override { return texture_ != nullptr; }
  void prefetch() const override {
    if (!texture_ && !reading_ && !pixels_ && !failed_) reading_ = reader_.read(file_, width_, height_);
  }
  void want() const override {
    prefetch();
    wantedIn_ = frame_;
  }
  void wantForLater() const override {
    want();
    if (!texture_ && !filling_) madeWhenDrawn_ = true;
  }
  void drawn() const { drawnIn_ = frame_; }
  bool usedSince(std::uint64_t frame) const { return wantedIn_ >= frame || drawnIn_ >= frame; }

  // The texture goes to the atlases' retired ones, released after a later frame has gone to the GPU.
  void drop() const override {
    for (std::unique_ptr<Texture>* texture : {&texture_, &filling_})
      if (*texture) retired_.push_back(std::move(*texture));
    pixels_.reset();
    reading_.reset();
    failed_ = nullptr;
    filledRows_ = 0;
    madeWhenDrawn_ = false;
  }

  // Sends up to `budget` pixels of a page read ahead to the GPU; how many it sent. Making the texture costs more
  // than filling it, and is done only where `mayMake`.
  std::int64_t uploadSome(std::int64_t budget, bool& mayMake) const {
    if (texture_ || budget <= 0 || (!filling_ && (!mayMake || madeWhenDrawn_)) || !takeReadPixels()) return 0;
    if (!filling_) {
      filling_ = madeOrReused();
      mayMake = false;
    }
    const int rows = static_cast<int>(std::clamp<std::int64_t>(budget / width_, 1, height_ - filledRows_));
    fillRows(rows);
    return static_cast<std::int64_t>(rows) * width_;
  }

 private:
  Texture& texture() const {
    if (!texture_) {
      // A fault of a page read ahead is thrown where it is drawn, and each time: it is read again when next drawn.
      if (failed_) std::rethrow_exception(std::exchange(failed_, nullptr));
      if (!pixels_) {
        prefetch();
        pixels_.emplace(std::exchange(reading_, {})->take());
      }
      if (!filling_) filling_ = madeOrReused();
      fillRows(height_ - filledRows_);
    }
    return *texture_;
  }

  // A texture to fill: a retired one of the same size where there is one, else a new one. Making a large texture
  // costs a frame several milliseconds, mostly in fresh memory; a region's pages are all of one size, and the pages
  // of the region left are retired just as those of the next are made.
  std::unique_ptr<Texture> madeOrReused() const {
    const auto same = std::find_if(retired_.begin(), retired_.end(), [this](const std::unique_ptr<Texture>& old) {
      return old->width() == width_ && old->height() == height_;
    });
    if (same == retired_.end()) return maker_.makeTextureToFill(width_, height_);
    std::unique_ptr<Texture> reused = std::move(*same);
    retired_.erase(same);
    return reused;
  }

  // The pixels read ahead, once they are in; false while they are not.
  bool takeReadPixels() const {
    if (pixels_) return true;
    if (!reading_ || !reading_->ready()) return false;
    try {
      pixels_.emplace(std::exchange(reading_, {})->take());
      return true;
    } catch (...) {
      failed_ = std::current_exception();
      return false;
    }
  }

  void fillRows(int rows) const {
    const std::uint32_t* from = pixels_->data() + static_cast<std::ptrdiff_t>(filledRows_) * width_;
    filling_->update({0, filledRows_, width_, rows}, from);
    filledRows_ += rows;
    if (filledRows_ == height_) finish(std::move(filling_));
  }

  void finish(std::unique_ptr<Texture> made) const {
    texture_ = std::move(made);
    pixels_.reset();
    filledRows_ = 0;
    madeWhenDrawn_ = false;
  }

  std::filesystem::path file_;
  int width_, height_;
  TextureMaker& maker_;
  PageReader& reader_;
  const std::uint64_t& frame_;
  std::vector<std::unique_ptr<Texture>>& retired_;
  mutable std::uint64_t wantedIn_ = 0;
  mutable std::uint64_t drawnIn_ = 0;
  // On its way: asked of the reader, then read, then partly uploaded into `filling_`, then the texture.
  mutable std::shared_ptr<PageReader::Request> reading_;
  mutable std::optional<PagePixels> pixels_;
  mutable std::exception_ptr failed_;
  mutable std::unique_ptr<Texture> filling_;
  mutable int filledRows_ = 0;
  mutable bool madeWhenDrawn_ = false;  // read ahead, its texture made where it is first drawn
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
    pages_.push_back(
        std::make_unique<Page>(folder / page.file, page.width, page.height, maker, reader_, frame_, retired_));
  atlases_[folder.filename().string()] = {firstPage, index.pages.size()};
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

bool Atlases::wantAtlas(std::string_view name) const {
  const auto found = atlases_.find(name);
  if (found == atlases_.end()) return false;
  const auto [first, count] = found->second;
  for (std::size_t i = first; i < first + count; ++i) pages_[i]->want();
  return true;
}

void Atlases::beginFrame() const { ++frame_; }

void Atlases::uploadReadPages() const {
  // Giving a large page's memory back costs about as much as making it: one a frame, while the GPU draws.
  if (!retired_.empty()) retired_.erase(retired_.begin());
  std::int64_t budget = kPixelsUploadedAFrame;
  bool mayMake = true;  // one texture made a frame at most
  for (const auto& page : pages_) budget -= page->uploadSome(budget, mayMake);
}

void Atlases::noteDrawn(const DrawList& list) const {
  std::set<const Texture*> drawn;
  for (const DrawRun& run : list.runs()) drawn.insert(run.texture);
  drawn.insert(list.hiddenPages().begin(), list.hiddenPages().end());  // still shown, under a screen for now
  for (const auto& page : pages_)
    if (drawn.contains(page.get())) page->drawn();
}

void Atlases::dropPagesUnusedSince(std::uint64_t frame) const {
  for (const auto& page : pages_)
    if (!page->usedSince(frame)) page->drop();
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
