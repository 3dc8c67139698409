#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where content lives: `Sounds/coin` names resources/Sounds/coin.ogg, found beside the program whatever the working
// folder. A path stays inside its folder: one with `..` or a leading `/` names nothing.
class ResourceFolder {
 public:
  explicit ResourceFolder(std::filesystem::path root) : root_(std::move(root)) {}

  // The folder "resources" beside the running program.
  static ResourceFolder besideProgram();

  // The file of a resource path with the given extension (".ogg"); nullopt for a path that leaves the folder.
  // Whether the file exists is the caller's question.
  std::optional<std::filesystem::path> file(std::string_view path, std::string_view extension) const;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace engine
