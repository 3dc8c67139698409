/*
 * Holds the suspended coroutines of components and resumes each when its wait is over. start runs
 * a routine to its first wait, arm notes when it is due, and runStep and runFrame pick the due
 * ones from one shared list. Ending only marks an entry; compact erases it once depth_ is zero, so
 * routines may start and stop others during a pass. Entries sit behind unique_ptr, so references
 * to them survive growth of the list.
 */
#include "engine/scene/routines.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/time/clocks.h"

namespace engine {
namespace {

std::int64_t after(std::int64_t now, double seconds) {
  // A negative wait counts as zero. The sum saturates: with 10 ns left before INT64_MAX, a wait of
  // 20 ns gives INT64_MAX instead of overflowing.
  const std::int64_t wait = std::max<std::int64_t>(0, Clocks::nanoseconds(seconds));
  return wait >= INT64_MAX - now ? INT64_MAX : now + wait;
}

}  // namespace

Routines::~Routines() = default;

std::size_t Routines::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; }));
}

void Routines::start(Component& owner, Routine routine) {
  // A refused routine is destroyed without running any of its body, as it is created suspended.
  if (!routine || !owner.object().activeInHierarchy() || !owner.lifetime()->alive) return;
  auto entry = std::make_unique<Entry>();
  entry->owner = owner;
  entry->key = &owner;
  entry->object = &owner.object();
  entry->routine = std::move(routine);
  Entry& started = *entry;
  entries_.push_back(std::move(entry));
  // Holds off compact(), so a stop() from inside the routine cannot erase the entry that `started`
  // refers to.
  ++depth_;
  resume(started);
  --depth_;
  compact();
}

void Routines::stop(const Object& object) {
  for (auto& entry : entries_)
    if (entry->object == &object) end(*entry);
  compact();
}

void Routines::stop(const Component& owner) {
  // Compares addresses, because the handle of a component already marked dead reads empty.
  for (auto& entry : entries_)
    if (entry->key == &owner) end(*entry);
  compact();
}

void Routines::end(Entry& entry) {
  entry.ended = true;
  // A running frame cannot be destroyed under itself; resume() lets it go when it next waits.
  if (!entry.running) entry.routine = {};
}

void Routines::resume(Entry& entry) {
  entry.running = true;
  // A destructor does this so that the frame is also let go when resume() rethrows.
  struct Done {
    Entry& entry;
    ~Done() {
      entry.running = false;
      if (entry.ended || entry.routine.done()) {
        entry.ended = true;
        entry.routine = {};
      }
    }
  } done{entry};
  entry.routine.resume();
  if (!entry.ended && !entry.routine.done()) arm(entry);
}

void Routines::arm(Entry& entry) {
  const RoutineWait& wait = entry.routine.wait();
  if (wait.kind == RoutineWait::Kind::EngineSeconds) entry.due = after(clocks_.engineNanoseconds(), wait.seconds);
  if (wait.kind == RoutineWait::Kind::RealSeconds) entry.due = after(clocks_.realNanoseconds(), wait.seconds);
  entry.frame = frames_;
}

template <class Pick>
void Routines::run(Pick pick) {
  ++depth_;
  // Routines started during this pass wait for the next one.
  const std::size_t count = entries_.size();
  // By index, as a resumed routine may start another and reallocate the list; nothing is erased
  // meanwhile, so positions below count stay valid.
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.ended) continue;
    if (!entry.owner) {
      end(entry);
      continue;
    }
    if (pick(entry)) resume(entry);
  }
  --depth_;
  compact();
}

void Routines::runStep() {
  // Read once per pass, so all routines are judged by the same moment.
  const std::int64_t now = clocks_.engineNanoseconds();
  run([now](const Entry& entry) {
    const RoutineWait& wait = entry.routine.wait();
    if (wait.kind == RoutineWait::Kind::EngineSeconds) return entry.due <= now;
    if (wait.kind == RoutineWait::Kind::Until) return !wait.until || wait.until();
    return false;
  });
}

void Routines::runFrame() {
  const std::int64_t now = clocks_.realNanoseconds();
  const std::uint64_t frame = frames_;
  run([now, frame](const Entry& entry) {
    const RoutineWait& wait = entry.routine.wait();
    if (wait.kind == RoutineWait::Kind::RealSeconds) return entry.due <= now;
    // A wait begun in frame 4 ends once beginFrame has moved the counter to 5, not in a second
    // pass of frame 4.
    if (wait.kind == RoutineWait::Kind::NextFrame) return entry.frame < frame;
    return false;
  });
}

void Routines::compact() {
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const auto& entry) { return entry->ended && !entry->running; });
}

}  // namespace engine
