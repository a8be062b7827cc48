#include "album/stages/scaled_copy_stages.h"

#include "album/host/build_report.h"
#include "album/media/scaled_copies.h"
#include "album/media/thumbnails.h"
#include "album/media/web_copies.h"
#include "album/pages/section_pages.h"
#include "album/scan/tree_plan.h"
#include "album/stages/stage_inputs.h"
#include "model/album_plan.h"

#include <QSet>

namespace lumifolio {

namespace {

// The plan's JPEG photos, after the jobs given.
QVector<PhotoJob> jpegJobsOf(const TreePlan &tree, QVector<PhotoJob> jobs = {})
{
    jobs.reserve(jobs.size() + tree.photos.size());
    for (const PlannedPhoto &photo : tree.photos) {
        if (photo.kind == PhotoKind::Jpeg)
            jobs.append({tree.pathOf(photo), photo.albumName(), false});
    }
    return jobs;
}

// Every photo of the plan; pictures of other kinds and videos by the JPEGs made of them, far
// quicker to decode small than a HEIC or a video's frame.
QVector<PhotoJob> thumbnailJobsOf(const AlbumPlan &plan, const TreePlan &tree)
{
    QVector<PhotoJob> jobs;
    jobs.reserve(tree.photos.size());
    for (const PlannedPhoto &photo : tree.photos) {
        const QString source = photo.kind == PhotoKind::Jpeg
            ? tree.pathOf(photo)
            : plan.layout().file(AlbumFolder::Photos, photo.albumName());
        jobs.append({source, photo.albumName(), photo.kind == PhotoKind::Video});
    }
    return jobs;
}

} // namespace

void makeThumbnails(const StageInputs &stage, SectionPages &pages, BuildReport &report)
{
    QSet<QString> undecodable;
    const QString madeInAlbum = stage.plan.layout().folder(AlbumFolder::Photos) + QLatin1Char('/');
    for (const PhotoJob &job : makeThumbnails(stage.build, stage.plan, thumbnailJobsOf(stage.plan, stage.tree),
                                              stage.host, &report.damaged)) {
        undecodable.insert(job.photoFile);
        // A JPEG that could not be made of a picture or a video is told already.
        if (!job.source.startsWith(madeInAlbum))
            report.undecodable << job.source;
    }
    pages.addThumbnailCells(undecodable);
}

void makeWebCopies(const StageInputs &stage, BuildReport &report)
{
    const AlbumPlan &plan = stage.plan;
    QVector<PhotoJob> cover;
    if (!plan.coverPhotoPath.isEmpty() && !plan.coverIsConverted()) // else converted with the pictures
        cover.append({plan.coverPhotoPath, plan.coverPhotoName, false});
    makeWebCopies(stage.build, plan, jpegJobsOf(stage.tree, cover), stage.host, report);
}

} // namespace lumifolio
