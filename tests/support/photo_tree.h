#pragma once

#include "model/album_request.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

namespace lumifolio {

// A temporary photo tree and album folder for one test, with real JPEG files.
class PhotoTree {
public:
    PhotoTree();
    QString root() const { return dir_.path(); }
    QString photos() const { return dir_.path() + "/photos"; }
    QString album() const { return dir_.path() + "/album"; }

    // Makes a small JPEG at photos()/relativePath (folders included) and gives its full path.
    QString addPhoto(const QString &relativePath, int width = 64, int height = 48);
    // count photos, copies of one small JPEG, a hundred to a folder with names of their own
    // (F1/P1.jpg ... F2/P101.jpg ...): a tree a build takes seconds over, made in less.
    void addManyPhotos(int count);
    // A second of silence as a WAV file, a sound every browser plays, at relativePath (from root()).
    QString addSound(const QString &relativePath);
    // Any file, with any content.
    QString addFile(const QString &relativePath, const QByteArray &content = "x");

    // What the window would ask for a build of this tree into album()/homePageName, with the
    // title "Test Album".
    AlbumRequest request(const QString &homePageName = "album.htm") const;

private:
    QTemporaryDir dir_;
};

// The text of a file, or an empty text when it cannot be read.
QString readText(const QString &path);
// The bytes of a file, or none when it cannot be read.
QByteArray readBytes(const QString &path);
// Writes the bytes over the file's own in place, and gives it back its modification time, as
// a tool that edits photos in place (exiftool -P) leaves it: only its change time tells.
// False when it cannot.
bool editInPlace(const QString &path, const QByteArray &bytes);
// Writes text as UTF-8 over the file; false when it cannot.
bool writeText(const QString &path, const QString &text);
// Replaces every from by to in the file, as an edit by hand would; false when from is not in
// it or it cannot be written.
bool replaceInFile(const QString &path, const QString &from, const QString &to);
// What the editor's Save leaves: the caption typed into both pages of a photo, where its
// caption was empty; false when a page has none such or cannot be written.
bool typeCaption(const QString &albumFolder, const QString &pageStem, const QString &caption);
// Its lines, split at CR LF.
QStringList readLines(const QString &path);
// A JPEG of the given stored size whose EXIF says how to turn it (1 upright, 6 a quarter turn
// clockwise).
QByteArray jpegWithOrientation(int width, int height, quint8 orientation);
// A saturated green (40, 200, 60) in Adobe RGB, with its profile: it lies outside sRGB, and an
// image taking it for sRGB unconverted shows it duller than it is.
QByteArray adobeGreenJpeg(int width, int height);
// How the centre of the image differs from that green as sRGB shows it (by more than a JPEG's
// few steps); empty when it does not.
QString adobeGreenMismatch(const QImage &image);
// The size of the image as shown, turned as its EXIF says.
QSize shownSize(const QString &path);
// The segments of a JPEG file up to its picture data: marker (0xe1 for APP1, 0xfe for a
// comment ...) and content.
struct JpegSegment {
    int marker;
    QByteArray data;
};
QVector<JpegSegment> jpegSegmentsOf(const QString &path);
// The program folder of the tests, where the navigation bitmaps lie.
QString programFolder();

} // namespace lumifolio
