/*
 * Builds each skeleton on its first request and afterwards hands out the same shared data from a
 * map keyed by path.
 */
#include "engine/skeleton/skeleton_library.h"

#include "engine/skeleton/skeleton_builder.h"
#include "engine/skeleton/skeleton_source.h"

namespace engine::skeleton {

SkeletonLibrary::SkeletonLibrary(std::filesystem::path resources, const render::SpriteSource& sprites)
    : resources_(std::move(resources)), sprites_(sprites) {}

std::shared_ptr<const SkeletonData> SkeletonLibrary::load(std::string_view path) {
  if (const auto found = loaded_.find(path); found != loaded_.end()) return found->second;
  auto data = std::make_shared<const SkeletonData>(build(source::read(resources_, path), std::string(path), sprites_));
  // Reached only when reading and building did not throw, so a failed path is tried anew next
  // time.
  loaded_.emplace(std::string(path), data);
  return data;
}

}  // namespace engine::skeleton
