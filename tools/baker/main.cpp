// quelbrine-bake FOLDER OUT: bakes one art/<atlas>/ folder into OUT (pages and index.json).
// quelbrine-bake --catalogue OUT INDEX...: checks that sprite names are unique across atlases and writes
// which atlas holds each.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>

#include "baker/atlas_files.h"
#include "baker/folder.h"
#include "baker/packer.h"
#include "baker/painter.h"

namespace {

constexpr unsigned kMostThreads = 8;

// Paints on several threads, each with its own painter; the first fault in name order is the one reported.
std::vector<baker::Picture> paintAll(const baker::Folder& folder) {
  const std::vector<const baker::Drawable*> sprites = folder.baked();
  std::vector<baker::Picture> pictures(sprites.size());
  std::vector<std::exception_ptr> faults(sprites.size());
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    baker::Painter painter(folder);
    for (std::size_t i = next++; i < sprites.size(); i = next++) {
      try {
        pictures[i] = painter.paint(*sprites[i]);
      } catch (const std::exception&) {
        faults[i] = std::current_exception();
      }
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
  std::vector<std::jthread> workers;
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
  workers.clear();
  for (const auto& fault : faults)
    if (fault) std::rethrow_exception(fault);
  return pictures;
}

int usage() {
  std::fputs("usage: quelbrine-bake FOLDER OUT\n       quelbrine-bake --catalogue OUT INDEX...\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() >= 2 && args[0] == "--catalogue") {
      baker::writeCatalogue(args[1], {args.begin() + 2, args.end()});
      return 0;
    }
    if (args.size() != 2) return usage();
    const baker::Folder folder = baker::loadFolder(args[0]);
    const std::vector<baker::Picture> pictures = paintAll(folder);
    baker::writeAtlas(args[1], folder.name, pictures, baker::pack(pictures));
    return 0;
  } catch (const std::exception& error) {
    // Every fault of the art already names its file and line.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
