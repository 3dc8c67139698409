// The game's own process, killed at any moment without warning, starts again on the same device with what it
// had saved: at most what it played since its last poll of the server time is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 6;
// Game time before the killed game starts reporting, and between two of its reports.
constexpr double kSettleSeconds = 20, kReportSeconds = 4;
// The batch is written after each poll of the server time, every 16 s; one report more covers the write itself.
constexpr double kMostLostSeconds = 16 + kReportSeconds;
constexpr int kReports = 400;

std::filesystem::path driverProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quelbrine-drive";
}

std::optional<long long> firstMatch(const std::string& text, const std::regex& pattern) {
  std::smatch found;
  if (!std::regex_search(text, found, pattern)) return std::nullopt;
  return std::stoll(found[1].str());
}
// The stage the hub shows, and the one the backend holds.
std::optional<long long> shownStage(const std::string& line) {
  static const std::regex pattern(R"(^\[b\](\d+) Stage)");
  return firstMatch(line, pattern);
}
std::optional<long long> storedStage(const std::string& line) {
  static const std::regex pattern(R"("stage":(\d+))");
  return firstMatch(line, pattern);
}

// What the killed game printed: the stage shown at each report, and the last stage the backend held.
struct Played {
  std::vector<long long> shown;
  long long stored = 0;
};

class KilledGame : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(device); }
  void TearDown() override { std::filesystem::remove_all(device); }

  std::filesystem::path writeScript(const std::string& name, const std::string& text) const {
    const auto file = device.parent_path() / (device.filename().string() + "-" + name);
    std::ofstream(file) << text;
    return file;
  }

  // Plays on this device, reporting as it goes, and is killed `after` from its start.
  Played playAndKill(std::chrono::milliseconds after) {
    std::ostringstream script;
    script << "enter Survivor\nwait " << kSettleSeconds << "\n";
    for (int i = 0; i < kReports; ++i) script << "wait " << kReportSeconds << "\ntext stageNum\nstored userData\n";
    const auto scriptFile = writeScript("play", script.str());
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(pipeEnds[1], STDOUT_FILENO);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDERR_FILENO);
      ::close(pipeEnds[0]);
      const std::string program = driverProgram().string(), data = device.string(), file = scriptFile.string();
      // The GL driver's own allocations read as leaks at exit; the game's are checked where it runs in the tests.
      const char* asan = ::getenv("ASAN_OPTIONS");
      ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
      ::execl(program.c_str(), program.c_str(), "--data", data.c_str(), file.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string printed;
    const auto deadline = std::chrono::steady_clock::now() + after;
    std::array<char, 4096> chunk{};
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) break;
      pollfd ready{.fd = pipeEnds[0], .events = POLLIN, .revents = 0};
      if (::poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
      const ssize_t read = ::read(pipeEnds[0], chunk.data(), chunk.size());
      if (read <= 0) break;
      printed.append(chunk.data(), static_cast<std::size_t>(read));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // What it had written before it died still counts.
    while (const ssize_t read = ::read(pipeEnds[0], chunk.data(), chunk.size())) {
      if (read < 0) break;
      printed.append(chunk.data(), static_cast<std::size_t>(read));
    }
    ::close(pipeEnds[0]);

    Played played;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
      if (const auto stage = shownStage(line)) played.shown.push_back(*stage);
      if (const auto stage = storedStage(line)) played.stored = *stage;
    }
    return played;
  }

  // Starts the game again on this device and reads the stage that the hub shows.
  std::optional<long long> restart() {
    const auto scriptFile = writeScript("again", "enter Survivor\ntext stageNum\n");
    const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" " + driverProgram().string() +
                                " --data " + device.string() + " " + scriptFile.string() + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string printed;
    std::array<char, 256> chunk{};
    while (const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe)) printed.append(chunk.data(), read);
    const int status = ::pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return shownStage(printed);
  }

  std::filesystem::path device =
      std::filesystem::temp_directory_path() / ("quelbrine-killed-" + std::to_string(::getpid()));
};

TEST_F(KilledGame, StartsAgainHavingLostAtMostTheLastPollsProgress) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int> killAfterMs(50, 2500);
  long long reached = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Played played = playAndKill(std::chrono::milliseconds(killAfterMs(random)));
    const std::optional<long long> again = restart();
    ASSERT_TRUE(again) << "the game did not reach the hub again";
    EXPECT_GE(*again, played.stored) << "a stage that the backend held is lost";
    // Each report is kReportSeconds of play; the kill came before the next one.
    const auto safeReports = static_cast<std::size_t>(kMostLostSeconds / kReportSeconds);
    if (played.shown.size() > safeReports) {
      EXPECT_GE(*again, played.shown[played.shown.size() - 1 - safeReports]) << "more than one poll's play is lost";
    }
    EXPECT_GE(*again, reached) << "the stage went back";
    reached = std::max(reached, *again);
  }
  EXPECT_GT(reached, 1) << "the game should have had time to play";
}

}  // namespace
