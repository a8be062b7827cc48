#pragma once

#include <csignal>

namespace lumifolio {

// A file-size limit (ulimit -f) would end the program with SIGXFSZ in the middle of a write,
// leaving a copy cut short under its own name. Ignored, the write fails with EFBIG instead, and
// the build stops with "Could not write ..." and cleans up as after a full disk.
inline void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace lumifolio
