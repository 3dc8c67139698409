/*
 * Carries out a script's commands against one game that it owns. execute() sends each command on:
 * those that prepare the account or the service work before the game is up, start or enter brings
 * it up, and the rest are refused until then. Game time passes through stepFrame(), which lets the
 * service's worker finish, moves the game one frame and then moves the clock shared with the
 * service by the same amount. Waits and gestures are made of such steps, and a failure at any
 * point leaves as a CommandFailure.
 */
#include "driver/driver.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <thread>

#include "backend/clock.h"
#include "backend/settings.h"
#include "driver/object_path.h"
#include "engine/scene/world.h"

namespace driver {
namespace {

// Game time that `until` and `enter` wait at most.
constexpr double kLongestWait = 300;

// Headless by default: drawn off screen with OpenGL (as sharp as in a window), silent.
void chooseHeadlessDrivers() {
  // The last argument, 0, keeps a value already in the environment, so a caller can still choose
  // another driver, such as SDL's disk audio for recording.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "opengl", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

std::filesystem::path makeFreshFolder() {
  // mkdtemp writes the name it chose over the six X's, so the pattern has to be a writable string
  // and is the finished path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "quelbrine-drive-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a fresh data folder in " + pattern);
  return pattern;
}

// Taken from default-constructed settings, not asked of the running service.
std::set<std::string> currencyCodes() {
  std::set<std::string> codes;
  for (const auto& rule : backend::BackendSettings{}.currencies) codes.insert(rule.code);
  return codes;
}

}  // namespace

// The embedded service's clock follows the virtual one, from the moment the driver started.
class Driver::VirtualClock final : public backend::Clock {
 public:
  VirtualClock() : ticks_(backend::SystemClock().now()) {}
  backend::Ticks now() const override { return ticks_.load(); }
  // Each call rounds to whole ticks by itself, so the rounding of many small steps adds up.
  void advance(double seconds) { ticks_ += std::llround(seconds * backend::kTicksPerSecond); }

 private:
  // Atomic, so that another thread may call now() while the driver advances the clock.
  std::atomic<backend::Ticks> ticks_;
};

Driver::Driver(DriverOptions options, std::ostream& out)
    : out_(out), clock_(std::make_shared<VirtualClock>()), realTime_(options.realTime) {
  // Has to come before the game is made: SDL looks at these variables when it sets up video and
  // sound.
  chooseHeadlessDrivers();
  platform::LaunchOptions launch{.dataFolder = options.dataFolder, .backend = options.backend};
  // freshFolder_ is set only for a folder made here; that is how the destructor knows to leave a
  // given one alone.
  if (!launch.dataFolder) launch.dataFolder = freshFolder_ = makeFreshFolder();
  game_ = std::make_unique<app::Game>(app::GameOptions{.launch = launch,
                                                       .seed = options.seed,
                                                       .language = options.language,
                                                       .width = options.width,
                                                       .height = options.height,
                                                       .backendClock = clock_,
                                                       .firstScene = options.firstScene});
  account_ = std::make_unique<Account>(game_->backend(), game_->customId(), currencyCodes());
}

// The account was built on the game's backend, so it goes first, and the game goes before its data
// folder is deleted. Left to the members' own destruction, both would still be alive during
// remove_all.
Driver::~Driver() {
  account_.reset();
  game_.reset();
  if (!freshFolder_.empty()) {
    std::error_code ignored;  // a temporary folder left behind harms nothing
    std::filesystem::remove_all(freshFolder_, ignored);
  }
}

// A command that throws skips the quit; the destructor then does the tidying up.
void Driver::run(const std::vector<Command>& commands) {
  for (const Command& command : commands) execute(command);
  game_->quit();
}

void Driver::requireStarted(const Command& command) const {
  if (!started_) throw CommandFailure(command.verb + " needs the game started first (start or enter)");
  if (game_->hasQuit()) throw CommandFailure("the game has quit");
}

// Arguments are indexed without a check of their number, which parseScript() has already held to
// each verb's limits. A command built by other means must keep to the same counts.
void Driver::execute(const Command& command) {
  const std::string& verb = command.verb;
  const std::vector<std::string>& a = command.arguments;
  if (verb == "give") {
    if (started_) throw CommandFailure("give comes before the game starts");
    return account_->give(a[0], a[1]);
  }
  // Whole seconds only: 1.4 becomes 1, and 2.5 becomes 3.
  if (verb == "away") return account_->away(std::llround(secondsArgument(a[0])));
  if (verb == "never")
    return meetFault(a[0], backend::Fault::never(), a.size() > 1 ? static_cast<int>(countArgument(a[1])) : 1);
  if (verb == "late") return meetFault(a[0], backend::Fault::late(secondsArgument(a[1])), 1);
  if (verb == "stored") {
    out_ << account_->stored(a[0]) << '\n';
    return;
  }
  if (verb == "start") {
    if (started_) throw CommandFailure("the game has already started");
    return start();
  }
  // enter() calls start() itself, so a script uses one or the other, never both.
  if (verb == "enter") {
    if (started_) throw CommandFailure("the game has already started");
    return enter(a[0]);
  }
  // Commands above this line work without a running game; those below touch its world or its
  // frames.
  requireStarted(command);
  if (verb == "wait") return step(secondsArgument(a[0]));
  if (verb == "until") return waitUntil(a[0], a[1]);
  if (verb == "tap") return tap(a[0], 0);
  if (verb == "hold") return tap(a[0], secondsArgument(a[1]));
  if (verb == "drag") return drag(a[0], numberArgument(a[1]), numberArgument(a[2]));
  if (verb == "type") return type(a[0]);
  if (verb == "key") return key(a[0], a.size() > 1 ? secondsArgument(a[1]) : 0);
  if (verb == "text") return printText(a[0]);
  if (verb == "tree") return printTree(a.empty() ? std::string() : a[0]);
  if (verb == "shot") return shot(a[0]);
  if (verb == "check") return check();
  if (verb == "background") return background();
  if (verb == "frames") return frames(countArgument(a[0]));
  throw CommandFailure("there is no command \"" + verb + "\"");
}

void Driver::meetFault(const std::string& call, backend::Fault fault, int times) {
  static const std::map<std::string, backend::Call, std::less<>> kCalls{
      {"ReadData", backend::Call::ReadData},
      {"ReadBoardAroundPlayer", backend::Call::ReadBoardAroundPlayer},
      {"ReadInventory", backend::Call::ReadInventory},
      {"SubtractCurrency", backend::Call::SubtractCurrency},
      {"Any", backend::Call::Any},
  };
  const auto found = kCalls.find(call);
  if (found == kCalls.end()) throw CommandFailure("no call named " + call);
  game_->backend().inject(found->second, fault, times);
}

void Driver::start() {
  // Set before the game starts, so that a start that throws cannot be tried a second time.
  started_ = true;
  game_->start();
  stepFrame();  // the first scene is shown as this frame ends
}

// A quit is noticed at the next step: a wait in progress then fails, while a quit in a command's
// last frame is reported by the command that follows.
void Driver::stepFrame(bool drawn) {
  if (game_->hasQuit()) throw CommandFailure("the game has quit");
  // The backend keeps up with the virtual clock: what was asked in one frame is answered in the next, so that a
  // script plays the same however fast the worker runs.
  game_->backend().waitForWorker();
  // Nobody watches while the script waits; shot and frames draw what is shown.
  if (drawn)
    game_->frame(kFrameSeconds);
  else
    game_->advance(kFrameSeconds);
  clock_->advance(kFrameSeconds);
  if (realTime_) keepToRealTime();
}

void Driver::keepToRealTime() {
  // Deadlines count from one fixed start, not from the previous frame, so late wake-ups do not add
  // up. The 40th frame is held until 1 s after that start, and after a slow frame the next ones go
  // without sleep until they have caught up.
  if (framesStepped_++ == 0) realStart_ = std::chrono::steady_clock::now();
  std::this_thread::sleep_until(realStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(framesStepped_ * kFrameSeconds)));
}

void Driver::step(double seconds) {
  // Rounds to the nearest frame: 0.5 s is 20 frames, while 0.01 s is 0.4 of a frame and steps
  // none.
  const long long count = std::llround(seconds / kFrameSeconds);
  for (long long i = 0; i < count; ++i) stepFrame();
}

void Driver::waitUntil(const std::string& kind, const std::string& what) {
  engine::World& world = game_->world();
  // A scene counts only once its change is over. An object is gone when no active one matches the
  // path, so one that never existed is gone at once.
  const auto reached = [&] {
    if (kind == "scene") return world.scenes().currentName() == what && !world.scenes().changing();
    const bool shown = findPath(world, what) != nullptr;
    return kind == "shown" ? shown : !shown;
  };
  // The test comes before the step, so a condition that already holds costs no frame. The test
  // after the loop gives the last frame its chance.
  for (double waited = 0; waited < kLongestWait; waited += kFrameSeconds) {
    if (reached()) return;
    stepFrame();
  }
  if (reached()) return;
  throw CommandFailure("still not " + (kind == "scene" ? "in the scene " + what : kind + " " + what) + " after " +
                       std::to_string(static_cast<int>(kLongestWait)) + " s");
}

}  // namespace driver
