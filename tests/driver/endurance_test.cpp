// A seeded, random player across the title, the hub, its screens and every mode, while backend calls fail, come
// late or never come: the game never stops, never shows a negative balance, and always has a way back to the hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backend/client.h"
#include "core/game_manager.h"
#include "driver/driver.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "stage/game_scene.h"
#include "support/headless_gl.h"
#include "ui_kit/kit_button.h"
#include "ui_kit/ui_popup.h"

namespace {

constexpr int kGestures = 400;
constexpr unsigned kSeed = 12;

// CI plays the short seeded run; QUELBRINE_ENDURANCE="GESTURES SEED" plays a long one.
std::pair<int, unsigned> runLength() {
  const char* asked = std::getenv("QUELBRINE_ENDURANCE");
  int gestures = kGestures;
  unsigned seed = kSeed;
  if (asked) std::istringstream(asked) >> gestures >> seed;
  return {gestures, seed};
}
constexpr int kWayOutTries = 12;
constexpr std::string_view kHub = "Game";

// Five heroes in the party, so that the explore can set out, and rubies to spend.
constexpr std::string_view kFirstStart = R"(give charList {"1":{},"2":{},"3":{},"4":{},"5":{}}
give userData {"teamlist":[{"member":"1"},{"member":"2"},{"member":"3"},{"member":"4"},{"member":"5"}]}
give RB 3000
)";

// The ways into the modes, which a tap picked at random among every control rarely finds.
const std::vector<std::string> kIntoAMode = {
    "tap Game/camera/HudT/topRight/defense\nwait 2\n",
    // With the day's tickets gone an entry is bought with rubies.
    "tap Game/camera/HudT/topRight/pvp\nwait 1\ntap Dialog/Child/YesBtn\nwait 2\n",
    "tap Game/camera/HudT/topRight/raid\nwait 1\ntap BossPopup/Child/list/scroll/grid/1/bg\nwait 1\n"
    "tap Dialog/Child/YesBtn\nwait 2\n",
    "tap Game/camera/HudT/topRight/explore\nwait 1\ntap ExplorePopup/Child/GoBtn\nwait 2\n",
};

const std::vector<std::string> kTexts = {"Ann", "모험가", "x' OR 1=1 --", "🦀🦀", std::string(40, 'w')};

class Endurance : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("quelbrine-endurance-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    open(kFirstStart);
  }
  void TearDown() override {
    driver.reset();
    std::filesystem::remove_all(folder);
  }
  // The game as it starts again on the same device, after it quit by one of its own buttons.
  void open(std::string_view records = "") {
    driver.reset();
    driver = std::make_unique<driver::Driver>(driver::DriverOptions{.dataFolder = folder, .seed = 7}, out);
    run(std::string(records) + "enter Ann\nwait 2\n");
  }
  void run(const std::string& script) {
    for (const driver::Command& command : driver::parseScript(script)) driver->execute(command);
  }
  // A gesture the driver may refuse (an object that scrolled away, a field that takes no text); the game must not.
  bool tryRun(const std::string& script) {
    try {
      run(script);
      return true;
    } catch (const driver::CommandFailure&) {
      if (driver->game().hasQuit()) open();
      return false;
    }
  }
  engine::World& world() { return driver->game().world(); }

  static std::string pathOf(const engine::Object& object) {
    std::string path = object.name();
    for (const engine::Object* above = object.parent(); above; above = above->parent())
      path = above->name() + "/" + path;
    return path;
  }
  // Every object that a press can reach now.
  std::vector<std::string> pressable() {
    std::vector<std::string> paths;
    for (engine::Object* root : world().roots())
      for (auto* area : root->getAllInChildren<engine::physics::BoxCollider>()) paths.push_back(pathOf(area->object()));
    return paths;
  }
  // Popups and dialogs over the hub.
  std::vector<engine::Object*> overTheHub() {
    std::vector<engine::Object*> found;
    engine::Object* hub = world().scene().find(std::string(kHub));
    if (!hub) return found;
    for (auto* area : hub->getAllInChildren<engine::physics::BoxCollider>()) {
      for (engine::Object* above = &area->object(); above; above = above->parent()) {
        const std::string& name = above->name();
        if (name.ends_with("Popup") || name.ends_with("Dialog")) {
          if (std::find(found.begin(), found.end(), above) == found.end()) found.push_back(above);
          break;
        }
      }
    }
    return found;
  }
  static std::string namesOf(const std::vector<engine::Object*>& objects) {
    std::string names;
    for (const engine::Object* object : objects) names += " " + pathOf(*object);
    return names;
  }
  bool atTheBareHub() {
    return world().scenes().currentName() == kHub && !world().scenes().changing() && overTheHub().empty();
  }

  void randomFault(std::mt19937& random) {
    backend::Client& client = driver->game().backend();
    switch (random() % 4) {
      case 0:
        client.inject(backend::Call::Any, backend::Fault::failing(), 1 + static_cast<int>(random() % 3));
        break;
      case 1:
        client.inject(backend::Call::Any, backend::Fault::late(1 + random() % 20));
        break;
      case 2:
        client.inject(backend::Call::Any, backend::Fault::never());
        break;
      default:
        break;
    }
  }
  void randomGesture(std::mt19937& random) {
    const std::vector<std::string> paths = pressable();
    const std::string target = paths.empty() ? "" : paths[random() % paths.size()];
    switch (random() % 9) {
      case 0:
        tryRun("key back\n");
        break;
      case 1:
        tryRun("type " + kTexts[random() % kTexts.size()] + "\n");
        break;
      case 2:
        if (!target.empty())
          tryRun("drag " + target + " " + std::to_string(static_cast<int>(random() % 400) - 200) + " 0\n");
        break;
      case 3:
        tryRun("wait " + std::to_string(1 + random() % 5) + "\n");
        break;
      case 4:
        if (random() % 2 == 0 && atTheBareHub()) {
          tryRun(kIntoAMode[random() % kIntoAMode.size()]);
          break;
        }
        [[fallthrough]];
      default:
        if (!target.empty()) tryRun("tap " + target + "\n");
        break;
    }
  }
  // The quiz has no close: it goes when answered right, as the player reads it, after any lock has ended.
  bool answerTheQuiz() {
    engine::Object* quiz = world().scene().find("Game/camera/popups/QuizPopup");
    if (!quiz || !quiz->activeInHierarchy()) return false;
    const auto* sum = quiz->find("Child/sum") ? quiz->find("Child/sum")->get<engine::widgets::Label>() : nullptr;
    int a = 0, b = 0;
    char sign = 0;
    if (!sum || std::sscanf(sum->text().c_str(), "%d %c %d", &a, &sign, &b) != 3) return false;
    const int answer = sign == 'x' ? a * b : a + b;
    tryRun("wait " + std::to_string(quelbrine::GameScene::kQuizLockSeconds + 1) + "\n");
    tryRun("tap Game/camera/popups/QuizPopup/Child/input\ntype " + std::to_string(answer) +
           "\ntap Game/camera/popups/QuizPopup/Child/ok\nwait 1\n");
    return true;
  }
  // Back, then close buttons, then entering again from the title: the hub without anything over it.
  bool findTheWayOut() {
    for (int i = 0; i < kWayOutTries && !atTheBareHub(); ++i) {
      if (world().scenes().currentName() != kHub) {
        // The modes ask before they leave.
        tryRun("key back\nwait 1\n");
        tryRun("tap Dialog/Child/YesBtn\n");
        tryRun("wait 2\n");
        if (world().scenes().currentName() == "Title" || world().scenes().currentName() == "Intro") open();
        continue;
      }
      if (answerTheQuiz()) continue;
      // A close button that another popup covers refuses the tap, so the front one (found last) is tried first.
      bool closed = false;
      const std::vector<engine::Object*> over = overTheHub();
      std::vector<std::string> closes;
      for (auto above = over.rbegin(); above != over.rend(); ++above) {
        const auto* popup = (*above)->get<quelbrine::ui_kit::UIPopup>();
        const quelbrine::ui_kit::KitButton* close = popup ? popup->closeButton.get() : nullptr;
        if (close && close->object().activeInHierarchy()) closes.push_back(pathOf(close->object()));
      }
      for (const std::string& close : closes)
        if ((closed = tryRun("tap " + close + "\n"))) break;
      if (!closed) tryRun("key back\n");
      // Time passes even when the tap was refused: a popup may hold its close button back for a while.
      tryRun("wait 1\n");
    }
    return atTheBareHub();
  }

  std::filesystem::path folder;
  std::ostringstream out;
  std::unique_ptr<driver::Driver> driver;
};

TEST_F(Endurance, RandomPlayUnderFailingBackendKeepsBalancesAndAWayBackToTheHub) {
  const auto [gestures, seed] = runLength();
  std::mt19937 random(seed);
  for (int i = 0; i < gestures; ++i) {
    if (i % 10 == 0) randomFault(random);
    randomGesture(random);
    if (driver->game().hasQuit()) open();
    const quelbrine::GameManager& core = *quelbrine::GameManager::Instance();
    ASSERT_GE(core.userData.gold, 0) << "after gesture " << i;
    ASSERT_GE(core.RB, 0) << "after gesture " << i;
    if (i % 50 == 49) {
      ASSERT_TRUE(findTheWayOut()) << "after gesture " << i << " in " << world().scenes().currentName() << ", under"
                                   << namesOf(overTheHub());
    }
  }
}

// The result panel lies over the screen's own close button and hides its own until the reveal ends: the way out
// has to let that time pass, not tap what is covered.
TEST_F(Endurance, TheWayOutWaitsForTheSummonRevealToEnd) {
  run("tap Game/camera/HudT/bottomLeft/draw\ntap Game/camera/HudT/drawPopup/Child/scroll/panels/char/btns/draw10\n");
  ASSERT_NE(world().scene().findDeep("itemDrawPopup"), nullptr);
  EXPECT_TRUE(findTheWayOut()) << "under" << namesOf(overTheHub());
}

}  // namespace
