// What the driver reads out of the game: texts, the tree of objects, pictures and frame times.
#include <chrono>
#include <iomanip>
#include <ostream>

#include "driver/driver.h"
#include "driver/object_path.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"

namespace driver {
namespace {

constexpr int kIndent = 2;

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

void printObject(std::ostream& out, const engine::Object& object, int depth) {
  if (!object.alive() || !object.activeInHierarchy()) return;
  out << std::string(static_cast<std::size_t>(depth * kIndent), ' ') << object.name();
  if (const auto* label = object.get<engine::widgets::Label>()) out << " \"" << escaped(label->text()) << '"';
  out << '\n';
  for (const engine::Object& child : object.children()) printObject(out, child, depth + 1);
}

}  // namespace

void Driver::printText(const std::string& path) {
  engine::Object* object = findPath(game_->world(), path);
  if (!object) throw CommandFailure("no active object at " + path);
  const auto* label = object->get<engine::widgets::Label>();
  if (!label) throw CommandFailure(path + " is no label");
  out_ << escaped(label->text()) << '\n';
}

void Driver::printTree(const std::string& path) {
  if (path.empty()) {
    for (const engine::Object* root : game_->world().roots()) printObject(out_, *root, 0);
    return;
  }
  engine::Object* object = findPath(game_->world(), path);
  if (!object) throw CommandFailure("no active object at " + path);
  printObject(out_, *object, 0);
}

void Driver::shot(const std::string& file) {
  game_->draw();
  try {
    game_->renderer().screenshot(file);
  } catch (const std::runtime_error& error) {
    throw CommandFailure(error.what());
  }
  game_->renderer().present();
}

void Driver::frames(long long count) {
  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  for (long long i = 0; i < count; ++i) {
    // The game never waits for its backend; the driver does, for a script that plays the same however fast the
    // backend answers, and that wait is not the frame's.
    game_->backend().waitForWorker();
    const Clock::time_point begun = Clock::now();
    stepFrame(true);
    game_->renderer().finish();
    spent += Clock::now() - begun;
  }
  const double meanMs = std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(count);
  out_ << std::fixed << std::setprecision(3) << meanMs << '\n';
  out_ << std::defaultfloat;
}

}  // namespace driver
