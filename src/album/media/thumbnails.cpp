#include "album/media/thumbnails.h"

#include "album/media/thumbnail_size.h"
#include "album/rebuild/build_context.h"
#include "model/album_layout.h"
#include "model/album_plan.h"

#include <QFile>

#include <unistd.h>

namespace lumifolio {

QString thumbnail1xPath(const QString &albumFolder, const QString &photoFile)
{
    return AlbumLayout(albumFolder).file(AlbumFolder::Thumbnails, photoFile);
}

// In a folder of their own, under the photo's name: a suffix could take a name past what the
// file system allows.
QString thumbnail2xPath(const QString &albumFolder, const QString &photoFile)
{
    return AlbumLayout(albumFolder).file(AlbumFolder::LargeThumbnails, photoFile);
}

QVector<PhotoJob> makeThumbnails(const BuildContext &build, const AlbumPlan &plan, const QVector<PhotoJob> &jobs,
                                 BuildHost &host, QStringList *damaged)
{
    QVector<ScaledJob> scaled;
    scaled.reserve(jobs.size());
    for (const PhotoJob &job : jobs) {
        ScaledJob &made = scaled.emplace_back();
        made.source = job.source;
        made.targets = {{thumbnail2xPath(plan.albumFolder, job.photoFile), {CopyFit::Height, ThumbnailHeight2x}},
                        {thumbnail1xPath(plan.albumFolder, job.photoFile), {CopyFit::Height, ThumbnailHeight1x}}};
        for (ScaledTarget &target : made.targets)
            target.playMark = job.video; // a video's thumbnail says it is one
    }
    const ScaledCopiesDone done = makeScaledCopies(build, scaled, BuildStep::Thumbnails, host);
    QVector<PhotoJob> undecodable;
    for (const int i : done.undecodable) {
        // An earlier photo's thumbnails would show instead.
        for (const ScaledTarget &target : scaled[i].targets) {
            const FileInFolder file = build.handles.locate(target.path);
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
