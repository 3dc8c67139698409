#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace engine {

class Clocks;
class Component;
class Object;

// The waiting routines of all components. A routine belongs to its component and ends with its object's
// deactivation or destruction; one that is running when that happens ends as soon as it next waits.
class Routines {
 public:
  explicit Routines(const Clocks& clocks) : clocks_(clocks) {}
  ~Routines();

  void start(Component& owner, Routine routine);
  void stop(const Object& object);
  void stop(const Component& owner);
  std::size_t size() const;

  void runStep();   // engine-time waits and conditions
  void runFrame();  // real-time waits and the next frame
  void beginFrame() { ++frames_; }

 private:
  struct Entry {
    Handle<Component> owner;
    const Component* key;
    const Object* object;
    Routine routine;
    std::int64_t due = 0;     // for the waits of seconds, on their clock
    std::uint64_t frame = 0;  // for the next frame: the frame it began waiting in
    bool running = false;
    bool ended = false;
  };
  void resume(Entry& entry);
  void arm(Entry& entry);
  void end(Entry& entry);
  template <class Pick>
  void run(Pick pick);
  void compact();

  const Clocks& clocks_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t frames_ = 0;
  int depth_ = 0;  // passes under way; entries are only removed when none is
};

}  // namespace engine
