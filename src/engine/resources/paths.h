#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::resources {

// The content folder: `resources/` beside the running binary, whatever the working folder.
const std::filesystem::path& root();
// Points lookups elsewhere (tests, tools); an empty path goes back to the folder beside the binary.
void setRoot(std::filesystem::path folder);

// "Prefabs/Player" with ".xml" names root()/Prefabs/Player.xml. A path that could leave the content folder
// (a ".." part, a leading "/", a backslash, a NUL) or that is empty names nothing.
std::optional<std::filesystem::path> locate(std::string_view resourcePath, std::string_view extension);

// The whole file, or nothing when it cannot be located or read.
std::optional<std::string> readText(std::string_view resourcePath, std::string_view extension);

}  // namespace engine::resources
