#include "album/stages/photo_stage.h"

#include "album/format/photo_names.h"
#include "album/host/build_host.h"
#include "album/media/photo_copier.h"
#include "album/pages/photo_page_writer.h"
#include "album/pages/photo_pages.h"
#include "album/rebuild/build_context.h"
#include "album/scan/tree_plan.h"
#include "album/stages/stage_inputs.h"
#include "model/album_plan.h"

namespace lumifolio {

namespace {

// Web-sized copies and the JPEGs of other pictures are made already; the untouched photo goes
// to Originals. A video's own file is in the Videos folder.
void copyPhoto(PhotoCopier &copier, const AlbumPlan &plan, const QString &photoPath, const PlannedPhoto &photo)
{
    if (photo.kind == PhotoKind::Video)
        return;
    const bool jpeg = photo.kind == PhotoKind::Jpeg;
    if (jpeg && !plan.webSized())
        copier.copy(photoPath, plan.layout().file(AlbumFolder::Photos, photo.albumName()));
    if (plan.originals)
        copier.copy(photoPath,
                    plan.layout().file(AlbumFolder::Originals, jpeg ? photo.albumName() : originalNameOf(photo)));
}

} // namespace

void copyPhotosAndWritePages(const StageInputs &stage, const QVector<QSize> &shownSizes, const ExistingAlbum *existing)
{
    BuildHost &host = stage.host;
    PhotoCopier copier(stage.build, [&host] { return host.cancelled(); });
    PhotoPageWriter writer(stage.build, stage.plan);
    const QVector<PlannedPhoto> &photos = stage.tree.photos;
    for (qsizetype photo = 0; photo < photos.size(); ++photo) {
        // Before the last photo the pages and copies catch up: when the host hears of it, only
        // that photo is left.
        if (photo + 1 == photos.size()) {
            writer.finish();
            copier.finish();
        }
        reachPhoto(stage, BuildStep::CopyPhotos, photo);
        const PlannedPhoto &planned = photos.at(photo);
        copyPhoto(copier, stage.plan, stage.tree.pathOf(planned), planned);
        writer.add(photoPagesJob(stage.plan, stage.tree, planned, shownSizes.value(photo), existing));
    }
    writer.finish();
    copier.finish();
}

PhotoFilesWritten photoFilesWritten(const BuildContext &build, const AlbumPlan &plan, const TreePlan &tree)
{
    const FileSystemTraits &fileSystem = build.fileSystem;
    PhotoFilesWritten written;
    written.pages.reserve(2 * tree.photos.size());
    written.photoCopies.reserve(tree.photos.size() + 1);
    for (const PlannedPhoto &photo : tree.photos) {
        const QString photoFile = photo.albumName();
        written.photoCopies.insert(photoFile, fileSystem);
        written.pages.insert(pageNameOf(photoFile), fileSystem);
        written.pages.insert(showPageNameOf(photoFile), fileSystem);
    }
    written.photoCopies.insert(plan.coverPhotoName, fileSystem);
    return written;
}

} // namespace lumifolio
