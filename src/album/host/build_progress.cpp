#include "album/host/build_progress.h"

#include <QCoreApplication>

namespace lumifolio {

namespace {

// The survey and the first three walks read the tree four times; the count of the stage
// stands for the share of that reading done, in photos, so that it runs once from 0 to the
// photo count. The survey has no total yet: the walks start from its quarter.
constexpr int ReadingLooks = 4;

int readingLook(BuildStep step)
{
    switch (step) {
    case BuildStep::Pass1:
        return 1;
    case BuildStep::Pass2:
        return 2;
    case BuildStep::Pass3:
        return 3;
    default:
        return 0;
    }
}

} // namespace

BuildStage stageOf(BuildStep step)
{
    switch (step) {
    case BuildStep::Thumbnails:
        return BuildStage::MakingThumbnails;
    case BuildStep::WebCopies:
        return BuildStage::MakingWebCopies;
    case BuildStep::Pass4:
        return BuildStage::CopyingPhotos;
    case BuildStep::SectionPages:
        return BuildStage::WritingPages;
    default:
        return BuildStage::ReadingPhotos;
    }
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
    const qint64 read = qint64(readingLook(progress.step)) * progress.total + progress.number;
    return {int(read / ReadingLooks), progress.total};
}

QString stageText(const BuildProgress &progress)
{
    const QString name = stageName(stageOf(progress.step));
    const StageCount count = stageCountOf(progress);
    return count.total > 0
        ? QCoreApplication::translate("Album", "%1 %2 of %3").arg(name).arg(count.done).arg(count.total)
        : name;
}

} // namespace lumifolio
