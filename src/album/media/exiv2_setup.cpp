/*
 * Sets up exiv2's process-wide state behind a once-flag, so repeated and concurrent callers share
 * one initialisation.
 */
#include "album/media/exiv2_setup.h"

#include <exiv2/exiv2.hpp>

#include <mutex>

namespace lumifolio {

void prepareExiv2()
{
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

} // namespace lumifolio
