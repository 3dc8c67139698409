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
#include "engine/text/shared_fonts.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/sprite.h"
#include "stage/game_scene.h"

namespace quelbrine {
namespace {

class HubPicture : public Headless, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HubPicture, EveryHubButtonStandsInItsPlace) {
  auto [width, height] = GetParam();
  open(width, height);
  engine::render::Atlases atlases(engine::render::Atlases::besideBinary(), *renderer);
  engine::text::GlyphCache glyphs(engine::text::sharedFonts(), *renderer);
  glyphs.setPixelsPerUnit(renderer->view().pixelsPerUnit);
  engine::World world;
  engine::widgets::spriteSettingsOf(world).sprites = &atlases;
  engine::widgets::textSettingsOf(world).glyphs = &glyphs;
  engine::widgets::textSettingsOf(world).script = engine::text::Script::Korean;
  engine::view::camerasOf(world).setWindow({width, height});
  engine::resources::TemplateLibrary library(
      [](const std::string& file) { return engine::resources::readText(file, ""); });
  library.loadAllStyles();
  engine::Prefabs prefabs(world, library);
  prefabs.fill(world.scene(), "Scenes/Game");
  UserData user{.stage = 14};
  int repeat = 0;
  GameScene& game = *world.scene().find("Game")->get<GameScene>();
  game.records = {.userData = &user, .repeatBattle = &repeat, .save = [](const std::string&) {}};
  for (int i = 0; i < 10; ++i) world.frame(0.02);

  engine::Object& hud = *world.scene().find("Game/camera/HudT");
  EXPECT_EQ(game.stageNum->text(), "[b]14 Stage [/b][00FF00]1/10");
  for (const char* button :
       {"questBtn", "checkInBtn", "rankBtn",  "BossBtn",     "settingBtn", "defenseBtn", "exploreBtn", "raidBtn",
        "duelBtn",  "heroBtn",    "gearBtn",  "treasureBtn", "summonBtn",  "shopBtn",    "atk",        "speed",
        "gold",     "feverBtn",   "skillBtn", "stageNum",    "goldNum",    "rubyNum",    "minichat",   "Ranktext"})
    EXPECT_NE(hud.findDeep(button), nullptr) << button;

  engine::render::DrawList list;
  engine::widgets::paintWorld(world, list);
  renderer->clear({0.35f, 0.7f, 0.95f, 1});
  renderer->draw(list);
  const auto name = "hub-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
  const auto file = std::filesystem::path(::testing::TempDir()) / name;
  renderer->screenshot(file);
  if (const char* keep = std::getenv("QUELBRINE_SHOTS"))
    std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
  SDL_Surface* picture = IMG_Load(file.c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  SDL_FreeSurface(picture);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HubPicture, ::testing::Values(std::pair{1280, 720}, std::pair{960, 720}));

}  // namespace
}  // namespace quelbrine
