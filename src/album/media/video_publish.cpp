#include "album/media/video_publish.h"

#include "album/files/album_handles.h"
#include "album/media/converted_video.h"
#include "album/media/paced_progress.h"
#include "album/media/video_convert.h"
#include "album/media/video_output.h"
#include "album/media/video_probe.h"
#include "album/media/video_remux.h"
#include "model/system_reason.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

constexpr qsizetype CopyChunkBytes = 4 * 1024 * 1024;

// An H.264 at CRF 23 of a phone's or camera's film takes about this much per pixel and frame
// (a still scene much less): taken at 30 frames a second, with the AAC sound on top.
constexpr double ConvertedBitsPerPixel = 0.12;
constexpr double AssumedFramesPerSecond = 30;
constexpr double SoundBitsPerSecond = 128000;

bool endsWithAny(const QString &name, std::initializer_list<const char *> extensions)
{
    for (const char *extension : extensions)
        if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    return false;
}

// The source's bytes as they are into the output's file. Empty, or the reason it could not.
QString copyVideo(const QString &source, const VideoOutput &output, PacedProgress &progress)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    const qint64 total = in.size();
    QByteArray chunk(CopyChunkBytes, Qt::Uninitialized);
    for (qint64 done = 0;;) {
        if (!progress.goOn(total > 0 ? double(done) / double(total) : 0))
            return QString::fromLatin1(StoppedReason);
        const qint64 read = in.read(chunk.data(), chunk.size());
        if (read < 0)
            return in.errorString();
        if (read == 0)
            return {};
        for (qint64 written = 0; written < read;) {
            const ssize_t n = ::write(output.descriptor(), chunk.constData() + written, size_t(read - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return systemReason(n == 0 ? ENOSPC : errno);
            written += n;
        }
        done += read;
    }
}

// Whether the target's name is the source's own (an album made inside its tree, the video in
// its own Videos folder): a new file put in place there would take the only original's place.
bool isTheSourceItself(const QString &source, int targetFolder, const QByteArray &targetName)
{
    const QByteArray sourcePath = QFile::encodeName(source);
    struct stat sourceInfo {};
    struct stat targetInfo {};
    if (::stat(sourcePath.constData(), &sourceInfo) != 0
        || ::fstatat(targetFolder, targetName.constData(), &targetInfo, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return samenessOf({targetFolder, targetName}, targetInfo, sourcePath, sourceInfo) == Sameness::SameName;
}

} // namespace

VideoWay publishingWay(const QString &source, const VideoFacts &facts, const VideoPublishing &how)
{
    if (!facts.playsInBrowsers)
        return VideoWay::Converted;
    const bool rightContainer = facts.staysWebm ? endsWithAny(source, {".webm"})
                                                : facts.inMp4Container && endsWithAny(source, {".mp4", ".m4v"});
    return rightContainer && !how.dropMetadata ? VideoWay::Copied : VideoWay::Remuxed;
}

PublishedVideo publishVideo(const QString &source, int targetFolder, const QByteArray &targetName,
                            const VideoFacts &facts, const VideoPublishing &how,
                            const std::function<bool(double fraction)> &goOn)
{
    PublishedVideo published;
    published.way = publishingWay(source, facts, how);
    PacedProgress progress(goOn);
    if (!progress.goOn(0)) {
        published.reason = QString::fromLatin1(StoppedReason);
        return published;
    }
    if (isTheSourceItself(source, targetFolder, targetName)) {
        published.ok = published.way == VideoWay::Copied; // it is there as it is already
        if (!published.ok)
            published.reason = QStringLiteral("the album's file would replace the video itself");
        return published;
    }
    VideoOutput output(targetFolder, targetName);
    output.setRecord(how.record);
    if (const int error = output.create()) {
        published.reason = systemReason(error);
        return published;
    }
    switch (published.way) {
    case VideoWay::Copied:
        published.reason = copyVideo(source, output, progress);
        break;
    case VideoWay::Remuxed:
        published.reason = remuxVideo(source, facts, output, progress);
        break;
    case VideoWay::Converted:
        published.reason = convertVideo(source, facts, how.maxLongEdge, output, progress);
        break;
    }
    if (published.reason.isEmpty()) {
        if (const int error = output.place())
            published.reason = systemReason(error);
    }
    published.ok = published.reason.isEmpty();
    return published;
}

qint64 estimatedPublishedBytes(const VideoFacts &facts, const VideoPublishing &how, qint64 sourceBytes)
{
    if (facts.playsInBrowsers)
        return sourceBytes; // the same streams, in a container of about the same size
    const QSize size = convertedSize(facts.shownSize, how.maxLongEdge);
    const double pictureBits = ConvertedBitsPerPixel * size.width() * size.height() * AssumedFramesPerSecond;
    return qint64((pictureBits + SoundBitsPerSecond) * facts.seconds / 8) + 64 * 1024;
}

} // namespace lumifolio
