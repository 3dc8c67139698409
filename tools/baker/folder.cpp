/*
 * Loads a folder of art into a Folder and answers which drawable a name means and which ones are
 * baked. loadFolder gathers the files and passes all sheets on before the definitions. Lookups go
 * to the definitions first and to the drawn groups second.
 */
#include "baker/folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace baker {

std::string readSource(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw ContentError({file.string(), 1}, "cannot be read");
  return text.str();
}

std::string shownPath(const Folder& folder, const std::filesystem::path& file) {
  return (std::filesystem::path(folder.path) / file.filename()).string();
}

// With `except`, a definition can look up its own name without finding itself: a definition "coin"
// that asks for "coin" gets the drawn group.
const Drawable* Folder::find(std::string_view name, const Drawable* except) const {
  if (const auto found = defined.find(name); found != defined.end() && &found->second != except) return &found->second;
  if (const auto found = groups.find(name); found != groups.end()) return &found->second;
  return nullptr;
}

// The pointers lead into the folder's own maps, so they last no longer than the Folder.
std::vector<const Drawable*> Folder::baked() const {
  std::vector<const Drawable*> result;
  for (const auto& [name, group] : groups)
    if (!group.partOnly) result.push_back(&group);
  for (const auto& [name, definition] : defined) result.push_back(&definition);
  std::sort(result.begin(), result.end(), [](const Drawable* a, const Drawable* b) { return a->name < b->name; });
  return result;
}

Folder loadFolder(const std::filesystem::path& path) {
  Folder folder;
  folder.path = path.string();
  folder.name = std::filesystem::path(path).lexically_normal().filename().string();
  // A path with a trailing slash, such as art/ui/, has an empty file name; its parent path is
  // art/ui, which gives "ui".
  if (folder.name.empty()) folder.name = std::filesystem::path(path).lexically_normal().parent_path().filename();
  // Tested before the listing, which would otherwise throw a filesystem error of its own.
  if (!std::filesystem::is_directory(path)) throw ContentError({folder.path, 1}, "is not a folder");

  std::vector<std::filesystem::path> svgs, xmls;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (!entry.is_regular_file()) continue;
    if (entry.path().extension() == ".svg") svgs.push_back(entry.path());
    if (entry.path().extension() == ".xml") xmls.push_back(entry.path());
  }
  // Sorted, so that "later" means the same on every machine.
  std::sort(svgs.begin(), svgs.end());
  std::sort(xmls.begin(), xmls.end());
  for (const auto& svg : svgs) loadSheet(folder, svg);
  loadDefinitions(folder, xmls);
  return folder;
}

}  // namespace baker
