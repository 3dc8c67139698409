#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::render {

// An atlas page's pixels as drawing wants them: premultiplied RGBA, rows packed, top to bottom. They stay in the
// decoded picture itself, so that a page is never held twice while it loads.
class PagePixels {
 public:
  explicit PagePixels(SDL_Surface* rgba) : surface_(rgba) {}
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  const std::uint32_t* data() const { return static_cast<const std::uint32_t*>(surface_->pixels); }

 private:
  struct Free {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  std::unique_ptr<SDL_Surface, Free> surface_;
};

// Reads a page's PNG into premultiplied pixels; throws ContentError for a file that is missing, unreadable or not
// of the size its index gives.
PagePixels readPagePixels(const std::filesystem::path& file, int width, int height);

// Reads pages on threads of its own, in the order asked, so that a page is read before it is drawn and the frame
// does not wait for a PNG to decode; a new scene's pages, asked for together, are read side by side. It touches no
// GPU: what it reads is handed back to be uploaded.
class PageReader {
 public:
  PageReader() = default;
  ~PageReader();
  PageReader(const PageReader&) = delete;
  PageReader& operator=(const PageReader&) = delete;

  class Request;
  // The reading starts on the thread unless the one who asked takes it first (Request::take).
  std::shared_ptr<Request> read(std::filesystem::path file, int width, int height);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Request>> queue_;
  bool stopping_ = false;
  std::size_t idle_ = 0;              // threads waiting for a request
  std::vector<std::thread> threads_;  // started as requests wait, up to a few
};

class PageReader::Request {
 public:
  Request(std::filesystem::path file, int width, int height);

  bool ready() const;
  // The pixels, at once: read here and now if the thread has not begun on them, else when it is done. Rethrows what
  // the reading threw.
  PagePixels take();

 private:
  friend class PageReader;
  // Reads the page unless someone else has begun on it.
  void readUnlessBegun();

  std::filesystem::path file_;
  int width_, height_;
  std::atomic<bool> begun_ = false;
  std::promise<PagePixels> promise_;
  std::future<PagePixels> pixels_ = promise_.get_future();
};

}  // namespace engine::render
