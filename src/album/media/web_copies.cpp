/*
 * Builds one scaling job per photo, then deals with the photos that could not be read in full.
 * Jobs are appended in order, so an index in the result fits both jobs and scaled.
 */
#include "album/media/web_copies.h"

#include "album/host/build_report.h"
#include "album/media/photo_copy.h"
#include "model/album_plan.h"

namespace lumifolio {

void makeWebCopies(const BuildContext &build, const AlbumPlan &plan, const QVector<PhotoJob> &jobs, BuildHost &host,
                   BuildReport &report)
{
    QVector<ScaledJob> scaled;
    scaled.reserve(jobs.size());
    for (const PhotoJob &job : jobs) {
        ScaledTarget target{plan.layout().file(AlbumFolder::Photos, job.photoFile),
                            {CopyFit::LongEdge, plan.photoSize}};
        target.losslessWhereFitting = true;
        scaled.append({job.source, {target}});
    }
    const ScaledCopiesDone done = makeScaledCopies(build, scaled, BuildStep::WebCopies, host);
    for (const int i : done.undecodable) {
        // The plain copy takes the path planned for the scaled one, so the photo is found under
        // the same name.
        copyPhotoOfTree(build, jobs[i].source, scaled[i].targets.first().path);
        report.unsized << jobs[i].source;
    }
    for (const int i : done.damaged) {
        if (!report.damaged.contains(jobs[i].source)) // told already by the thumbnails
            report.damaged << jobs[i].source;
    }
}

} // namespace lumifolio
