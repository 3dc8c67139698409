/*
 * Loads JSON atlas indexes from one folder and answers sprite lookups by name across all of them.
 * load reads the file, checks its pages and then its sprites, and gathers both in local lists that
 * join the library only at the end, so an index refused by a check leaves the library as it was.
 * The library owns the page objects, and the frames it hands out point to them. Errors carry the
 * index name and, where it can be found, the line that names the culprit.
 */
#include "engine/render/atlas_library.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/resources/content_error.h"
#include "engine/resources/paths.h"

namespace engine::render {
namespace {

using Json = nlohmann::ordered_json;
using resources::ContentError;

// Larger pages than this no GPU of ours takes; it also keeps pixel arithmetic far from overflowing.
constexpr int kLargestPage = 16384;

// What is being read, for messages that point at the line where a thing is named.
struct IndexFile {
  std::string name;  // e.g. "ui.json"
  std::string text;

  // Lines count from 1: one more than the newlines before the offset. An offset past the end is
  // treated as the end.
  int lineOf(std::size_t offset) const {
    const std::size_t end = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
  }
  // Finds the first place where the key stands in quotes, which may be an earlier mention than the
  // one at fault. Gives 0 if there is none.
  int lineNaming(std::string_view key) const {
    const std::size_t found = text.find('"' + std::string(key) + '"');
    return found == std::string::npos ? 0 : lineOf(found);
  }
  // Never returns, so the code after a failed check can rely on what was checked, such as a page
  // path being there.
  [[noreturn]] void fail(std::string_view key, const std::string& why) const {
    throw ContentError({name, lineNaming(key)}, why);
  }
};

// Reads a list of exactly N numbers. The sprite name serves only the error, to find the line and
// word the message.
template <std::size_t N>
std::array<double, N> numbers(const IndexFile& file, const std::string& sprite, const Json& value, const char* field) {
  std::array<double, N> result{};
  if (!value.is_array() || value.size() != N)
    file.fail(sprite, "sprite \"" + sprite + "\": \"" + field + "\" must be " + std::to_string(N) + " numbers");
  for (std::size_t i = 0; i < N; ++i) {
    if (!value[i].is_number())
      file.fail(sprite, "sprite \"" + sprite + "\": \"" + field + "\" must be " + std::to_string(N) + " numbers");
    result[i] = value[i].get<double>();
  }
  return result;
}

}  // namespace

// The maker is held by reference, here and for making pages, so it must outlive the library.
AtlasLibrary::AtlasLibrary(std::filesystem::path folder, TextureMaker& maker)
    : folder_(std::move(folder)), maker_(maker) {}

AtlasLibrary::~AtlasLibrary() = default;

void AtlasLibrary::load(std::string_view atlas) {
  // Loading an atlas a second time does nothing. A load that failed was not recorded, so it can be
  // tried again.
  if (atlases_.contains(std::string(atlas))) return;
  IndexFile file{std::string(atlas) + ".json", {}};
  const auto indexPath = resources::locateIn(folder_, atlas, ".json");
  if (!indexPath) throw ContentError({file.name, 0}, "an atlas name must stay inside the atlas folder");
  std::ifstream stream(*indexPath, std::ios::binary);
  if (!stream) throw ContentError({file.name, 0}, "there is no such atlas index");
  std::ostringstream read;
  read << stream.rdbuf();
  file.text = std::move(read).str();

  Json index;
  try {
    index = Json::parse(file.text);
  } catch (const Json::parse_error& error) {
    // The parser counts bytes from 1 and lineOf counts offsets from 0; a position of 0 is kept
    // from wrapping around.
    throw ContentError({file.name, file.lineOf(error.byte > 0 ? error.byte - 1 : 0)},
                       "not JSON: " + std::string(error.what()));
  }
  // Each key is checked with contains before it is indexed, because indexing a non-const JSON
  // object with a missing key would add it.
  if (!index.is_object() || !index.contains("pages") || !index["pages"].is_array() || !index.contains("sprites") ||
      !index["sprites"].is_object())
    throw ContentError({file.name, 1}, "an atlas index holds \"pages\" (a list) and \"sprites\" (an object)");

  // Nothing is kept unless the whole index is sound.
  std::vector<std::unique_ptr<AtlasPage>> newPages;
  // Finds this index's pages by file name for its sprites. The raw pointers stay good when
  // ownership moves to pages_, since the pages themselves do not move.
  std::unordered_map<std::string, AtlasPage*> pages;
  std::vector<std::pair<std::string, Sprite>> newSprites;
  for (const Json& page : index["pages"]) {
    const bool shaped = page.is_object() && page.contains("file") && page["file"].is_string() &&
                        page.contains("width") && page["width"].is_number_integer() && page.contains("height") &&
                        page["height"].is_number_integer();
    if (!shaped) file.fail("pages", "each page has a \"file\", a \"width\" and a \"height\"");
    const std::string name = page["file"].get<std::string>();
    // Read in 64 bits so that the range check sees the real value: 4294967297 cut to 32 bits would
    // pass as 1. The casts to int below rely on that check.
    const auto width = page["width"].get<std::int64_t>(), height = page["height"].get<std::int64_t>();
    if (width <= 0 || height <= 0 || width > kLargestPage || height > kLargestPage)
      file.fail(name, "page \"" + name + "\" must be 1 to " + std::to_string(kLargestPage) + " pixels each way");
    const auto pagePath = resources::locateIn(folder_, name, "");
    if (!pagePath) file.fail(name, "page \"" + name + "\" must stay inside the atlas folder");
    if (pages.contains(name)) file.fail(name, "page \"" + name + "\" is listed twice");
    newPages.push_back(
        std::make_unique<AtlasPage>(maker_, *pagePath, name, static_cast<int>(width), static_cast<int>(height)));
    pages[name] = newPages.back().get();
  }

  for (const auto& [name, sprite] : index["sprites"].items()) {
    // Looks only at atlases loaded before, as the sprites of this one are not in sprites_ yet.
    if (const auto known = sprites_.find(name); known != sprites_.end())
      file.fail(name, "sprite \"" + name + "\" is also in atlas \"" + known->second.atlas + "\"");
    if (!sprite.is_object() || !sprite.contains("page") || !sprite["page"].is_string() || !sprite.contains("rect") ||
        !sprite.contains("box"))
      file.fail(name, "sprite \"" + name + "\" needs a \"page\", a \"rect\" and a \"box\"");
    // Only pages of this same index count; a page of another atlas is not found.
    const auto page = pages.find(sprite["page"].get<std::string>());
    if (page == pages.end()) file.fail(name, "sprite \"" + name + "\" is on a page that the index does not list");
    const auto rect = numbers<4>(file, name, sprite["rect"], "rect");
    const auto box = numbers<4>(file, name, sprite["box"], "box");
    // Kept as double, the type the area's numbers and the texture coordinates below use.
    const double pageWidth = page->second->width(), pageHeight = page->second->height();
    if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > pageWidth ||
        rect[1] + rect[3] > pageHeight)
      file.fail(name, "sprite \"" + name + "\" lies outside its page");
    // The right side must exceed the left and the top the bottom, so a flipped box is refused like
    // an empty one.
    if (!(box[2] > box[0] && box[3] > box[1])) file.fail(name, "sprite \"" + name + "\" has an empty box");

    SpriteFrame frame;
    frame.page = page->second;
    // Page pixels become shares of the page, y still down. An area at (256, 0) of 512 by 128 on a
    // page of 1024 by 1024 gives (0.25, 0) to (0.75, 0.125).
    frame.uv = {{rect[0] / pageWidth, rect[1] / pageHeight},
                {(rect[0] + rect[2]) / pageWidth, (rect[1] + rect[3]) / pageHeight}};
    frame.box = {{box[0], box[1]}, {box[2], box[3]}};
    if (sprite.contains("slice")) {
      const auto slice = numbers<4>(file, name, sprite["slice"], "slice");
      // Opposite borders together may fill the box but not exceed it: in a box 100 wide, 60 and 40
      // pass while 60 and 50 fail.
      if (std::any_of(slice.begin(), slice.end(), [](double inset) { return !(inset >= 0); }) ||
          slice[0] + slice[2] > box[2] - box[0] || slice[1] + slice[3] > box[3] - box[1])
        file.fail(name, "sprite \"" + name + "\" has borders that do not fit its box");
      frame.slice = {.left = slice[0], .top = slice[1], .right = slice[2], .bottom = slice[3]};
    }
    newSprites.emplace_back(name, Sprite{frame, std::string(atlas)});
  }

  // All checks are behind us, so the gathered pages and sprites are now kept. The atlas name goes
  // in last, marking it as loaded.
  for (auto& page : newPages) pages_.push_back(std::move(page));
  for (auto& [name, sprite] : newSprites) sprites_.emplace(std::move(name), std::move(sprite));
  atlases_.insert(std::string(atlas));
}

// The pointer stays valid for the library's lifetime: sprites are never erased, and an
// unordered_map keeps its elements in place when it grows. An unknown name gives null.
const SpriteFrame* AtlasLibrary::findSprite(std::string_view name) const {
  const auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : &found->second.frame;
}

// Asks every page at each call, since pages load on their own when drawn and no count is kept
// here.
std::size_t AtlasLibrary::pagesLoaded() const {
  return static_cast<std::size_t>(
      std::count_if(pages_.begin(), pages_.end(), [](const auto& page) { return page->loaded(); }));
}

}  // namespace engine::render
