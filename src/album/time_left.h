#pragma once

#include <QString>

#include <functional>

namespace lumifolio {

// The time a build has left, from the photo counts of its progress. A build looks over the
// tree and then walks it four times, making thumbnails after the second walk when asked to;
// each of these stages counts the photos from 1 again, so a count that does not go up starts
// the next stage. The stages weigh what they were
// measured to cost per photo, and the current stage's own pace takes over once it has run
// long enough to show it.
class TimeLeft {
public:
    // Milliseconds from any fixed point; a test gives its own.
    using Clock = std::function<qint64()>;

    explicit TimeLeft(Clock clock = {});

    // Photo photoNumber of photoTotal of the current stage; a total of 0 is not known yet.
    void photoMet(int photoNumber, int photoTotal);
    // "about 2 min left", or an empty text while it is too early to tell.
    QString text() const;

    // A number of milliseconds as text() words it.
    static QString describe(qint64 milliseconds);

private:
    // Milliseconds left, or -1 while it is too early to tell.
    qint64 estimate() const;
    double weightOf(int stage) const;
    double weightOfStages(int from, int to) const;
    int stageCount() const;

    Clock clock_;
    bool thumbnails_ = false; // whether the build under way has the thumbnail stage
    qint64 buildStart_ = -1;
    qint64 stageStart_ = 0;
    int stage_ = 0;
    int photoNumber_ = 0;
    int photoTotal_ = 0;
};

// Whether the build under way makes thumbnails, until it goes out of scope. The hosts that
// count the time left know nothing of the album's settings, so the build holds this for its
// length, as it does the write mode.
class ThumbnailStageScope {
public:
    explicit ThumbnailStageScope(bool thumbnails);
    ~ThumbnailStageScope();
    ThumbnailStageScope(const ThumbnailStageScope &) = delete;
    ThumbnailStageScope &operator=(const ThumbnailStageScope &) = delete;

private:
    bool previous_;
};

} // namespace lumifolio
