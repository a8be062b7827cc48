#include "album/files/file_system_traits.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

std::optional<FileSystemTraits> injected;

constexpr char ProbeName[] = ".lumifolio-probe";
constexpr char ProbeNameInCapitals[] = ".LUMIFOLIO-PROBE";

qint64 nanoseconds(const struct timespec &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The steps file systems keep times in, from fine to coarse: the smallest above the error seen.
qint64 stepAbove(qint64 errorNs)
{
    for (const qint64 step : {qint64(1), qint64(1000), qint64(10'000'000), qint64(1'000'000'000)}) {
        if (errorNs < step)
            return step;
    }
    return 2'000'000'000;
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
    if (injected)
        return *injected;
    FileSystemTraits careful{true, 2'000'000'000, false};
    ::unlinkat(folder, ProbeName, 0);
    const int fd = ::openat(folder, ProbeName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return careful;
    const struct timespec set = {1'000'000'001, 999'999'999};
    const struct timespec times[2] = {set, set};
    struct stat info {};
    struct stat other {};
    const bool probed = ::futimens(fd, times) == 0 && ::fstat(fd, &info) == 0;
    const bool foundInCapitals =
        ::fstatat(folder, ProbeNameInCapitals, &other, AT_SYMLINK_NOFOLLOW) == 0 && other.st_ino == info.st_ino;
    ::close(fd);
    ::unlinkat(folder, ProbeName, 0);
    if (!probed)
        return careful;
    const qint64 kept = nanoseconds(info.st_mtim);
    return FileSystemTraits{foundInCapitals, stepAbove(std::llabs(kept - nanoseconds(set))),
                            nanoseconds(info.st_ctim) != kept};
}

void setFileSystemTraitsForTests(std::optional<FileSystemTraits> traits)
{
    injected = traits;
}

} // namespace lumifolio
