#pragma once

#include <string>
#include <vector>

namespace engine {
class Prefabs;
class SceneManager;
}  // namespace engine

namespace app {

// The names of the scene files under resources/Scenes/, in name order: "Showcase" for Scenes/Showcase.xml.
std::vector<std::string> sceneNames();

// Registers every scene file by its name; a scene is read from its file each time it is entered.
void registerScenes(engine::SceneManager& scenes, engine::Prefabs& prefabs);

}  // namespace app
