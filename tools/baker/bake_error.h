#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace baker {

// A fault in the art: one message that names the file and, where it is known, the line.
class BakeError : public std::runtime_error {
 public:
  BakeError(const std::filesystem::path& file, int line, const std::string& message)
      : std::runtime_error(file.string() + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message) {}
};

}  // namespace baker
