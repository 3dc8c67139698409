/*
 * Resolves a font file for each script and weight through fontconfig, then answers metrics,
 * kerning and glyph bitmaps from those files through SDL_ttf. The constructor settles the files;
 * faces are opened later, on first use. Requests go through fill or outlined to sized, which opens
 * the slot's handle over a memory mapping or changes its size, so a returned font pointer holds
 * the wanted size only until that slot is next asked for another. Line metrics, advances and
 * kerning are remembered per clamped size, while rasterise draws anew on each call.
 */
#include "engine/text/font_library.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "engine/text/replacement_mark.h"
#include "engine/text/utf8.h"

namespace engine::text {
namespace {

// Serves both as the weight asked for and as the threshold from which a found face counts as bold.
constexpr int kFontconfigBold = FC_WEIGHT_BOLD;

// Two neighbouring slots per script, regular then bold: script value 1 gives 2 and 3. The per-face
// arrays are sized for this numbering.
std::size_t slotOf(Script script, bool bold) { return static_cast<std::size_t>(script) * 2 + (bold ? 1 : 0); }

// Applied wherever a size reaches SDL_ttf or a key, so sizes 1 and 4 share one entry and one
// rendering.
int clampedSize(int pixelSize) { return std::clamp(pixelSize, kSmallestPixelSize, kLargestPixelSize); }

// Advances and line metrics are found by one number: code point, size, weight and face.
std::uint64_t keyOf(const FontSpec& font, char32_t code = 0) {
  // The slot takes the low four bits and must stay below 16, the size starts at bit 4, and the
  // code point fills the upper half. Code 65 at size 22 in slot 1 gives 65 in the upper half and
  // 22 * 16 + 1 = 353 in the lower.
  return static_cast<std::uint64_t>(code) << 32 | static_cast<std::uint64_t>(clampedSize(font.pixelSize)) << 4 |
         static_cast<std::uint64_t>(slotOf(font.script, font.bold));
}

std::string fontconfigString(FcPattern* pattern, const char* object, int n = 0) {
  FcChar8* value = nullptr;
  // The string belongs to the pattern, so it is copied out. A missing value comes back empty,
  // which is also what ends the walk over family names in findIn.
  if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || value == nullptr) return {};
  return reinterpret_cast<const char*>(value);
}

struct PatternCloser {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternCloser>;

// A configuration of our own rather than fontconfig's global one, so that all it holds is freed again.
struct ConfigCloser {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigCloser>;

Config loadConfig() {
  Config config{FcInitLoadConfigAndFonts()};
  if (!config) throw std::runtime_error("fontconfig could not load its configuration");
  return config;
}

FontFile findIn(FcConfig* config, std::string_view family, bool bold) {
  // fontconfig needs a terminated string, which a string_view does not promise.
  const std::string name(family);
  Pattern asked{FcPatternCreate()};
  FcPatternAddString(asked.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(asked.get(), FC_WEIGHT, bold ? kFontconfigBold : FC_WEIGHT_REGULAR);
  // Both substitutions must come before the match: the first applies the configuration's rules,
  // the second fills in what the request left open.
  FcConfigSubstitute(config, asked.get(), FcMatchPattern);
  FcDefaultSubstitute(asked.get());
  FcResult result = FcResultNoMatch;
  const Pattern found{FcFontMatch(config, asked.get(), &result)};
  const char* const weight = bold ? "bold" : "regular";
  if (!found) throw std::runtime_error(fmt::format("No font at all answers \"{}\" ({})", name, weight));

  // A face may carry several family names, for instance one per language, so a match on any of
  // them counts.
  bool sameFamily = false;
  for (int n = 0; !fontconfigString(found.get(), FC_FAMILY, n).empty(); ++n)
    sameFamily = sameFamily || fontconfigString(found.get(), FC_FAMILY, n) == name;
  int foundWeight = 0, index = 0;
  FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &foundWeight);
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
  const std::string path = fontconfigString(found.get(), FC_FILE);
  // The weight is compared as bold or not bold. A semi-bold face of weight 180 offered for bold
  // (200) is refused, and so is a bold face offered for regular.
  if (!sameFamily || (foundWeight >= kFontconfigBold) != bold)
    throw std::runtime_error(fmt::format(
        "The font \"{}\" ({}) is not installed: fontconfig offers \"{}\" of weight {} in {} instead (install "
        "fonts-noto-cjk)",
        name, weight, fontconfigString(found.get(), FC_FAMILY), foundWeight, path));
  return {path, index};
}

// Copies an SDL_ttf rendering (ARGB8888, white) into coverage, cut to its ink.
GlyphBitmap inkOf(SDL_Surface* surface, int originX, int originY) {
  // Takes over the surface and frees it. A null surface, which SDL_ttf returns when rendering
  // fails, gives an empty bitmap, as does a glyph without ink.
  GlyphBitmap bitmap;
  if (surface == nullptr) return bitmap;
  const auto alphaAt = [surface](int x, int y) {
    const auto* row =
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    // Reading the pixel as a whole number puts alpha in the top byte on either byte order; rows
    // are stepped by pitch, which may exceed four bytes times the width.
    std::uint32_t pixel;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    return static_cast<std::uint8_t>(pixel >> 24);
  };
  // The bounds start inside out, so the first inked pixel sets all four, and x1 stays -1 when
  // there is none.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alphaAt(x, y) != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= 0) {
    // With the origin at (-2, -30) and ink in columns 3 to 7 and rows 5 to 14, the bitmap is 5 by
    // 10 with left 1 and top -25.
    bitmap = {originX + x0, originY + y0, x1 - x0 + 1, y1 - y0 + 1, {}};
    bitmap.coverage.reserve(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) bitmap.coverage.push_back(alphaAt(x, y));
  }
  SDL_FreeSurface(surface);
  return bitmap;
}

}  // namespace

void FontLibrary::Closer::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

// The temporary configuration lives until the end of the full expression, so it outlasts the
// search.
FontFile FontLibrary::find(std::string_view family, bool bold) { return findIn(loadConfig().get(), family, bold); }

FontLibrary::FontLibrary() {
  const Config config = loadConfig();
  for (int s = 0; s < kScriptCount; ++s)
    for (const bool bold : {false, true})
      files_[slotOf(static_cast<Script>(s), bold)] = findIn(config.get(), familyOf(static_cast<Script>(s)), bold);
  // Comes last because a constructor that throws runs no destructor: a font missing above leaves
  // no started SDL_ttf behind.
  if (TTF_Init() != 0) throw std::runtime_error(fmt::format("SDL_ttf could not start: {}", TTF_GetError()));
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit, and their streams still read from mappings_, which is
  // destroyed only after this body.
  fills_ = {};
  outlines_ = {};
  TTF_Quit();
}

const FontFile& FontLibrary::fileOf(Script script, bool bold) const { return files_[slotOf(script, bold)]; }

FontLibrary::Mapping::Mapping(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  // An empty file cannot be mapped, and one beyond the range of int could not be passed to
  // SDL_RWFromConstMem, which takes an int size.
  if (descriptor >= 0 && ::fstat(descriptor, &status) == 0 && status.st_size > 0 &&
      status.st_size <= std::numeric_limits<int>::max()) {
    size = static_cast<std::size_t>(status.st_size);
    data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (data == MAP_FAILED) data = nullptr;
  }
  // The mapping stays valid without its descriptor.
  if (descriptor >= 0) ::close(descriptor);
  if (!data) throw std::runtime_error(fmt::format("Cannot read the font {}: {}", path, std::strerror(errno)));
}

// Runs only for a mapping that succeeded, since the constructor throws otherwise.
FontLibrary::Mapping::~Mapping() { ::munmap(data, size); }

// Keyed by path, so faces within one collection file share a single mapping. The reference stays
// good as long as the library does, because entries are never removed.
const FontLibrary::Mapping& FontLibrary::mapped(const std::string& path) {
  auto found = mappings_.find(path);
  if (found == mappings_.end()) found = mappings_.emplace(path, std::make_unique<Mapping>(path)).first;
  return *found->second;
}

TTF_Font* FontLibrary::sized(Handle& handle, const FontSpec& font) {
  const int size = clampedSize(font.pixelSize);
  if (!handle.font) {
    const FontFile& file = fileOf(font.script, font.bold);
    const Mapping& bytes = mapped(file.path);
    SDL_RWops* const stream = SDL_RWFromConstMem(bytes.data, static_cast<int>(bytes.size));
    if (!stream) throw std::runtime_error(fmt::format("Cannot read the font {}: {}", file.path, SDL_GetError()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once if opening
    // fails.
    handle.font.reset(TTF_OpenFontIndexRW(stream, 1, size, file.index));
    if (!handle.font) throw std::runtime_error(fmt::format("Cannot open the font {}: {}", file.path, TTF_GetError()));
    handle.size = size;
  }
  // Skipped when the size is unchanged, because resizing throws away the glyphs SDL_ttf has cached
  // for the face.
  if (handle.size != size) {
    if (TTF_SetFontSize(handle.font.get(), size) != 0)
      throw std::runtime_error(fmt::format("Cannot size a font to {} pixels: {}", size, TTF_GetError()));
    handle.size = size;
  }
  return handle.font.get();
}

TTF_Font* FontLibrary::fill(const FontSpec& font) { return sized(fills_[slotOf(font.script, font.bold)], font); }

TTF_Font* FontLibrary::outlined(const FontSpec& font, int outline) {
  Handle& handle = outlines_[slotOf(font.script, font.bold)];
  TTF_Font* const sdl = sized(handle, font);
  // A new handle starts at outline 0, as a newly opened font does. Setting the outline empties the
  // glyph cache, hence the comparison.
  if (handle.outline != outline) {
    TTF_SetFontOutline(sdl, outline);
    handle.outline = outline;
  }
  return sdl;
}

LineMetrics FontLibrary::line(const FontSpec& font) {
  const auto [entry, added] = lines_.try_emplace(keyOf(font));
  if (added) entry->second = {TTF_FontAscent(fill(font)), TTF_FontHeight(fill(font))};
  return entry->second;
}

int FontLibrary::advance(const FontSpec& font, char32_t code) {
  // The mark is drawn by our own code rather than taken from a face, so its advance is computed
  // from the size.
  if (code == kReplacementMark) return replacementMarkAdvance(clampedSize(font.pixelSize));
  auto [entry, added] = advances_.try_emplace(keyOf(font, code), 0);
  if (added) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The result is ignored: a glyph that cannot be loaded keeps the advance 0 it was entered
    // with.
    TTF_GlyphMetrics32(fill(font), code, &minX, &maxX, &minY, &maxY, &entry->second);
  }
  return entry->second;
}

// Every doubtful case answers true, so that kerning is then asked of the face instead of being
// silently dropped.
bool FontLibrary::hasKerningTable(std::string_view bytes, int index) {
  // Font files store numbers with the high byte first. A read past the end gives nothing.
  const auto number = [&](std::size_t at, int width) -> std::optional<std::uint32_t> {
    if (at + static_cast<std::size_t>(width) > bytes.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
      value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
  };
  std::size_t directory = 0;
  if (bytes.substr(0, 4) == "ttcf") {
    const std::optional<std::uint32_t> faces = number(8, 4);
    if (!faces || index < 0 || static_cast<std::uint32_t>(index) >= *faces) return true;
    // Face offsets follow a 12-byte collection header, four bytes each: index 2 is read at byte
    // 20. For a single font the directory stays at 0.
    const std::optional<std::uint32_t> offset = number(12 + 4 * static_cast<std::size_t>(index), 4);
    if (!offset) return true;
    directory = *offset;
  }
  const std::optional<std::uint32_t> version = number(directory, 4), tables = number(directory + 4, 2);
  if (!version || !tables || (*version != 0x00010000 && *version != 0x4f54544f /* OTTO */ && *version != 0x74727565))
    return true;
  for (std::size_t i = 0; i < *tables; ++i) {
    const std::size_t record = directory + 12 + 16 * i;
    // Records of 16 bytes follow the directory's 12-byte header. The bound is checked first
    // because substr throws when it starts past the end.
    if (record + 4 > bytes.size()) return true;
    if (bytes.substr(record, 4) == "kern") return true;
  }
  return false;
}

bool FontLibrary::kerns(const FontSpec& font) {
  std::optional<bool>& known = kerns_[slotOf(font.script, font.bold)];
  if (!known) {
    const FontFile& file = fileOf(font.script, font.bold);
    const Mapping& bytes = mapped(file.path);
    known = hasKerningTable({static_cast<const char*>(bytes.data), bytes.size}, file.index);
  }
  return *known;
}

int FontLibrary::kerning(const FontSpec& font, char32_t left, char32_t right) {
  if (left == kReplacementMark || right == kReplacementMark) return 0;
  // Asking would load both glyphs, for nothing.
  if (!kerns(font)) return 0;
  // The font and left character make the first half of the key and the right character the second,
  // so a pair and its reverse are kept apart.
  auto [entry, added] = kernings_.try_emplace({keyOf(font, left), right}, 0);
  if (added) entry->second = TTF_GetFontKerningSizeGlyphs32(fill(font), left, right);
  return entry->second;
}

bool FontLibrary::provides(const FontSpec& font, char32_t code) {
  return code != kReplacementMark && TTF_GlyphIsProvided32(fill(font), code) != 0;
}

GlyphBitmap FontLibrary::rasterise(const FontSpec& font, int outline, char32_t code) {
  outline = std::clamp(outline, 0, kWidestOutline);
  if (code == kReplacementMark) {
    // The question mark is drawn bold at three fifths of the size: 22 gives 13. Size 5 gives 3,
    // which the inner call raises to the smallest size, 4.
    const FontSpec question{font.script, true, clampedSize(font.pixelSize) * 3 / 5};
    return drawReplacementMark(clampedSize(font.pixelSize), outline, rasterise(question, 0, U'?'));
  }
  TTF_Font* const plain = fill(font);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(plain, code, &minX, &maxX, &minY, &maxY, &advance);
  // SDL_ttf puts a glyph's box at the pen (or its ink, when that starts left of the pen), its top a line's
  // ascent above the baseline; an outline widens that box by its width on every side.
  const int originX = std::min(0, minX) - outline, originY = -TTF_FontAscent(plain) - outline;
  // The outline sits on a separate handle, so the plain one keeps outline 0 and the metrics taken
  // above are those of the bare glyph.
  TTF_Font* const drawing = outline > 0 ? outlined(font, outline) : plain;
  return inkOf(TTF_RenderGlyph32_Blended(drawing, code, SDL_Color{255, 255, 255, 255}), originX, originY);
}

}  // namespace engine::text
