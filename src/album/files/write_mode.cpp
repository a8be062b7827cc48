/*
 * Holds one process-wide write mode, which a scope replaces and later restores.
 */
#include "album/files/write_mode.h"

#include <atomic>

namespace lumifolio {

namespace {

std::atomic<WriteMode> mode{WriteMode::ChangedOnly};

} // namespace

WriteModeScope::WriteModeScope(WriteMode newMode) : previous_(mode.exchange(newMode))
{}

WriteModeScope::~WriteModeScope()
{
    // Overlapping scopes must end in reverse order of their start.
    mode = previous_;
}

WriteMode currentWriteMode()
{
    return mode;
}

} // namespace lumifolio
