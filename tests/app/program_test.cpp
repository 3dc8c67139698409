#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The game's program, started beside this test with its own environment; standard error goes to a file.
class GameProgram : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }

  pid_t start(const std::vector<std::string>& environment, std::vector<std::string> arguments = {}) {
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quelbrine";
    arguments.insert(arguments.begin(), {program.string(), "--data", (folder / "data").string()});
    const pid_t child = fork();
    if (child == 0) {
      for (const char* unset : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"}) unsetenv(unset);
      for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
      // The GL driver's own allocations read as leaks once SDL has unloaded it; the game's leaks are checked where
      // it runs inside the tests, with the driver pinned.
      const char* asan = getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
      if (!freopen((folder / "err").c_str(), "w", stderr)) _exit(127);
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    return child;
  }

  static int statusOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

  std::string err() const {
    std::ifstream in(folder / "err");
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quelbrine-program-" + std::to_string(::getpid()));
};

TEST_F(GameProgram, WithoutADisplaySaysSoAndStops) {
  EXPECT_EQ(statusOf(start({"SDL_AUDIODRIVER=dummy"})), 1);
  EXPECT_THAT(err(), testing::HasSubstr("quelbrine: No display to open the game's window on"));
}

TEST_F(GameProgram, ABadSettingStopsIt) {
  EXPECT_EQ(statusOf(start({"SDL_AUDIODRIVER=dummy"}, {"--backend", "ftp://example.org/game"})), 1);
  EXPECT_THAT(err(), testing::HasSubstr("quelbrine: bad setting: "));
  EXPECT_THAT(err(), testing::HasSubstr("backend"));
}

TEST_F(GameProgram, QuitsInOrderOnTheQuitSignals) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    // A signal before main has set its handlers kills any program: wait for this round's own store.
    std::filesystem::remove_all(folder / "data");
    const pid_t child = start({"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=opengl", "SDL_AUDIODRIVER=dummy"});
    // It is playing once it has written its settings and its store; the signal may come at any moment.
    for (int tries = 0; tries < 200 && !std::filesystem::exists(folder / "data" / "backend.sqlite"); ++tries)
      std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(500ms);
    kill(child, signal);
    EXPECT_EQ(statusOf(child), 0) << err();
  }
}

}  // namespace
