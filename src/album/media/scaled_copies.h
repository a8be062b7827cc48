#pragma once

#include "album/host/build_progress.h"
#include "album/media/copy_fit.h"

#include <QSize>
#include <QString>
#include <QVector>

namespace lumifolio {

class BuildHost;
struct BuildContext;

// A photo of the tree and the name its copies have in the album.
struct PhotoJob {
    QString source;
    QString photoFile;
    bool video = false; // a frame of it stands for it
};

// One file to make of a photo, in one of the album's folders.
struct ScaledTarget {
    QString path;
    CopyFit fit;
    // Web-sized photos show no blocks at 85; thumbnails gain little from less. A JPEG made to
    // stand for a picture browsers cannot show is kept closer to it.
    int quality = 85;
    bool playMark = false; // a video's thumbnail (drawPlayMark)
    // A JPEG photo that fits is published with its picture data as it is (lossless_copy.h):
    // a web copy, which shows the photo itself.
    bool losslessWhereFitting = false;
};

struct ScaledJob {
    QString source;
    QVector<ScaledTarget> targets;
};

// What became of the jobs, by their indexes, in walk order.
struct ScaledCopiesDone {
    QVector<int> undecodable; // no copy made; what was there before is left to the caller
    QVector<int> damaged;     // picture data readable only in part: the copies show that part
};

// Makes the scaled copies of the photos on every core, one decode per photo for all its
// targets, whatever picture format the photo is in (decodePicture): JPEG, upright, in sRGB,
// opaque, progressive, carrying nothing of the photo's metadata (no EXIF, no location, no
// comment). A target that takes a fitting JPEG as it is gets it without a decode, its picture
// data kept (losslessCopyOf). Each copy records its photo's fingerprint, its fit and its other options in a JPEG
// comment; one whose record matches is left as it is
// unless the build writes every file, and the photo is not decoded when all its copies are
// current. A target that is the photo itself is never written over; one that is another name
// of it is replaced.
// Progress goes to the host as the given step, one photo at a time. Throws BuildCancelled when
// the host asks to stop, BuildFailure when a copy cannot be written, treeChanged's failure
// when a photo is gone.
ScaledCopiesDone makeScaledCopies(const BuildContext &build, const QVector<ScaledJob> &jobs, BuildStep step,
                                  BuildHost &host);

} // namespace lumifolio
