#pragma once

namespace lumifolio {

// Ctrl+C (SIGINT) and SIGTERM while a build runs: the first asks the build to stop after the
// file it is writing, so that the album is left whole enough for the next build to complete;
// a second one ends the program at once, as it would have without this.
void catchStopSignals();
// True once one of them has come.
bool stopSignalled();

} // namespace lumifolio
