/*
 * Turns each photo into one scaling job with two target heights, hands the whole batch to
 * MakeScaledCopies, and translates the indices that come back into the caller's photos. Both
 * thumbnails of a photo that could not be decoded are removed before it is returned.
 */
#include "album/thumbnails.h"

#include "album/album_handles.h"
#include "album/thumbnail_size.h"
#include "model/album_settings.h"

#include <QFile>

#include <unistd.h>

namespace lumifolio {

QString Thumbnail1xPath(const QString &albumFolder, const QString &photoFile)
{
    return albumFolder + QStringLiteral("/Thumbnails/") + photoFile;
}

// In a folder of their own, under the photo's name: a suffix could take a name past what the
// file system allows.
QString Thumbnail2xPath(const QString &albumFolder, const QString &photoFile)
{
    return albumFolder + QStringLiteral("/Thumbnails/2x/") + photoFile;
}

QVector<PhotoJob> MakeThumbnails(const AlbumSettings &settings, const QVector<PhotoJob> &jobs, BuildHost &host,
                                 QStringList *damaged)
{
    QVector<ScaledJob> scaled;
    scaled.reserve(jobs.size());
    // One scaled job is added per photo, in the same order and with none skipped: the indices in
    // done are used below on both scaled and jobs.
    for (const PhotoJob &job : jobs) {
        scaled.append({job.source,
                       {{Thumbnail2xPath(settings.AlbumFolder, job.photoFile), {CopyFit::Height, ThumbnailHeight2x}},
                        {Thumbnail1xPath(settings.AlbumFolder, job.photoFile), {CopyFit::Height, ThumbnailHeight1x}}}});
    }
    const ScaledCopiesDone done = MakeScaledCopies(scaled, BuildStep::Thumbnails, host);
    QVector<PhotoJob> undecodable;
    for (const int i : done.undecodable) {
        // An earlier photo's thumbnails would show instead.
        for (const ScaledTarget &target : scaled[i].targets) {
            // The result of the removal is ignored, as a photo that had no thumbnail before leaves
            // nothing to remove.
            const FileInFolder file = LocateFile(target.path);
            ::unlinkat(file.folder, file.name.constData(), 0);
        }
        undecodable.append(jobs[i]);
    }
    if (damaged) {
        for (const int i : done.damaged)
            damaged->append(jobs[i].source);
    }
    return undecodable;
}

} // namespace lumifolio
