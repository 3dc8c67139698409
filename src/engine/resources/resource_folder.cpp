/*
 * Turns resource paths into file names under one root folder, giving nothing for a path that
 * staysInside turns down.
 */
#include "engine/resources/resource_folder.h"

#include <SDL.h>

#include <memory>
#include <ranges>

namespace engine {
namespace {

bool staysInside(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
  // Whole parts are compared, so "a..b" passes while "a/../b" is refused, although it would end
  // inside.
  for (const auto part : std::views::split(path, '/'))
    if (std::string_view(part.begin(), part.end()) == "..") return false;
  return true;
}

}  // namespace

ResourceFolder ResourceFolder::besideProgram() {
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  // SDL may give null for the base path; the working folder then stands in.
  const std::filesystem::path folder = base ? std::filesystem::path(base.get()) : std::filesystem::current_path();
  return ResourceFolder(folder / "resources");
}

std::optional<std::filesystem::path> ResourceFolder::file(std::string_view path, std::string_view extension) const {
  if (!staysInside(path)) return std::nullopt;
  std::string name(path);
  name += extension;
  return root_ / name;
}

}  // namespace engine
