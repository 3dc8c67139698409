/*
 * Builds each scene that the catalog lists from its file, through the same prefabs and baked
 * atlases, and expects at least one root object in it. The world, styles and skeleton library are
 * set up once and shared by all the scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene_catalog.h"
#include "engine/render/atlases.h"
#include "engine/resources/paths.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_library.h"
#include "support/memory_texture.h"

namespace {

// Every scene file is built as the game builds it; a content error names its file and line.
TEST(Scenes, EveryFileLoadsThroughPrefabs) {
  support::MemoryTextureMaker pages;
  engine::render::Atlases atlases(engine::render::Atlases::besideBinary(), pages);
  engine::World world;
  world.attach(std::make_unique<engine::skeleton::SkeletonLibrary>(engine::resources::root(), atlases));
  engine::resources::TemplateLibrary templates;
  templates.loadAllStyles();
  engine::Prefabs prefabs(world, templates);

  const std::vector<std::string> names = app::sceneNames();
  // A known name guards against an empty catalog, with which the loop would check nothing.
  EXPECT_NE(std::find(names.begin(), names.end(), "Showcase"), names.end());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    engine::Scene scene(world, name);
    try {
      prefabs.fill(scene, "Scenes/" + name);
    } catch (const engine::resources::ContentError& error) {
      // Caught for each scene, so that one broken file does not hide the errors of the next.
      ADD_FAILURE() << error.what();
    }
    EXPECT_GT(scene.rootCount(), 0u);
  }
}

}  // namespace
