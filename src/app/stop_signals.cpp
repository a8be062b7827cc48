#include "stop_signals.h"

#include <csignal>

namespace lumifolio {

namespace {

volatile std::sig_atomic_t signalReceived = 0;

// All a handler may safely do: set the flag that the build reads between files.
extern "C" void onStopSignal(int)
{
    signalReceived = 1;
}

} // namespace

void catchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART: a copy under way must not fail halfway with EINTR; SA_RESETHAND: the next
    // signal of the kind finds the default action again and ends the program.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopSignalled()
{
    return signalReceived != 0;
}

} // namespace lumifolio
