#pragma once

#include <functional>

namespace lumifolio {

// Waits until the condition holds or the time is up, serving events all the while. Unlike
// QTest::qWaitFor it never sleeps between checks, which would stall the browser engine
// working on the same thread (pages then take seconds instead of milliseconds).
bool waitUntil(const std::function<bool()> &done, int timeoutMs);

} // namespace lumifolio
