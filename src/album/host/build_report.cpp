/*
 * Puts into words, for the user, how a build of the album went. There are two messages:
 * completionMessage tells of the finished album, with names left out, files skipped, stale pages
 * and location data, while undecodablePhotosText tells of pictures and videos that could not be
 * read in full or at all. Both add a paragraph only for what did happen and set a blank line
 * between paragraphs. Sentences with a count go through countedText or, in the location notice,
 * through Qt's own plural forms; lists of paths go through namedLines. Nothing is kept between
 * calls.
 */
#include "album/host/build_report.h"

#include <QCoreApplication>

namespace lumifolio {

namespace {

// Bounds the length of a message however many paths there are: 23 paths give 20 lines and then
// "and 3 more", while exactly 20 give no such last line.
constexpr int LeftOutShown = 20;

// The first of the paths, one to a line after the first line, and how many more there are.
QString namedLines(QString lines, const QStringList &paths)
{
    for (const QString &path : paths.mid(0, LeftOutShown))
        lines += QStringLiteral("\n") + path;
    if (paths.size() > LeftOutShown)
        lines += QCoreApplication::translate("Album", "\nand %1 more").arg(paths.size() - LeftOutShown);
    return lines;
}

// Begins with its own blank line, since completionMessage appends it directly to the text before.
// The other list paragraphs have none: undecodablePhotosText puts it between them when joining.
QString leftOutLines(const QStringList &leftOut)
{
    return namedLines(
        QStringLiteral("\n\n")
            + countedText(
                leftOut.size(),
                QCoreApplication::translate("Album",
                                            "1 photo or folder was left out: its name is not valid UTF-8 text. "
                                            "Rename it to take it in:"),
                QCoreApplication::translate("Album",
                                            "%1 photos or folders were left out: their names are not valid UTF-8 text. "
                                            "Rename them to take them in:")),
        leftOut);
}

// Here as in the other list paragraphs, the count is filled into the sentence before namedLines
// adds the paths, so a "%1" in a file name stays as it is.
QString undecodableLines(const QStringList &photos)
{
    return namedLines(
        countedText(photos.size(),
                    QCoreApplication::translate("Album",
                                                "1 photo could not be read as a picture, so it has no thumbnail: its "
                                                "thumbnail page shows the whole photo."),
                    QCoreApplication::translate("Album",
                                                "%1 photos could not be read as pictures, so they have no thumbnail: "
                                                "their thumbnail pages show the whole photo.")),
        photos);
}

QString unsizedLines(const QStringList &photos)
{
    return namedLines(
        countedText(photos.size(),
                    QCoreApplication::translate("Album",
                                                "1 photo could not be read as a picture, so the album has it as it "
                                                "is, not web-sized."),
                    QCoreApplication::translate("Album",
                                                "%1 photos could not be read as pictures, so the album has them as "
                                                "they are, not web-sized.")),
        photos);
}

QString damagedLines(const QStringList &photos)
{
    return namedLines(
        countedText(photos.size(),
                    QCoreApplication::translate("Album",
                                                "1 photo is damaged: only part of it could be read, and its "
                                                "thumbnail or web-sized copy shows that part."),
                    QCoreApplication::translate("Album",
                                                "%1 photos are damaged: only part of each could be read, and their "
                                                "thumbnails or web-sized copies show that part.")),
        photos);
}

// Entries may carry their own reason after the path, as unshownLine writes them, so the sentence
// gives none itself.
QString unshownLines(const QStringList &files)
{
    return namedLines(
        countedText(
            files.size(),
            QCoreApplication::translate("Album", "1 photo or video could not be read, so the album cannot show it:"),
            QCoreApplication::translate("Album",
                                        "%1 photos or videos could not be read, so the album cannot show "
                                        "them:")),
        files);
}

} // namespace

QString unshownLine(const QString &path, const QString &reason)
{
    // An empty reason stands for the commonest case, so "2019/a.jpg" alone becomes "2019/a.jpg:
    // not a picture it can read".
    return path + QLatin1String(": ")
        + (reason.isEmpty() ? QCoreApplication::translate("Album", "not a picture it can read") : reason);
}

QString countedText(qsizetype count, const QString &one, const QString &many)
{
    // The text for 1 is used as it stands, so it spells the number out; the other must hold %1. A
    // count of 0 takes the plural, "0 files ...", so a caller that wants silence for none has to
    // check first.
    return count == 1 ? one : many.arg(count);
}

QString completionMessage(const QString &albumFolder, const BuildReport &report)
{
    // The folder is filled in before anything is appended, and arg is not called on the message
    // again, so neither a % in the folder's path nor one in a listed name is replaced.
    QString message = QCoreApplication::translate("Album", "The album has been created in %1").arg(albumFolder);
    if (!report.leftOut.isEmpty())
        message += leftOutLines(report.leftOut);
    if (!report.skipped.isEmpty())
        message += QStringLiteral("\n\n") + skippedFilesText(int(report.skipped.size()));
    // Checked here because countedText would turn 0 into a sentence about 0 pages.
    if (report.staleRemoved > 0)
        message += QStringLiteral("\n\n")
            + countedText(report.staleRemoved,
                          QCoreApplication::translate(
                              "Album", "1 page or photo copy of a photo no longer in the Photos Folder was removed."),
                          QCoreApplication::translate(
                              "Album",
                              "%1 pages and photo copies of photos no longer in the Photos Folder were "
                              "removed."));
    if (report.staleKept > 0)
        message += QStringLiteral("\n\n") + staleFilesKeptText(report.staleKept);
    // The notice makes its own check for none and comes back empty then, so the blank line is
    // added only once there is text to follow it.
    const QString location = locationNoticeText(report.photosWithLocation, report.videosWithLocation);
    if (!location.isEmpty())
        message += QStringLiteral("\n\n") + location;
    return message;
}

// Plural forms by Qt's rules for each language; the English ones come from the program's
// English translation, which holds only those.
QString locationNoticeText(int photos, int videos)
{
    // One translation can choose its plural by one number only, so each count is translated by
    // itself and the two are then put into the sentence: 3 photos and 1 video need different
    // forms. The arg with two values fills both places in one pass, so text put in for %1 is not
    // searched for %2.
    if (photos > 0 && videos > 0)
        return QCoreApplication::translate(
                   "Album",
                   "%1 and %2 in this album carry the place they were taken; choose a Photo Size to leave it out.")
            .arg(QCoreApplication::translate("Album", "%n photo(s)", nullptr, photos),
                 QCoreApplication::translate("Album", "%n video(s)", nullptr, videos));
    if (photos > 0)
        return QCoreApplication::translate(
            "Album", "%n photo(s) in this album carry the place they were taken; choose a Photo Size to leave it out.",
            nullptr, photos);
    if (videos > 0)
        return QCoreApplication::translate(
            "Album", "%n video(s) in this album carry the place they were taken; choose a Photo Size to leave it out.",
            nullptr, videos);
    return QString();
}

QString skippedFilesText(int count)
{
    return countedText(count,
                       QCoreApplication::translate("Album", "1 file was not included: only photos and videos are."),
                       QCoreApplication::translate("Album", "%1 files were not included: only photos and videos are."));
}

// The four lists are independent: a photo that is on two of them is named in both paragraphs. With
// all of them empty the result is empty, so a caller can tell from it that there is nothing to
// warn about.
QString undecodablePhotosText(const QStringList &photos, const QStringList &damaged, const QStringList &unsized,
                              const QStringList &unshown)
{
    QStringList paragraphs;
    if (!photos.isEmpty())
        paragraphs << undecodableLines(photos);
    if (!damaged.isEmpty())
        paragraphs << damagedLines(damaged);
    if (!unsized.isEmpty())
        paragraphs << unsizedLines(unsized);
    if (!unshown.isEmpty())
        paragraphs << unshownLines(unshown);
    // Joining rather than appending keeps blank lines strictly between paragraphs, whichever of
    // the four is the first present.
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString staleFilesKeptText(int count)
{
    return countedText(
        count,
        QCoreApplication::translate(
            "Album", "1 page or photo copy of a photo no longer in the Photos Folder is still in the album."),
        QCoreApplication::translate(
            "Album", "%1 pages and photo copies of photos no longer in the Photos Folder are still in the album."));
}

} // namespace lumifolio
