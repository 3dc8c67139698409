#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sprite_frame.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_error.h"

namespace engine::skeleton {

// Loads skeletons by resource path, each once; figures share what it hands out.
class SkeletonLibrary {
 public:
  // `sprites` must outlive the library and everything loaded from it.
  SkeletonLibrary(std::filesystem::path resources, const render::SpriteSource& sprites);

  // "Skeletons/crab" reads resources/Skeletons/crab.xml. Throws SkeletonError naming the file and line at fault.
  std::shared_ptr<const SkeletonData> load(std::string_view path);

 private:
  std::filesystem::path resources_;
  const render::SpriteSource& sprites_;
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded_;
};

}  // namespace engine::skeleton
