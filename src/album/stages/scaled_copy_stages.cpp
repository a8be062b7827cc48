#include "album/stages/scaled_copy_stages.h"

#include "album/host/build_report.h"
#include "album/media/scaled_copies.h"
#include "album/media/thumbnails.h"
#include "album/media/web_copies.h"
#include "album/pages/section_pages.h"
#include "album/scan/tree_plan.h"
#include "album/stages/stage_inputs.h"
#include "model/album_settings.h"

#include <QSet>

namespace lumifolio {

namespace {

// The plan's photos, after the jobs given.
QVector<PhotoJob> jobsOf(const TreePlan &plan, QVector<PhotoJob> jobs = {})
{
    jobs.reserve(jobs.size() + plan.photos.size());
    for (const PlannedPhoto &photo : plan.photos)
        jobs.append({plan.pathOf(photo), photo.albumName()});
    return jobs;
}

} // namespace

void makeThumbnails(const StageInputs &stage, SectionPages &pages, BuildReport &report)
{
    QSet<QString> undecodable;
    for (const PhotoJob &job :
         makeThumbnails(stage.build, stage.settings, jobsOf(stage.plan), stage.host, &report.damaged)) {
        undecodable.insert(job.photoFile);
        report.undecodable << job.source;
    }
    pages.addThumbnailCells(undecodable);
}

void makeWebCopies(const StageInputs &stage, BuildReport &report)
{
    const AlbumSettings &settings = stage.settings;
    QVector<PhotoJob> cover;
    if (!settings.coverPhotoPath.isEmpty())
        cover.append({settings.coverPhotoPath, settings.coverPhotoName});
    makeWebCopies(stage.build, settings, jobsOf(stage.plan, cover), stage.host, report);
}

} // namespace lumifolio
