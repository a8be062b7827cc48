#pragma once

#include "album/media/video_probe.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace lumifolio {

// A folder of the tree as the scan listed it; the look at the end of the build lists it again.
struct PlannedFolder {
    QString path;
    size_t photosKey = 0; // of its photos' names as listed, the cover photo among them
};

// What a file of the tree becomes in the album. A JPEG is copied (or web-sized); any other
// picture (HEIC, HEIF, AVIF, PNG, WebP) is shown as a JPEG made of it; a video is shown in a
// page of its own, its frame from about a tenth in made into a JPEG for its poster and
// thumbnails. Each one's album name ends in ".jpg": the name of that JPEG.
enum class PhotoKind : quint8 { Jpeg, Picture, Video };

// A photo (or video) the album shows, as the scan found and named it.
struct PlannedPhoto {
    qint32 folder = 0;  // in TreePlan::folders
    qint32 section = 0; // in TreePlan::sections
    qint32 indexInSection = 0;
    QString fileName;
    QString newName; // its name in the album when that is not its file name; empty otherwise
    PhotoKind kind = PhotoKind::Jpeg;
    // A Live Photo's clip: the file name of the short video beside the photo in its folder,
    // which its page plays in the photo's place and the album shows nowhere else.
    QString liveClip;
    qint32 video = -1; // of the video or the clip, in TreePlan::videos; -1 for none
    QString albumName() const { return newName.isEmpty() ? fileName : newName; }
    // Its file name as the album's names and titles take it: a JPEG's own, any other's as the
    // name of the JPEG the album shows of it (IMG_1.HEIC as IMG_1.jpg).
    QString nameAsJpeg() const;
};

// Each folder with photos is a section named as the folder; folders of the same name form
// one section, its photos in the order met.
struct PlannedSection {
    QString name;
    // Its list page's name less ".htm"; its thumbnail page adds "TN". Usually the section's own
    // name, but Trip and TripTN, or Trip and trip on a disk that ignores letter case, would
    // share a page: a later section then gets Trip~2 and so on. So does a section whose name is
    // too long for its thumbnail page to be a file name, cut to fit.
    QString pageName;
    QVector<qint32> photos; // in TreePlan::photos, in the order shown
};

// What the one scan of the photo tree finds: every photo the album shows, in the order shown
// (folder by folder, depth first, each folder's own photos before its sub-folders), named as
// in the album, with its section; and what the album leaves out. The stages of the build
// work from it; the tree is listed once more only to tell that it changed meanwhile.
struct TreePlan {
    QVector<PlannedFolder> folders; // every folder listed, photos or not
    QVector<PlannedSection> sections;
    QVector<PlannedPhoto> photos; // the cover photo is not among them
    QVector<VideoFacts> videos;   // of the videos and Live Photos' clips, as probed
    // Photos and videos that cannot be shown, each with why: "2019/IMG_4.MOV: no video stream".
    QStringList unshown;
    // Photos and folders that cannot be taken in, their names not being valid UTF-8.
    QStringList leftOut;
    // Files the album leaves out: neither photos nor videos, hidden ones too; videos too when
    // the album takes none.
    QStringList skipped;
    qint64 photoBytes = 0;      // of the photos as they are
    qint64 conversionBytes = 0; // estimated, of what is made of the pictures and videos

    QString pathOf(const PlannedPhoto &photo) const;
    // The video a video's page shows, or a Live Photo's clip; empty for none.
    QString videoPathOf(const PlannedPhoto &photo) const;
    // The photos before and after it in its section; null at the section's ends.
    const PlannedPhoto *previousInSection(const PlannedPhoto &photo) const;
    const PlannedPhoto *nextInSection(const PlannedPhoto &photo) const;

    // The section of that name, added after the others when there is none yet.
    qint32 sectionNamed(const QString &name);

private:
    QString freeSectionPageName(const QString &name);

    QHash<QString, qint32> sectionsByName_;
    QSet<QString> takenSectionPages_; // both pages of every section, letter case folded
};

// The name in the album's Videos folder of the video a video's page shows, or of a Live
// Photo's clip: the photo's album name with the extension the video takes in the album.
QString videoNameOf(const PlannedPhoto &photo, const VideoFacts &video);
// The name in the album's Originals folder of a picture made into a JPEG: its album name with
// its own extension in lower case, "IMG_1.heic".
QString originalNameOf(const PlannedPhoto &photo);

// A photo's title from its file name: leading digits, blanks and punctuation up to "9"
// dropped, then the four-character extension; "No title" when nothing is left.
QString titleFromFileName(const QString &fileName);

// A photo's path inside the photos folder, as its pages record it: "2019/Summer/IMG_1.JPG".
QString sourceInTree(const QString &photosFolder, const QString &photoPath);

} // namespace lumifolio
