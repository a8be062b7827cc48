/*
 * Forwards the video functions through a table of function pointers that a shared library hands
 * out. Every forwarder asks videoRoom for the table; the first call loads the library, and the
 * outcome is kept for the life of the process, so a failed load is not tried again. Without a
 * table each forwarder answers with a fallback of its own.
 */
#include "album/media/video_room.h"

#include "album/media/video_frame.h"
#include "album/media/video_record.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace lumifolio {

namespace {

struct LoadedRoom {
    const VideoRoom *room = nullptr;
    QString reason;
};

// Beside the program, where the build and the package put it (LUMIFOLIO_VIDEO_ROOM: its path
// from the program's folder).
QString modulePath()
{
    // Resolving the link gives the real program file, so the working directory or a symlink used
    // to start the program does not matter.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(program).absolutePath() + QLatin1Char('/') + QStringLiteral(LUMIFOLIO_VIDEO_ROOM);
}

LoadedRoom loadRoom()
{
    const QString path = modulePath();
    // RTLD_NOW resolves all functions here, so an unresolved one fails the load instead of a later
    // call. The module stays loaded, because the table points into it.
    void *module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return {nullptr,
                QStringLiteral("the video libraries cannot be loaded: %1").arg(QString::fromLocal8Bit(::dlerror()))};
    using Entry = const VideoRoom *(*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, VideoRoomEntry));
    if (!entry)
        return {nullptr, QStringLiteral("%1 is not Lumifolio's video module").arg(path)};
    return {entry(), {}};
}

// For callers that went without a reason at first: videoRoom does not load again, it only copies
// the stored text.
QString missingRoomReason()
{
    QString reason;
    videoRoom(&reason);
    return reason;
}

} // namespace

const VideoRoom *videoRoom(QString *reason)
{
    static const LoadedRoom loaded = loadRoom(); // once, whichever thread comes first
    if (!loaded.room && reason)
        *reason = loaded.reason;
    return loaded.room;
}

// Without the module no video can be read: each is then left out of the album with the reason.

std::optional<VideoFacts> probeVideo(const QString &path, QString *reason)
{
    // The same reason serves both failures, that of loading the module and that of reading the
    // video.
    if (const VideoRoom *room = videoRoom(reason))
        return room->probeVideo(path, reason);
    return std::nullopt;
}

QString albumVideoExtension(const VideoFacts &facts)
{
    const VideoRoom *room = videoRoom();
    return room ? room->albumVideoExtension(facts) : QStringLiteral(".mp4");
}

QImage videoFrame(const QString &path, double at)
{
    const VideoRoom *room = videoRoom();
    return room ? room->videoFrame(path, at) : QImage();
}

PublishedVideo publishVideo(const QString &source, int targetFolder, const QByteArray &targetName,
                            const VideoFacts &facts, const VideoPublishing &how,
                            const std::function<bool(double fraction)> &goOn)
{
    // Without the module goOn is never called, and the result carries only the reason.
    if (const VideoRoom *room = videoRoom())
        return room->publishVideo(source, targetFolder, targetName, facts, how, goOn);
    PublishedVideo failed;
    failed.reason = missingRoomReason();
    return failed;
}

VideoWay publishingWay(const QString &source, const VideoFacts &facts, const VideoPublishing &how)
{
    const VideoRoom *room = videoRoom();
    return room ? room->publishingWay(source, facts, how) : VideoWay::Converted;
}

qint64 estimatedPublishedBytes(const VideoFacts &facts, const VideoPublishing &how, qint64 sourceBytes)
{
    const VideoRoom *room = videoRoom();
    // With nothing to estimate by, the published video is taken to be as large as its source.
    return room ? room->estimatedPublishedBytes(facts, how, sourceBytes) : sourceBytes;
}

QByteArray recordOfVideo(const QString &path)
{
    const VideoRoom *room = videoRoom();
    // The same empty answer as for a video without a comment.
    return room ? room->recordOfVideo(path) : QByteArray();
}

} // namespace lumifolio
