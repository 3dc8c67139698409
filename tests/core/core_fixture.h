/*
 * Runs the whole game core in a test, on a virtual clock with an embedded backend in a temporary
 * folder. CoreTest owns the folder and the clock, which outlive a GameRun, so a second run finds
 * the files and the time that the first one left. A GameRun builds the services, hands them to
 * GameManager in start and withdraws them when it ends. Backend answers reach the game only while
 * a frame is run, so tests advance with settle or run. What was stored is checked through a
 * Session, a separate client on the same file.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/embedded.h"
#include "backend/temp_dir.h"
#include "core/game_manager.h"
#include "engine/scene/world.h"
#include "platform/preference_store.h"
#include "platform/sign_in.h"
#include "platform/store.h"

namespace quelbrine::testing {

constexpr backend::Ticks kStartTicks = backend::fromUnixSeconds(1'767'787'200);
constexpr std::string_view kDevice = "device-0123";
constexpr std::string_view kSignedIn = "player-4567";  // the platform's id of the signed-in player

// What the UI kit does for the core's popups, kept where a test can read it.
class PopupRecord final : public engine::Component {
 public:
  // Keyed by the path of the label inside the popup; setting a path again replaces its text.
  std::map<std::string, std::string, std::less<>> texts;
  Func yes, close;
  double fadeDelay = 0, fade = 0;
  int shown = 0;
};

// Popups become bare child objects of the camera, named by their template path, which is the name
// that find and count look for.
class TestPopups final : public PopupKit {
 public:
  // Set by GameRun's constructor; it must be there before the first popup call.
  engine::World* world = nullptr;

  // Looks in the scene that is current at the call and creates the camera there if it has none.
  engine::Object* mainCamera() override {
    engine::Scene& scene = world->scene();
    if (engine::Object* camera = scene.findRoot("Main Camera")) return camera;
    return &scene.createRoot("Main Camera");
  }
  engine::Object* instantiate(std::string_view templatePath, engine::Object& parent) override {
    engine::Object& popup = parent.addChild(std::string(templatePath));
    popup.add<PopupRecord>();
    return &popup;
  }
  void setText(engine::Object& popup, std::string_view path, std::string_view text) override {
    popup.get<PopupRecord>()->texts.insert_or_assign(std::string(path), std::string(text));
  }
  void setYes(engine::Object& popup, Func func) override { popup.get<PopupRecord>()->yes = std::move(func); }
  void setClose(engine::Object& popup, Func func) override { popup.get<PopupRecord>()->close = std::move(func); }
  void fadeToast(engine::Object& toast, double fadeDelay, double fade) override {
    auto* record = toast.get<PopupRecord>();
    record->fadeDelay = fadeDelay;
    record->fade = fade;
    // Counts fades, so a toast object that is used twice has 2 here.
    ++record->shown;
  }

  // Null if no popup of that name hangs under the camera.
  PopupRecord* find(std::string_view name) {
    engine::Object* popup = mainCamera()->child(name);
    return popup ? popup->get<PopupRecord>() : nullptr;
  }
  std::size_t count(std::string_view name) {
    std::size_t n = 0;
    engine::Object* camera = mainCamera();
    // The comparison adds 1 for a match and 0 otherwise, which tells two popups of one name from a
    // single one.
    for (std::size_t i = 0; i < camera->childCount(); ++i) n += camera->child(i).name() == name;
    return n;
  }
};

// One run of the game on a device: its world on the virtual clock, its preferences, its embedded backend.
struct GameRun {
  GameRun(const backend::testing::TempDir& dir, std::shared_ptr<backend::ManualClock> clock,
          platform::Language language, const backend::BackendSettings& backendSettings = {})
      : plain(platform::PreferenceStore::plain(dir / "preferences.json")),
        sealed(platform::PreferenceStore::tamperEvident(dir / "preferences-sealed.json")),
        signIn(std::string(kSignedIn)),
        store({{"quelbrine_ruby99", "$0.99"}, {"quelbrine_ruby399", "$3.99"}}) {
    // The client reads its real time here. Adding waited lets that time go on during wait, when no
    // frame moves the world's clocks. The callback holds this, so a GameRun must stay at its
    // address.
    client = backend::startEmbedded(dir / "backend.sqlite", backendSettings, std::move(clock),
                                    [this] { return world.clocks().realTime() + waited; });
    popups.world = &world;
    world.addFrameStage(kPollStage, [this] { client->poll(); });
    // Holds plain pointers to members of this run, so the core may use them only until the run
    // ends.
    services = {.world = &world,
                .backend = client.get(),
                .plainPreferences = &plain,
                .sealedPreferences = &sealed,
                .signIn = &signIn,
                .store = &store,
                .popups = &popups,
                .deviceId = std::string(kDevice),
                .systemLanguage = language,
                .quitApplication = [this] { ++quits; },
                .wait =
                    [this](double seconds) {
                      // Time passes and the worker finishes without a frame, so the answers stay
                      // undelivered until the client is polled.
                      waited += seconds;
                      client->waitForWorker();
                    }};
  }
  ~GameRun() {
    // The world quits while the client, preferences and popups still exist; they are destroyed
    // only after this body. Withdrawing the services then keeps GameManager from holding pointers
    // into a dead run.
    world.quit();
    GameManager::provide({});
  }

  GameManager& start() {
    // The services must be provided before Instance is asked for, since the core is to start with
    // them.
    GameManager::provide(services);
    GameManager& core = *GameManager::Instance();
    world.frame(kFrame);
    return core;
  }
  // Lets real time pass in frames of 1/40 s, the worker keeping up with every frame.
  void run(double seconds) {
    // The small tolerance absorbs the rounding of the summed frame times, which could otherwise
    // add a frame: run(1.7) is meant to be 68 frames, and settle exactly one.
    for (double passed = 0; passed < seconds - 1e-9; passed += kFrame) {
      client->waitForWorker();
      world.frame(kFrame);
    }
  }
  void settle() { run(kFrame); }

  static constexpr double kFrame = 1.0 / 40;
  static constexpr int kPollStage = 1000;

  double waited = 0;  // real time that the orderly quit let pass
  int quits = 0;
  // Declared before the client, so destroyed after it: the client's time callback reads this
  // world.
  engine::World world;
  std::unique_ptr<backend::Client> client;
  platform::PreferenceStore plain, sealed;
  platform::LocalSignIn signIn;
  platform::LocalStore store;
  TestPopups popups;
  CoreServices services;
};

class CoreTest : public ::testing::Test {
 protected:
  GameRun& newRun(platform::Language language = platform::Language::English) {
    // The old run ends first, so that two runs never have the preference and backend files open
    // together.
    run.reset();
    run = std::make_unique<GameRun>(dir, clock, language, backendSettings);
    return *run;
  }
  // A run whose login has gone through and whose records have been read.
  GameManager& loggedIn() {
    GameRun& r = run ? *run : newRun();
    GameManager& core = r.start();
    // Gives up after 400 frames, 10 s of game time, so a login that hangs fails the test instead
    // of blocking it.
    for (int i = 0; i < 400 && !(core.lobbyReady && core.nameReady); ++i) r.settle();
    EXPECT_TRUE(core.lobbyReady && core.nameReady);
    return core;
  }

  // Another session of the device's account, as a second phone or a restore from elsewhere would open it.
  struct Session {
    std::unique_ptr<backend::Client> client;
    std::string playerId;

    // Serves one call: it waits for the worker once and polls once. A failed outcome leaves
    // nullopt. The callback writes to a local variable, so the answer has to arrive before ask
    // returns.
    template <class T, class Ask>
    std::optional<T> ask(Ask call) {
      std::optional<T> answer;
      call([&](const backend::Outcome<T>& outcome) {
        if (outcome) answer = outcome.value();
      });
      client->waitForWorker();
      client->poll();
      return answer;
    }
  };
  Session session(const std::string& customId = std::string(kSignedIn)) {
    // The store's file takes one writer at a time: the game's calls finish first.
    if (run) run->client->waitForWorker();
    // Shares the test's clock but takes default settings, not backendSettings. If the login fails,
    // playerId stays empty.
    Session s{backend::startEmbedded(dir / "backend.sqlite", {}, clock), {}};
    const auto login = s.ask<backend::Login>([&](auto answer) { s.client->login(customId, answer); });
    if (login) s.playerId = login->playerId;
    return s;
  }
  // Gives nullopt both when the read fails and when the key is absent.
  std::optional<std::string> stored(const std::string& key) {
    Session s = session();
    const auto data = s.ask<backend::DataMap>([&](auto answer) { s.client->readData(s.playerId, {key}, answer); });
    if (!data || !data->contains(key)) return std::nullopt;
    return data->at(key).value;
  }
  // A failed read gives -1.
  std::int64_t storedRubies() {
    Session s = session();
    const auto inventory = s.ask<backend::Inventory>([&](auto answer) { s.client->readInventory(answer); });
    return inventory ? inventory->at("RB").amount : -1;
  }
  // Writes as the signed-in account, so records given before loggedIn are there when the game logs
  // in.
  void give(const std::map<std::string, std::string>& records) {
    Session s = session();
    ASSERT_TRUE(
        s.ask<backend::Done>([&](auto answer) { s.client->writeData(records, backend::Visibility::Public, answer); }));
  }

  // Declared before run, so the run closes its files before the folder goes.
  backend::testing::TempDir dir;
  backend::BackendSettings backendSettings;  // of the game's runs
  std::shared_ptr<backend::ManualClock> clock = std::make_shared<backend::ManualClock>(kStartTicks);
  std::unique_ptr<GameRun> run;
};

}  // namespace quelbrine::testing
