/*
 * Keeps one process-wide flag that the signal handler raises and quitSignalled reads. Nothing here
 * lowers it again, so a single signal is enough.
 */
#include "app/quit_signal.h"

#include <atomic>
#include <csignal>

namespace app {
namespace {

std::atomic<bool> signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

extern "C" void onQuitSignal(int) { signalled.store(true); }

}  // namespace

void catchQuitSignals() {
  std::signal(SIGINT, onQuitSignal);
  std::signal(SIGTERM, onQuitSignal);
}

bool quitSignalled() { return signalled.load(); }

}  // namespace app
