/*
 * Makes the files browsers need in place of what they may not show: JPEGs of other pictures,
 * poster frames of videos, and the videos themselves. convertPictures gathers its work into one
 * list of jobs and hands it over in a single call, while publishVideos takes the videos one after
 * another through VideoPublisher. A video is either copied as it is or converted, and a converted
 * one is left alone when the record in the album still matches. A source that cannot be converted
 * is named in the BuildReport and the stage goes on.
 */
#include "album/stages/conversion_stages.h"

#include "album/files/write_target.h"
#include "album/host/build_failure.h"
#include "album/host/build_host.h"
#include "album/host/build_report.h"
#include "album/media/photo_copy.h"
#include "album/media/scaled_copies.h"
#include "album/media/video_probe.h"
#include "album/media/video_publish.h"
#include "album/media/video_record.h"
#include "album/rebuild/build_context.h"
#include "album/rebuild/photo_fingerprint.h"
#include "album/scan/tree_plan.h"
#include "album/stages/stage_inputs.h"
#include "model/album_plan.h"
#include "model/system_reason.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <sys/stat.h>

namespace lumifolio {

namespace {

// A picture made into a JPEG keeps its detail: it is the photo a visitor sees.
constexpr int PictureQuality = 92;
// Without a Photo Size a poster is as large as a page shows a video on a large screen.
constexpr int PosterLongEdge = 1920;

ScaledTarget pictureTarget(const AlbumPlan &plan, const QString &photoFile)
{
    // Without a Photo Size the limit is the largest int, which no picture exceeds, so the picture
    // keeps its own size.
    const int longEdge = plan.webSized() ? plan.photoSize : std::numeric_limits<int>::max();
    ScaledTarget target{plan.layout().file(AlbumFolder::Photos, photoFile), {CopyFit::LongEdge, longEdge}};
    target.quality = PictureQuality;
    return target;
}

// Unlike a picture, a poster is limited even without a Photo Size, and it keeps the default
// quality of ScaledTarget.
ScaledTarget posterTarget(const AlbumPlan &plan, const QString &photoFile)
{
    return {plan.layout().file(AlbumFolder::Photos, photoFile),
            {CopyFit::LongEdge, plan.webSized() ? plan.photoSize : PosterLongEdge}};
}

} // namespace

// An album without photos can still answer yes, through its cover photo alone.
bool convertsPictures(const AlbumPlan &plan, const TreePlan &tree)
{
    return plan.coverIsConverted()
        || std::any_of(tree.photos.cbegin(), tree.photos.cend(),
                       [](const PlannedPhoto &photo) { return photo.kind != PhotoKind::Jpeg; });
}

void convertPictures(const StageInputs &stage, BuildReport &report)
{
    const AlbumPlan &plan = stage.plan;
    // The results come back as indexes into this list, so it must not be reordered or shortened
    // before they are read.
    QVector<ScaledJob> jobs;
    if (plan.coverIsConverted())
        jobs.append({plan.coverPhotoPath, {pictureTarget(plan, plan.coverPhotoName)}});
    // JPEG photos match neither branch and get no job here.
    for (const PlannedPhoto &photo : stage.tree.photos) {
        if (photo.kind == PhotoKind::Picture)
            jobs.append({stage.tree.pathOf(photo), {pictureTarget(plan, photo.albumName())}});
        else if (photo.kind == PhotoKind::Video)
            jobs.append({stage.tree.pathOf(photo), {posterTarget(plan, photo.albumName())}});
    }
    const ScaledCopiesDone done = makeScaledCopies(stage.build, jobs, BuildStep::ConvertPictures, stage.host);
    for (const int i : done.undecodable)
        report.unshown << unshownLine(jobs[i].source);
    for (const int i : done.damaged) {
        // A source may be listed already, for instance when the cover photo is also a photo of the
        // tree and so has two jobs.
        if (!report.damaged.contains(jobs[i].source))
            report.damaged << jobs[i].source;
    }
}

namespace {

// What a made video is made from, as its record spells it: the video's fingerprint and how it
// was made.
QByteArray videoInputs(const BuildContext &build, const QString &source, const VideoPublishing &how)
{
    const QByteArray path = QFile::encodeName(source);
    struct stat info {};
    PhotoFingerprint video;
    // A file or folder that is gone means the tree is no longer the one scanned, which stops the
    // build. Other failures give an empty record, and make() then converts the video without
    // comparing.
    if (::stat(path.constData(), &info) != 0 || !fingerprintOf(build.photoDisks, path, -1, info, video)) {
        if (errno == ENOENT || errno == ENOTDIR)
            treeChanged(source);
        return {};
    }
    // Everything that changes the result belongs in this text: with a limit of 1600 and no
    // metadata it ends in "edge 1600 bare", so another Photo Size no longer matches and the video
    // is made anew.
    return "lumifolio-video " + video.text() + " edge " + QByteArray::number(how.maxLongEdge)
        + (how.dropMetadata ? " bare" : "");
}

// Takes one video at a time: publish() chooses between copying and converting, make() converts. It
// keeps references to the stage and the report, which must outlive it.
class VideoPublisher {
public:
    VideoPublisher(const StageInputs &stage, BuildReport &report) : stage_(stage), report_(report) {}

    void publish(const PlannedPhoto &photo, int number, int total);

private:
    // how is passed by value because make() fills in its record.
    void make(const QString &source, const QString &target, const VideoFacts &video, VideoPublishing how,
              const BuildProgress &progress);

    const StageInputs &stage_;
    BuildReport &report_;
};

// photo.video must be a valid index into the tree's videos; publishVideos passes over photos where
// it is negative.
void VideoPublisher::publish(const PlannedPhoto &photo, int number, int total)
{
    const AlbumPlan &plan = stage_.plan;
    const VideoFacts &video = stage_.tree.videos.at(photo.video);
    const QString source = stage_.tree.videoPathOf(photo);
    const QString albumName = videoNameOf(photo, video);
    const QString target = plan.layout().file(AlbumFolder::Videos, albumName);
    const BuildProgress progress{BuildStep::ConvertVideos, source, number, total};
    stage_.host.progress(progress);
    // The record is left empty, since only a converted video needs one.
    const VideoPublishing how{plan.photoSize, plan.webSized(), {}};
    // A video copied as it is is recorded as any copy of a photo.
    if (publishingWay(source, video, how) == VideoWay::Copied) {
        copyPhotoOfTree(stage_.build, source, target);
        // A plain copy keeps the place stored in the video, so the report counts it.
        if (video.carriesLocation)
            ++report_.videosWithLocation;
        return;
    }
    make(source, target, video, how, progress);
}

void VideoPublisher::make(const QString &source, const QString &target, const VideoFacts &video, VideoPublishing how,
                          const BuildProgress &progress)
{
    BuildContext &build = stage_.build;
    how.record = videoInputs(build, source, how);
    // The video in the album stays only if its record equals the new one and the build does not
    // write everything. An empty record never counts as a match, even if the target has none
    // either.
    if (!build.writesEverything() && !how.record.isEmpty() && recordOfVideo(target) == how.record)
        return;
    BuildHost &host = stage_.host;
    const FileInFolder file = build.handles.locate(target);
    // Called while the video is converted: a fraction of 0.5 is told to the host as 50 percent of
    // this item, with its number and total unchanged. Returning false asks for a stop.
    const PublishedVideo published = publishVideo(source, file.folder, file.name, video, how, [&](double fraction) {
        BuildProgress inside = progress;
        inside.itemPercent = int(fraction * 100);
        host.progress(inside);
        return !host.cancelled();
    });
    // Asked before the result is looked at, so that a video stopped halfway is not reported as one
    // that cannot be shown.
    if (host.cancelled())
        throw BuildCancelled{};
    if (!published.ok)
        report_.unshown << unshownLine(source, published.reason);
}

} // namespace

void publishVideos(const StageInputs &stage, BuildReport &report)
{
    VideoPublisher publisher(stage, report);
    // Counted in a pass of its own because the first progress message already needs the total. It
    // counts the photos that have a video: 3 among 100 photos are told as 1 to 3 of 3.
    int total = 0;
    for (const PlannedPhoto &photo : stage.tree.photos)
        total += photo.video >= 0 ? 1 : 0;
    int number = 0;
    for (const PlannedPhoto &photo : stage.tree.photos) {
        if (photo.video < 0)
            continue;
        // publish() itself asks about cancelling only when it converts, so a run of copied or
        // unchanged videos is stopped here.
        if (stage.host.cancelled())
            throw BuildCancelled{};
        publisher.publish(photo, ++number, total);
    }
}

} // namespace lumifolio
