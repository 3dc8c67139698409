/*
 * Writes an image as an 8-bit RGBA PNG through libpng, row by row from the top. A failure inside
 * libpng arrives at onError, which throws, and writePng catches that to free libpng's structures
 * before passing it on.
 */
#include "baker/png_file.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace baker {

namespace {

struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng requires that its error handler never returns. The error pointer holds the file name that
// writePng registered.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
  throw std::runtime_error(std::string("cannot write ") + static_cast<const char*>(png_get_error_ptr(png)) + ": " +
                           message);
}

}  // namespace

void writePng(const std::filesystem::path& file, const Image& image) {
  const std::string name = file.string();
  const std::unique_ptr<std::FILE, FileClose> out(std::fopen(name.c_str(), "wb"));
  if (!out) throw std::runtime_error("cannot write " + name);
  // libpng keeps the bare pointer to the name, so the string must outlive the structure.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>(name.c_str()), onError, nullptr);
  png_infop info = png_create_info_struct(png);
  const auto cleanup = [&] { png_destroy_write_struct(&png, &info); };
  try {
    png_init_io(png, out.get());
    // Pages are written on every bake: speed matters more than the last few percent of size.
    png_set_compression_level(png, Z_BEST_SPEED);
    // Using one fixed filter spares libpng from comparing several for each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.at(0, y));
    png_write_end(png, nullptr);
  } catch (const std::runtime_error&) {
    cleanup();
    throw;
  }
  cleanup();
}

}  // namespace baker
