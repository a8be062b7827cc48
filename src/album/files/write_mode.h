#pragma once

namespace lumifolio {

// Whether the files of the album are written whatever they hold, or only where they differ
// from what the build would write. A build holds its mode in its BuildContext.
enum class WriteMode {
    ChangedOnly, // a file that already holds what the build would write is left as it is
    Everything,  // every file is written again (a full build)
};

} // namespace lumifolio
