#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/font_metrics.h"

// SDL_ttf's own declaration, so that this header needs none of SDL.
typedef struct _TTF_Font TTF_Font;

namespace engine::text {

// Where fontconfig found a face.
struct FontFile {
  std::string path;
  int index = 0;  // the face within a collection
};

// Coverage of one glyph, 0 to 255 a pixel, rows top to bottom. left and top place its top-left pixel
// relative to the pen on the baseline (y down: top is negative above the baseline).
struct GlyphBitmap {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> coverage;
  bool empty() const { return width == 0 || height == 0; }
};

// The faces of the game's font family, found through fontconfig and opened with SDL_ttf. A face costs some
// megabytes when open, so each is opened once for fills and once for outlines (switching a handle's outline
// on and off empties its cache), and takes the size of the glyph asked for; glyphs and advances are kept by
// the caller and here, so sizes change seldom.
class FontLibrary final : public FontMetrics {
 public:
  // Finds every face at once, so that a missing font is reported at start-up; throws std::runtime_error.
  FontLibrary();
  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // fontconfig answers a family it lacks with another font; this checks what it offers and throws a
  // std::runtime_error that names the family when it is not the one asked for.
  static FontFile find(std::string_view family, bool bold);

  const FontFile& fileOf(Script script, bool bold) const;

  LineMetrics line(const FontSpec& font) override;
  int advance(const FontSpec& font, char32_t code) override;
  int kerning(const FontSpec& font, char32_t left, char32_t right) override;

  // Whether a face of a font file (its bytes; `index` within a collection) has a kerning table, the only kerning the
  // font engine applies: the game's faces kern by their positioning table alone, so every pair would come back 0.
  // A file that is no OpenType font or collection is taken to have one.
  static bool hasKerningTable(std::string_view bytes, int index);

  // Whether the face holds a glyph of its own for the character (else it would draw an empty box).
  bool provides(const FontSpec& font, char32_t code);

  // outline: 0 for the glyph itself, else the width in pixels of the ring around it.
  GlyphBitmap rasterise(const FontSpec& font, int outline, char32_t code);

 private:
  struct Closer {
    void operator()(TTF_Font* font) const;
  };
  struct Handle {
    std::unique_ptr<TTF_Font, Closer> font;
    int size = 0, outline = 0;
  };
  TTF_Font* fill(const FontSpec& font);
  TTF_Font* outlined(const FontSpec& font, int outline);
  TTF_Font* sized(Handle& handle, const FontSpec& font);

  // A font file mapped into memory, which its handles read from: a glyph loaded through the file would cost system
  // calls for every seek and read. Only the pages read are brought in, and they are the system's file cache.
  struct Mapping {
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    explicit Mapping(const std::string& path);
    ~Mapping();
    void* data = nullptr;
    std::size_t size = 0;
  };
  const Mapping& mapped(const std::string& path);

  bool kerns(const FontSpec& font);

  std::array<FontFile, 2 * kScriptCount> files_;
  std::array<std::optional<bool>, 2 * kScriptCount> kerns_;  // whether each face has a kerning table, once read
  std::map<std::string, std::unique_ptr<Mapping>, std::less<>> mappings_;  // outlive the handles below
  std::array<Handle, 2 * kScriptCount> fills_, outlines_;
  std::unordered_map<std::uint64_t, int> advances_;
  // Kerning pairs too: the face answers each by loading both glyphs, which lays out a long list slowly.
  std::map<std::pair<std::uint64_t, char32_t>, int> kernings_;
  std::unordered_map<std::uint64_t, LineMetrics> lines_;
};

// Pixel sizes are kept to this range.
constexpr int kSmallestPixelSize = 4;
constexpr int kLargestPixelSize = 400;
constexpr int kWidestOutline = 32;

}  // namespace engine::text
