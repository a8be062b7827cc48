#pragma once

#include <QString>
#include <QStringList>

namespace lumifolio {

// What a completed build tells the user beyond where the album is.
struct BuildReport {
    // Photos and folders left out, their names not being valid UTF-8.
    QStringList leftOut;
    // Pages and photo copies of photos no longer in the tree: kept, or removed on request.
    int staleKept = 0;
    int staleRemoved = 0;
    // Photos of which no thumbnail could be made, their pages showing the photo instead.
    QStringList undecodable;
    // Photos of which no web-sized copy could be made, copied as they are instead.
    QStringList unsized;
    // Photos whose picture data is damaged: their thumbnails show what could be read.
    QStringList damaged;
    // Files of the photo tree the album leaves out: neither photos nor videos, hidden ones too.
    QStringList skipped;
    // Photos and videos the album cannot show, each with why: "2019/IMG_4.MOV: no video stream".
    QStringList unshown;
    // Photos and videos whose files in the album tell where they were taken (GPS in a photo,
    // a location in a video's metadata): none where a Photo Size leaves it out.
    int photosWithLocation = 0;
    int videosWithLocation = 0;
};

// A line of BuildReport::unshown, "2019/IMG_4.MOV: no video stream"; without a reason, that of
// a picture that cannot be read.
QString unshownLine(const QString &path, const QString &reason = QString());

// "The album has been created in FOLDER", and what else the user should know.
QString completionMessage(const QString &albumFolder, const BuildReport &report);

// "N photos and M videos in this album carry the place they were taken; choose a Photo Size to
// leave it out.", in the forms for photos only, videos only, and empty for none.
QString locationNoticeText(int photos, int videos);

// "N files were not included: only photos and videos are", empty for none.
QString skippedFilesText(int count);

// The warning naming the photos no thumbnail could be made of, those that are damaged, those
// no web-sized copy could be made of, and the photos and videos the album cannot show.
QString undecodablePhotosText(const QStringList &photos, const QStringList &damaged = {},
                              const QStringList &unsized = {}, const QStringList &unshown = {});

// "N pages and photo copies of photos no longer in the Photos Folder are still in the album."
QString staleFilesKeptText(int count);

// The text for a count: one for 1, and many, with %1 for the count, for any other number.
QString countedText(qsizetype count, const QString &one, const QString &many);

} // namespace lumifolio
