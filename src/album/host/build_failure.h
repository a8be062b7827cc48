#pragma once

#include <QString>

namespace lumifolio {

// Thrown by any copy or write of a build that fails; the driver catches it, reports the
// message and stops there. Writers never recover on their own.
struct BuildFailure {
    QString message;
};

// Thrown between files once the host asks for the build to stop.
struct BuildCancelled {};

} // namespace lumifolio
