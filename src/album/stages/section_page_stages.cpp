#include "album/stages/section_page_stages.h"

#include "album/host/build_host.h"
#include "album/host/build_report.h"
#include "album/media/shown_size.h"
#include "album/pages/section_pages.h"
#include "album/rebuild/build_context.h"
#include "album/scan/tree_plan.h"
#include "album/stages/stage_inputs.h"
#include "model/album_plan.h"

namespace lumifolio {

// The sizes are read a folder at a time, as the photos' headers lie together on the disk. A
// JPEG published as it was taken that tells where it was taken is counted in the report.
QVector<QSize> writeSectionPages(const StageInputs &stage, SectionPages &pages, BuildReport &report)
{
    const bool asTaken = !stage.plan.webSized();
    pages.open();
    const QVector<PlannedPhoto> &photos = stage.tree.photos;
    QVector<QSize> shownSizes(photos.size());
    for (qsizetype first = 0, end = 0; first < photos.size(); first = end) {
        QStringList paths;
        for (end = first; end < photos.size() && photos.at(end).folder == photos.at(first).folder; ++end)
            paths << stage.tree.pathOf(photos.at(end));
        const QVector<PhotoHead> heads = recalledHeadsOf(stage.build, paths);
        for (qsizetype photo = first; photo < end; ++photo) {
            reachPhoto(stage, BuildStep::WriteSectionPages, photo);
            const PhotoHead &head = heads.at(photo - first);
            pages.addEntry(photo, head.shown);
            shownSizes[photo] = head.shown;
            if (asTaken && head.carriesLocation)
                ++report.photosWithLocation;
        }
    }
    return shownSizes;
}

void closeSectionPages(const StageInputs &stage, SectionPages &pages)
{
    const int pageCount = int(2 * stage.tree.sections.size());
    stage.host.progress(
        {BuildStep::CloseSectionPages, stage.plan.layout().folder(AlbumFolder::Sections), pageCount, pageCount});
    pages.close();
}

} // namespace lumifolio
