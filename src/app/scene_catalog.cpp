/*
 * Turns the scene folder's XML files into registered scenes, so adding a file there adds a scene
 * without a code change.
 */
#include "app/scene_catalog.h"

#include <algorithm>
#include <filesystem>

#include "engine/resources/paths.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace app {

std::vector<std::string> sceneNames() {
  std::vector<std::string> names;
  const std::filesystem::path folder = engine::resources::root() / "Scenes";
  // A missing folder gives an empty list, where directory_iterator would throw.
  if (!std::filesystem::is_directory(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
  // Directory iteration has no specified order.
  std::sort(names.begin(), names.end());
  return names;
}

void registerScenes(engine::SceneManager& scenes, engine::Prefabs& prefabs) {
  // Each loader owns its path, which has no extension, but refers to prefabs, which must therefore
  // outlive it.
  for (const std::string& name : sceneNames())
    scenes.add(name, [&prefabs, path = "Scenes/" + name](engine::Scene& scene) { prefabs.fill(scene, path); });
}

}  // namespace app
