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

// The plan's photos, after the jobs given: all of them, or only the JPEGs.
QVector<PhotoJob> jobsOf(const TreePlan &tree, bool onlyJpegs, QVector<PhotoJob> jobs = {})
{
    jobs.reserve(jobs.size() + tree.photos.size());
    for (const PlannedPhoto &photo : tree.photos) {
        if (!onlyJpegs || photo.kind == PhotoKind::Jpeg)
            jobs.append({tree.pathOf(photo), photo.albumName(), photo.kind == PhotoKind::Video});
    }
    return jobs;
}

} // namespace

void makeThumbnails(const StageInputs &stage, SectionPages &pages, BuildReport &report)
{
    QSet<QString> undecodable;
    for (const PhotoJob &job :
         makeThumbnails(stage.build, stage.plan, jobsOf(stage.tree, false), stage.host, &report.damaged)) {
        undecodable.insert(job.photoFile);
        // The JPEG made of any other is what its pages show; when that cannot be made, it is told.
        if (job.source.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
            report.undecodable << job.source;
    }
    pages.addThumbnailCells(undecodable);
}

void makeWebCopies(const StageInputs &stage, BuildReport &report)
{
    const AlbumPlan &plan = stage.plan;
    QVector<PhotoJob> cover;
    if (!plan.coverPhotoPath.isEmpty())
        cover.append({plan.coverPhotoPath, plan.coverPhotoName});
    makeWebCopies(stage.build, plan, jobsOf(stage.tree, true, cover), stage.host, report);
}

} // namespace lumifolio
