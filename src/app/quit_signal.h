#pragma once

namespace app {

// SIGINT and SIGTERM ask for an orderly quit: the handler only sets a flag, which the game's loop reads.
void catchQuitSignals();
bool quitSignalled();

}  // namespace app
