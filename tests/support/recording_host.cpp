/*
 * Stands in for the user during a build: it gives a preset answer to questions and keeps them,
 * with the progress, for a test to examine. Progress given as a step and an item is turned into
 * one line of text and handed to the other overload, which stores it.
 */
#include "support/recording_host.h"

#include "album/build/album_build.h"
#include "support/photo_tree.h"

#include <QDebug>

namespace lumifolio {

bool RecordingHost::ask(const QString &message)
{
    questions << message;
    return answer;
}

void RecordingHost::progress(const BuildProgress &at)
{
    QString line;
    switch (at.step) {
    case BuildStep::ScanTree:
        line = QStringLiteral("Checking: ");
        break;
    case BuildStep::WriteSectionPages:
        line = QStringLiteral("Section entry: ");
        break;
    case BuildStep::Thumbnails:
        line = QStringLiteral("Thumbnail: ");
        break;
    case BuildStep::WebCopies:
        line = QStringLiteral("Web copy: ");
        break;
    case BuildStep::ConvertPictures:
        line = QStringLiteral("Converting: ");
        break;
    case BuildStep::ConvertVideos:
        // A negative percentage gives "Video: "; from 0 upwards the line tells of a part.
        line = at.itemPercent < 0 ? QStringLiteral("Video: ") : QStringLiteral("Video part: ");
        break;
    case BuildStep::CopyPhotos:
        line = QStringLiteral("Copying: ");
        break;
    case BuildStep::CloseSectionPages:
        line = QStringLiteral("Section pages: ");
        break;
    }
    progress(line + at.item, at.number, at.total);
}

void RecordingHost::progress(const QString &line, int, int)
{
    // The number and total are dropped, so tests see only the text.
    progressLines << line;
}

RecordingHost buildRecorded(const AlbumRequest &request)
{
    RecordingHost host;
    const BuildOutcome outcome = createAlbum({request, programFolder()}, host).outcome;
    // An incomplete build is only logged, and the host is returned either way with what it
    // recorded.
    if (outcome != BuildOutcome::Completed)
        qWarning() << "build did not complete:" << host.failures << host.warnings;
    return host;
}

} // namespace lumifolio
