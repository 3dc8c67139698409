// The scene "Game" as a player sees it: read from its file, with the hub's buttons in place, drawn headless at
// 16:9 and 4:3. QUELBRINE_SHOTS=FOLDER keeps the pictures.
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/atlases.h"
#include "engine/render/headless.h"  // IWYU pragma: keep
#include "engine/resources/paths.h"
#include "engine/resources/prefabs.h"
#include "engine/resources/template.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_library.h"
#include "engine/text/shared_fonts.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/sprite.h"
#include "stage/game_scene.h"
#include "support/drawn_world.h"

namespace quelbrine {
namespace {

// The parameter is the window's width and height in pixels. The renderer, open() and shoot() come
// from Headless.
class HubPicture : public Headless, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HubPicture, EveryHubButtonStandsInItsPlace) {
  auto [width, height] = GetParam();
  open(width, height);
  support::DrawnWorld drawn(*renderer, {static_cast<double>(width), static_cast<double>(height)});
  engine::World& world = drawn.world;
  // The skeleton library shares the atlases of the drawn world and is attached before the scene is
  // filled, so that it is there for whatever the fill and the frames ask of it.
  world.attach(std::make_unique<engine::skeleton::SkeletonLibrary>(engine::resources::root(), drawn.atlases));
  engine::resources::TemplateLibrary library(
      [](const std::string& file) { return engine::resources::readText(file, ""); });
  library.loadAllStyles();
  engine::Prefabs prefabs(world, library);
  // The world receives a pointer to prefabs, not a copy, so prefabs and the library it was built
  // on have to stay alive while the frames below run.
  world.attach(std::make_unique<engine::WorldPrefabs>(engine::WorldPrefabs{&prefabs}));
  prefabs.fill(world.scene(), "Scenes/Game");
  UserData user{.stage = 14};
  int repeat = 0;
  GameScene& game = *world.scene().find("Game")->get<GameScene>();
  // The records point at the two locals above and the save does nothing, so the scene runs without
  // a login. They are set before the first frame, since the controller works on them from then on.
  game.records = {.userData = &user, .repeatBattle = &repeat, .save = [](const std::string&) {}};
  for (int i = 0; i < 10; ++i) world.frame(0.02);

  engine::Object& hud = *world.scene().find("Game/camera/HudT");
  // The text is compared with its markup tags: the 14 is the stage of the user record above.
  EXPECT_EQ(game.stageNum->text(), "[b]14 Stage [/b][00FF00]1/10");
  // EXPECT rather than ASSERT keeps the loop going, so one run names each missing button and not
  // just the first.
  for (const char* button : {"quest",   "checkIn",  "ranking",   "BossBtn",  "settings",   "defense",    "explore",
                             "raid",    "pvp",      "character", "gear",     "treasure",   "draw",       "shop",
                             "atk",     "speed",    "gold",      "feverBtn", "skillBtn",   "stageNum",   "goldNum",
                             "rubyNum", "minichat", "Ranktext",  "luckybag", "LeftPvpNum", "LeftBossNum"})
    EXPECT_NE(hud.findDeep(button), nullptr) << button;

  engine::render::DrawList list;
  engine::widgets::paintWorld(world, list);
  renderer->clear({0.35f, 0.7f, 0.95f, 1});
  renderer->draw(list);
  const auto file = shoot("hub-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
  // Reading the file back proves that a valid picture was written. Its pixels are not compared, so
  // a change of looks does not fail here.
  SDL_Surface* picture = IMG_Load(file.c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  SDL_FreeSurface(picture);
}

// Both shapes share the height of 720: 1280 / 720 is 16:9 and 960 / 720 is 4:3.
INSTANTIATE_TEST_SUITE_P(Shapes, HubPicture, ::testing::Values(std::pair{1280, 720}, std::pair{960, 720}));

}  // namespace
}  // namespace quelbrine
