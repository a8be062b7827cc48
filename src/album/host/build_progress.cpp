#include "album/host/build_progress.h"

#include <QCoreApplication>

namespace lumifolio {

namespace {

// The scan and the section pages' entries both read the photos, the entries their sizes; the
// count of the stage stands for the share of that reading done, in photos, so that it runs once
// from 0 to the photo count. The scan has no total yet: the entries start from its half.
constexpr int ReadingLooks = 2;

} // namespace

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

StageCount stageCountOf(const BuildProgress &progress)
{
    if (progress.total <= 0)
        return {};
    if (stageOf(progress.step) != BuildStage::ReadingPhotos)
        return {progress.number, progress.total};
    const int looksDone = progress.step == BuildStep::WriteSectionPages ? 1 : 0;
    const qint64 read = qint64(looksDone) * progress.total + progress.number;
    return {int(read / ReadingLooks), progress.total};
}

QString stageText(const BuildProgress &progress)
{
    const QString name = stageName(stageOf(progress.step));
    const StageCount count = stageCountOf(progress);
    if (count.total <= 0)
        return name;
    const QString counted =
        QCoreApplication::translate("Album", "%1 %2 of %3").arg(name).arg(count.done).arg(count.total);
    return progress.itemPercent < 0
        ? counted
        : QCoreApplication::translate("Album", "%1 (%2 %)").arg(counted).arg(progress.itemPercent);
}

} // namespace lumifolio
