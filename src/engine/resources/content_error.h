#pragma once

#include <stdexcept>
#include <string>

namespace engine::resources {

// Where in a content file something stands, for messages.
struct SourcePlace {
  std::string file;  // resource path with its extension, e.g. "Prefabs/Player.xml"
  int line = 0;
};

// A missing or malformed resource: one message that names the file and line.
class ContentError : public std::runtime_error {
 public:
  ContentError(const SourcePlace& place, const std::string& message)
      : std::runtime_error(place.file + ":" + std::to_string(place.line) + ": " + message), place_(place) {}
  const SourcePlace& place() const { return place_; }

 private:
  SourcePlace place_;
};

}  // namespace engine::resources
