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

// The plan's photos, after the jobs given.
QVector<PhotoJob> jobsOf(const TreePlan &tree, QVector<PhotoJob> jobs = {})
{
    jobs.reserve(jobs.size() + tree.photos.size());
    for (const PlannedPhoto &photo : tree.photos)
        jobs.append({tree.pathOf(photo), photo.albumName()});
    return jobs;
}

} // namespace

void makeThumbnails(const StageInputs &stage, SectionPages &pages, BuildReport &report)
{
    QSet<QString> undecodable;
    for (const PhotoJob &job :
         makeThumbnails(stage.build, stage.plan, jobsOf(stage.tree), stage.host, &report.damaged)) {
        undecodable.insert(job.photoFile);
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
    makeWebCopies(stage.build, plan, jobsOf(stage.tree, cover), stage.host, report);
}

} // namespace lumifolio
