#include "stop_signals.h"

#include <atomic>
#include <csignal>

namespace lumifolio {

namespace {

// Read by the build's thread: an atomic, and lock-free, which a handler may set.
std::atomic<bool> signalReceived{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// All a handler may safely do: set the flag that the build reads between files.
extern "C" void onStopSignal(int)
{
    signalReceived.store(true);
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
    return signalReceived.load();
}

} // namespace lumifolio
