/*
 * Maps resource names to files under one content folder and reads them. The folder is state shared
 * by the whole process, found on first use and changed by setRoot. locate checks a name before
 * joining it to that folder, and readText goes through locate.
 */
#include "engine/resources/paths.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::resources {
namespace {

std::filesystem::path besideBinary() {
  std::error_code error;
  const auto binary = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without a readable /proc link, the working folder stands in.
  if (error) return std::filesystem::current_path() / "resources";
  return binary.parent_path() / "resources";
}

std::filesystem::path& chosenRoot() {
  static std::filesystem::path folder = besideBinary();
  return folder;
}

bool safe(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The <= gives a path that ends in "/" one more round with an empty part, so "a/" is refused
  // just as "a//b" is.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

const std::filesystem::path& root() { return chosenRoot(); }

void setRoot(std::filesystem::path folder) { chosenRoot() = folder.empty() ? besideBinary() : std::move(folder); }

std::optional<std::filesystem::path> locate(std::string_view resourcePath, std::string_view extension) {
  if (!safe(resourcePath)) return std::nullopt;
  return root() / (std::string(resourcePath) + std::string(extension));
}

std::optional<std::string> readText(std::string_view resourcePath, std::string_view extension) {
  const auto path = locate(resourcePath, extension);
  if (!path) return std::nullopt;
  std::ifstream file(*path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  // An empty file sets failbit on `text`, not on `file`, so it comes back as an empty string.
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace engine::resources
