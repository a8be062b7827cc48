/*
 * Turns a build's raw progress into the words and counts shown to the user. stageText is where it
 * comes together: it maps the step to a stage through stageOf, names that with stageName, and adds
 * the count from stageCountOf when there is one. Nothing is kept between calls, so each text
 * depends on the given progress and the translation in use.
 */
#include "album/host/build_progress.h"

#include <QCoreApplication>

namespace lumifolio {

BuildStage stageOf(BuildStep step)
{
    switch (step) {
    case BuildStep::Thumbnails:
        return BuildStage::MakingThumbnails;
    case BuildStep::WebCopies:
        return BuildStage::MakingWebCopies;
    case BuildStep::ConvertPictures:
        return BuildStage::ConvertingPhotos;
    case BuildStep::ConvertVideos:
        return BuildStage::ConvertingVideos;
    case BuildStep::CopyPhotos:
        return BuildStage::CopyingPhotos;
    case BuildStep::CloseSectionPages:
        return BuildStage::WritingPages;
    // Both steps fall through to the reading stage, so its text goes from a bare name during the
    // scan to a count while section entries are written.
    case BuildStep::ScanTree:
    case BuildStep::WriteSectionPages:
        break;
    }
    return BuildStage::ReadingPhotos;
}

QString stageName(BuildStage stage)
{
    switch (stage) {
    case BuildStage::ReadingPhotos:
        return QCoreApplication::translate("Album", "Reading the photos");
    case BuildStage::MakingThumbnails:
        return QCoreApplication::translate("Album", "Making thumbnails");
    case BuildStage::MakingWebCopies:
        return QCoreApplication::translate("Album", "Making web-sized photos");
    case BuildStage::ConvertingPhotos:
        return QCoreApplication::translate("Album", "Converting photos");
    case BuildStage::ConvertingVideos:
        return QCoreApplication::translate("Album", "Converting videos");
    case BuildStage::CopyingPhotos:
        return QCoreApplication::translate("Album", "Copying photos");
    case BuildStage::WritingPages:
        return QCoreApplication::translate("Album", "Writing pages");
    }
    return QString();
}

// The count is of the photo named: the scan, which has no total yet, shows none, and the
// section pages' entries count from 1 with the photo they read.
StageCount stageCountOf(const BuildProgress &progress)
{
    if (progress.total <= 0)
        return {};
    return {progress.number, progress.total};
}

QString stageText(const BuildProgress &progress)
{
    const QString name = stageName(stageOf(progress.step));
    const StageCount count = stageCountOf(progress);
    // Without a total the percentage is dropped too, as it is only ever added to a counted text.
    if (count.total <= 0)
        return name;
    // Each arg call fills the lowest-numbered marker left, so name, number and total must be given
    // in this order.
    const QString counted =
        QCoreApplication::translate("Album", "%1 %2 of %3").arg(name).arg(count.done).arg(count.total);
    // Zero counts as a known percentage and only a negative one is left out: photo 120 of 3000 at
    // 40 gives "Copying photos 120 of 3000 (40 %)".
    return progress.itemPercent < 0
        ? counted
        : QCoreApplication::translate("Album", "%1 (%2 %)").arg(counted).arg(progress.itemPercent);
}

} // namespace lumifolio
