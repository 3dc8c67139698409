#include "engine/render/page_reader.h"

#include <SDL_image.h>
#include <SDL_thread.h>

#include <cstring>

#include "engine/resources/content_error.h"

namespace engine::render {

namespace {

// PNG keeps straight alpha; the renderer blends premultiplied. Most pixels of a page are wholly clear or wholly
// opaque, and come out as they are.
void premultiply(std::uint8_t* p) {
  const std::uint8_t a = p[3];
  if (a == 255) return;
  if (a == 0) {
    p[0] = p[1] = p[2] = 0;
    return;
  }
  const auto times = [a](std::uint8_t& c) { c = static_cast<std::uint8_t>((c * a + 127) / 255); };
  times(p[0]), times(p[1]), times(p[2]);
}

}  // namespace

PagePixels readPagePixels(const std::filesystem::path& file, int width, int height) {
  SDL_Surface* read = IMG_Load(file.c_str());
  // A PNG with alpha reads as RGBA already; anything else is converted once.
  if (read && read->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(read);
    read = converted;
  }
  PagePixels page(read);
  if (!read || read->w != width || read->h != height)
    throw resources::ContentError({file.string(), 0}, "atlas page is missing or not as its index says; rebuild");
  const int rowBytes = width * 4;
  auto* pixels = static_cast<std::uint8_t*>(read->pixels);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * read->pitch;
    for (int x = 0; x < width; ++x) premultiply(row + x * 4);
    // Rows are packed as they go: a padded row only ever moves towards the start.
    if (read->pitch != rowBytes) std::memmove(pixels + static_cast<std::ptrdiff_t>(y) * rowBytes, row, rowBytes);
  }
  return page;
}

PageReader::Request::Request(std::filesystem::path file, int width, int height)
    : file_(std::move(file)), width_(width), height_(height) {}

bool PageReader::Request::ready() const {
  return pixels_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

PagePixels PageReader::Request::take() {
  readUnlessBegun();
  return pixels_.get();
}

void PageReader::Request::readUnlessBegun() {
  if (begun_.exchange(true)) return;
  try {
    promise_.set_value(readPagePixels(file_, width_, height_));
  } catch (...) {
    // Carried over to the thread that takes the pixels, and thrown there.
    promise_.set_exception(std::current_exception());
  }
}

PageReader::~PageReader() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

std::shared_ptr<PageReader::Request> PageReader::read(std::filesystem::path file, int width, int height) {
  auto request = std::make_shared<Request>(std::move(file), width, height);
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(request);
    // Another thread while more pages wait than threads read them; a few at most, the frame's thread being one more.
    constexpr std::size_t kMostThreads = 3;
    if (threads_.size() < kMostThreads && queue_.size() > idle_)
      threads_.emplace_back([this] {
        work();
        // A page that failed to read left SDL's error text in this thread's own storage.
        SDL_TLSCleanup();
      });
  }
  wake_.notify_one();
  return request;
}

void PageReader::work() {
  for (;;) {
    std::shared_ptr<Request> next;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      --idle_;
      if (stopping_) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    next->readUnlessBegun();
  }
}

}  // namespace engine::render
