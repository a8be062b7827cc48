#include "album/files/file_system_traits.h"
#include "album/files/file_state.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

constexpr char ProbeName[] = ".lumifolio-probe";
constexpr char ProbeNameInCapitals[] = ".LUMIFOLIO-PROBE";

// The steps file systems keep times in, from fine to coarse: the smallest above the error seen.
qint64 stepAbove(qint64 errorNs)
{
    for (const qint64 step : {qint64(1), qint64(1000), qint64(10'000'000), qint64(1'000'000'000)}) {
        if (errorNs < step)
            return step;
    }
    return 2'000'000'000;
}

// Whether the folder finds the probe, open for writing under its own name, under the other
// name too. By names alone: exFAT through FUSE gives every name looked up an inode number of
// its own, so two names of one file there need not share one. A file that happens to have the
// other name on a disk that tells case apart cannot hold what was just written. Written before
// the other name is opened: FUSE keeps the size it saw at the open, and reads nothing past it.
bool foundUnderOtherCase(int folder, int probe)
{
    static constexpr char Token[] = "lumifolio: one file under two names";
    if (::pwrite(probe, Token, sizeof Token, 0) != ssize_t(sizeof Token))
        return false;
    const int other = ::openat(folder, ProbeNameInCapitals, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (other < 0)
        return false;
    char held[sizeof Token] = {};
    struct stat info {};
    const bool same = ::fstat(other, &info) == 0 && S_ISREG(info.st_mode)
        && ::pread(other, held, sizeof held, 0) == ssize_t(sizeof held) && std::memcmp(held, Token, sizeof Token) == 0;
    ::close(other);
    return same;
}

} // namespace

bool FileSystemTraits::sameTime(qint64 keptNs, qint64 givenNs) const
{
    return std::llabs(keptNs - givenNs) < timeStepNs;
}

// An odd second and nearly a whole one more: kept exactly only to the nanosecond, whichever
// way a coarser system rounds.
FileSystemTraits learnFileSystem(int folder)
{
    FileSystemTraits careful{true, 2'000'000'000, false};
    ::unlinkat(folder, ProbeName, 0);
    const int fd = ::openat(folder, ProbeName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return careful;
    const bool ignoresCase = foundUnderOtherCase(folder, fd);
    const struct timespec set = {1'000'000'001, 999'999'999};
    const struct timespec times[2] = {set, set};
    struct stat info {};
    const bool probed = ::futimens(fd, times) == 0 && ::fstat(fd, &info) == 0;
    ::close(fd);
    ::unlinkat(folder, ProbeName, 0);
    if (!probed)
        return careful;
    const qint64 kept = nanosecondsOf(info.st_mtim);
    return FileSystemTraits{ignoresCase, stepAbove(std::llabs(kept - nanosecondsOf(set))),
                            nanosecondsOf(info.st_ctim) != kept};
}

} // namespace lumifolio
