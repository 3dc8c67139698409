#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Ran {
  int status = -1;
  std::string out;
};

// Runs the driver's program beside this test on a script given on standard input, starting in the engine's
// showcase; standard error goes to `err`.
Ran drive(const std::string& script, const std::filesystem::path& err, const std::string& options = "") {
  const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quelbrine-drive";
  const auto scriptFile = err.parent_path() / "script.txt";
  std::ofstream(scriptFile) << script;
  // The GL driver's own allocations read as leaks once SDL has unloaded it; the game's leaks are checked where it
  // runs inside the tests, with the driver pinned.
  const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" " + program.string() +
                              " --scene Showcase " + options + " - < " + scriptFile.string() + " 2> " + err.string();
  Ran ran;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 256> chunk{};
  while (const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe)) ran.out.append(chunk.data(), read);
  const int waited = pclose(pipe);
  ran.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
  return ran;
}

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

class DriverProgram : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quelbrine-drive-program-" + std::to_string(::getpid()));
};

TEST_F(DriverProgram, PrintsOnlyWhatIsAskedFor) {
  const auto shot = folder / "shot.png";
  const Ran ran =
      drive("start\ntap ui/button\nwait 1\ntext button/caption\nshot " + shot.string() + "\n", folder / "err");
  EXPECT_EQ(ran.status, 0) << contentOf(folder / "err");
  EXPECT_EQ(ran.out, "Tapped once\n");
  EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(DriverProgram, PressesLandOnTheirObjectsInAnyWindowShape) {
  for (const char* size : {"960x720", "1680x720", "800x800"}) {
    SCOPED_TRACE(size);
    const Ran ran = drive("start\ntap ui/button\ntap greeting\n", folder / "err",
                          std::string("--lang Japanese --seed 7 --size ") + size);
    EXPECT_EQ(ran.status, 1);
    // The button takes its press; the greeting lies on no hit area.
    EXPECT_EQ(contentOf(folder / "err").substr(0, 40), "line 3: tap greeting: nothing takes a pr");
  }
}

TEST_F(DriverProgram, RefusesAWrongCommandLine) {
  for (const char* options : {"--size 12", "--lang Klingon", "--seed many"}) {
    SCOPED_TRACE(options);
    EXPECT_NE(drive("start\n", folder / "err", options).status, 0);
    EXPECT_NE(contentOf(folder / "err"), "");
  }
}

TEST_F(DriverProgram, AFailingCommandGivesItsLineAndStatusOne) {
  const Ran ran = drive("start\n# look for it\ntap ui/missing\ntext caption\n", folder / "err");
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(contentOf(folder / "err"), "line 3: tap ui/missing: no active object at ui/missing\n");
}

TEST_F(DriverProgram, AScriptThatIsWrongRunsNothing) {
  const Ran ran = drive("start\nshot " + (folder / "never.png").string() + "\nfly\n", folder / "err");
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(contentOf(folder / "err"), "line 3: fly: there is no command \"fly\"\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "never.png"));
}

}  // namespace
