#pragma once

namespace lumifolio {

// Readies exiv2 once for the process, from any thread: quiet (a damaged photo is no news to
// print) and its XMP parser set up.
void prepareExiv2();

} // namespace lumifolio
