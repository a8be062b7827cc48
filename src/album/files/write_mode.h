#pragma once

namespace lumifolio {

// Whether the files of the album are written whatever they hold, or only where they differ
// from what the build would write. The writers are called from every part of a build, so
// the choice is held for the length of one build by a scope rather than passed down.
enum class WriteMode {
    ChangedOnly, // a file that already holds what the build would write is left as it is
    Everything,  // every file is written again (a full build)
};

// Sets the mode until it goes out of scope; the mode before it comes back then.
class WriteModeScope {
public:
    explicit WriteModeScope(WriteMode mode);
    ~WriteModeScope();
    WriteModeScope(const WriteModeScope &) = delete;
    WriteModeScope &operator=(const WriteModeScope &) = delete;

private:
    WriteMode previous_;
};

// ChangedOnly outside any scope.
WriteMode currentWriteMode();

} // namespace lumifolio
