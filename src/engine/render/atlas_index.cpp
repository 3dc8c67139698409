/*
 * Writes an atlas index as lines of plain text and reads it back, checking each line as it comes.
 * After the header, a line is a page or a sprite, and a sprite refers to its page by position in
 * the list, counted from 0. Reading stops at the first fault by throwing.
 */
#include "engine/render/atlas_index.h"

#include <fmt/format.h>

#include <sstream>

#include "engine/resources/content_error.h"

namespace engine::render {
namespace {

// The whole first line must equal this, so changing it makes read refuse every index written
// before.
constexpr std::string_view kHeader = "quelbrine-atlas 1";

}  // namespace

std::string AtlasIndex::write() const {
  std::string text = fmt::format("{}\n", kHeader);
  // Pages go first because read accepts a sprite only if its page has already been listed.
  for (const Page& page : pages) text += fmt::format("page {} {} {}\n", page.file, page.width, page.height);
  for (const Sprite& s : sprites)
    text += fmt::format("sprite {} {} {} {} {} {} {} {} {} {} {} {} {} {}\n", s.name, s.page, s.area.x, s.area.y,
                        s.area.width, s.area.height, s.box.min.x, s.box.min.y, s.box.max.x, s.box.max.y, s.slice.left,
                        s.slice.top, s.slice.right, s.slice.bottom);
  return text;
}

AtlasIndex AtlasIndex::read(std::string_view text, const std::string& file) {
  AtlasIndex index;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  // The line number is captured by reference, so an error carries the line being read at that
  // moment.
  const auto fail = [&](const std::string& why) { throw resources::ContentError({file, number}, why); };
  while (std::getline(lines, line)) {
    ++number;
    if (number == 1) {
      if (line != kHeader) fail("not an atlas index (rebuild to bake the atlases again)");
      continue;
    }
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "page") {
      Page page;
      if (!(words >> page.file >> page.width >> page.height) || page.width <= 0 || page.height <= 0)
        fail("a page needs a file, a width and a height");
      // Pages lie beside their index: a name that reaches elsewhere would read any file on the machine.
      if (page.file == "." || page.file == ".." || page.file.find_first_of("/\\") != std::string::npos)
        fail("page \"" + page.file + "\" must be a file beside the index");
      index.pages.push_back(std::move(page));
    } else if (kind == "sprite") {
      Sprite s;
      if (!(words >> s.name >> s.page >> s.area.x >> s.area.y >> s.area.width >> s.area.height >> s.box.min.x >>
            s.box.min.y >> s.box.max.x >> s.box.max.y >> s.slice.left >> s.slice.top >> s.slice.right >>
            s.slice.bottom))
        fail("a sprite line needs a name and thirteen numbers");
      if (s.page < 0 || s.page >= static_cast<int>(index.pages.size())) fail("sprite " + s.name + " names no page");
      const Page& page = index.pages[static_cast<std::size_t>(s.page)];
      // The size is subtracted from the page instead of added to the position, so huge numbers
      // cannot overflow an int. On a page 1024 wide, an area 24 wide may start at 1000 at most.
      if (s.area.x < 0 || s.area.y < 0 || s.area.width <= 0 || s.area.height <= 0 ||
          s.area.x > page.width - s.area.width || s.area.y > page.height - s.area.height)
        fail("sprite " + s.name + " lies outside its page");
      index.sprites.push_back(std::move(s));
    } else if (!kind.empty()) {
      // Blank lines after the header are passed over; other unknown words are errors.
      fail("unknown line \"" + kind + "\"");
    }
  }
  // No line was read at all, so the header check in the loop never ran.
  if (number == 0) fail("empty atlas index");
  return index;
}

}  // namespace engine::render
