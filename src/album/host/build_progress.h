#pragma once

#include <QString>

namespace lumifolio {

// The steps of a build in their order: the one scan of the tree into a plan, then the stages
// over the plan, each named for what it does.
enum class BuildStep {
    ScanTree,          // lists the tree and checks that every photo can be read
    WriteSectionPages, // each photo's entry in its section's pages
    ConvertPictures,   // the JPEGs the pages show of other pictures, and the videos' posters
    Thumbnails,
    WebCopies,
    ConvertVideos, // the videos as browsers play them
    CopyPhotos,    // each photo's copy and its two pages
    CloseSectionPages
};

// What the user is told a build is doing; a stage may take several steps.
enum class BuildStage {
    ReadingPhotos,
    ConvertingPhotos,
    MakingThumbnails,
    MakingWebCopies,
    ConvertingVideos,
    CopyingPhotos,
    WritingPages
};

// The steps that only some builds take.
struct OptionalSteps {
    bool thumbnails = false;
    bool webCopies = false;
    bool pictures = false; // pictures other than JPEGs, or videos, to make JPEGs of
    bool videos = false;
};

// Where a build is: item `number` of `total` of its step, counted from 1; the total is 0 while
// the scan has not counted the photos.
struct BuildProgress {
    BuildStep step = BuildStep::ScanTree;
    QString item; // the photo, or the album folder
    int number = 0;
    int total = 0;
    int itemPercent = -1; // how far the item is, where one item takes long; -1 when not told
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
