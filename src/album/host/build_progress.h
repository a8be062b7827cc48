#pragma once

#include <QString>

namespace lumifolio {

// The steps of a build in their order: the one scan of the tree into a plan, then the stages
// over the plan, each named for what it does.
enum class BuildStep {
    ScanTree,          // lists the tree and checks that every photo can be read
    WriteSectionPages, // each photo's entry in its section's pages
    Thumbnails,
    WebCopies,
    CopyPhotos, // each photo's copy and its two pages
    CloseSectionPages
};

// What the user is told a build is doing; a stage may take several steps.
enum class BuildStage { ReadingPhotos, MakingThumbnails, MakingWebCopies, CopyingPhotos, WritingPages };

// Where a build is: item `number` of `total` of its step, counted from 1; the total is 0 while
// the scan has not counted the photos.
struct BuildProgress {
    BuildStep step = BuildStep::ScanTree;
    QString item; // the photo, or the album folder
    int number = 0;
    int total = 0;
};

// The first or the last item of its step: a host that shows only some items shows these.
inline bool startsOrEndsStep(const BuildProgress &progress)
{
    return progress.number == 1 || progress.number == progress.total;
}

BuildStage stageOf(BuildStep step);
QString stageName(BuildStage stage);

// The stage's own count, which never goes back within the stage: its steps share it.
struct StageCount {
    int done = 0;
    int total = 0; // 0 while it is not known
};
StageCount stageCountOf(const BuildProgress &progress);

// The stage in words with its count, "Copying photos 120 of 3000", as every host shows it.
QString stageText(const BuildProgress &progress);

} // namespace lumifolio
