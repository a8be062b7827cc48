#pragma once

#include <QString>

namespace lumifolio {

// The system's words for an error number (errno), as messages quote them. Safe on any thread,
// unlike strerror: copies and web copies fail on threads of their own.
QString systemReason(int error);

} // namespace lumifolio
