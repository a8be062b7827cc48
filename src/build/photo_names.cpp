/*
 * Gives each photo a file name unique in the album, comparing names without regard to case, and
 * derives page names and titles by cutting the four-character extension.
 */
#include "build/photo_names.h"

namespace {

QString key(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace

void PhotoNames::Reserve(const QString &fileName)
{
    reserved_.insert(key(fileName));
}

void PhotoNames::StartPass(const QString &coverPhotoName)
{
    // The reserved names stay, so each pass, meeting the photos in the same order, hands out the
    // same names.
    given_.clear();
    nextSuffix_.clear();
    if (!coverPhotoName.isEmpty())
        given_.insert(key(coverPhotoName));
}

QString PhotoNames::AlbumNameFor(const QString &fileName)
{
    if (!given_.contains(key(fileName))) {
        given_.insert(key(fileName));
        return fileName;
    }
    const QString stem = fileName.chopped(4), extension = fileName.right(4);
    int &suffix = nextSuffix_[key(fileName)]; // many copies of one name stay linear
    // With "a.jpg" given and "a~2.jpg" reserved, a second "a.jpg" tries 2, becomes "a~3.jpg" and
    // leaves 4 as the next number to try.
    for (int n = qMax(suffix, 2);; ++n) {
        const QString candidate = stem + QLatin1Char('~') + QString::number(n) + extension;
        const QString candidateKey = key(candidate);
        if (!given_.contains(candidateKey) && !reserved_.contains(candidateKey)) {
            given_.insert(candidateKey);
            suffix = n + 1;
            return candidate;
        }
    }
}

QString PageNameOf(const QString &photoFile)
{
    return photoFile.chopped(4) + QLatin1String(".htm");
}

QString ShowPageNameOf(const QString &photoFile)
{
    return photoFile.chopped(4) + QLatin1String("$H.htm");
}

QString ShownTitleOf(const QString &photoTitle)
{
    if (photoTitle.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        return photoTitle.chopped(4);
    return photoTitle;
}
