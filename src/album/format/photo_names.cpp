#include "album/format/photo_names.h"

#include <climits>

namespace lumifolio {

namespace {

QString key(const QString &name)
{
    return name.toCaseFolded();
}

// The two pages of a photo, as keys without ".htm".
QString pageKey(const QString &fileName)
{
    return key(fileName.chopped(4));
}

QString showPageKey(const QString &fileName)
{
    return pageKey(fileName) + QLatin1String("$h");
}

} // namespace

bool fitsFileName(const QString &base, QLatin1String longestEnding)
{
    return base.toUtf8().size() + longestEnding.size() <= NAME_MAX;
}

QString numberedName(const QString &base, int number, QLatin1String longestEnding)
{
    const QByteArray suffix = '~' + QByteArray::number(number);
    QByteArray bytes = base.toUtf8();
    qsizetype room = NAME_MAX - longestEnding.size() - suffix.size();
    if (bytes.size() > room) {
        while (room > 0 && (uchar(bytes.at(room)) & 0xc0) == 0x80) // inside a character
            --room;
        bytes.truncate(room);
    }
    return QString::fromUtf8(bytes + suffix);
}

void PhotoNames::reserve(const QString &fileName)
{
    reserved_.insert(pageKey(fileName));
    reserved_.insert(showPageKey(fileName));
}

void PhotoNames::startPass(const QString &coverPhotoName)
{
    if (!given_.isEmpty()) {
        replayed_ = 0;
        return;
    }
    takenFiles_.clear();
    takenPages_.clear();
    nextSuffix_.clear();
    if (!coverPhotoName.isEmpty())
        takenFiles_.insert(key(coverPhotoName));
}

bool PhotoNames::isFree(const QString &fileName, bool andNotReserved) const
{
    const QString page = pageKey(fileName), showPage = showPageKey(fileName);
    if (takenFiles_.contains(key(fileName)) || takenPages_.contains(page) || takenPages_.contains(showPage))
        return false;
    return !andNotReserved || (!reserved_.contains(page) && !reserved_.contains(showPage));
}

void PhotoNames::take(const QString &fileName)
{
    takenFiles_.insert(key(fileName));
    takenPages_.insert(pageKey(fileName));
    takenPages_.insert(showPageKey(fileName));
}

void PhotoNames::enterFolder(const QStringList &fileNames)
{
    folderNames_.clear();
    for (const QString &fileName : fileNames)
        folderNames_.insert(fileName, nextName(fileName));
}

QString PhotoNames::nextName(const QString &fileName)
{
    if (replayed_ >= 0 && replayed_ < given_.size() && given_.at(replayed_).fileName == fileName)
        return given_.at(replayed_++).albumName;
    replayed_ = -1; // another photo than before: the walk stops at such a change anyway
    QString name = nameOf(fileName);
    given_.append({fileName, name});
    return name;
}

QString PhotoNames::nameOf(const QString &fileName)
{
    const QString stem = fileName.chopped(4), extension = fileName.right(4);
    if (fitsFileName(stem, ShowPageEnding) && isFree(fileName, false)) {
        take(fileName);
        return fileName;
    }
    int &suffix = nextSuffix_[key(fileName)]; // many copies of one name stay linear
    for (int n = qMax(suffix, 2);; ++n) {
        QString candidate = numberedName(stem, n, ShowPageEnding) + extension;
        if (isFree(candidate, true)) {
            take(candidate);
            suffix = n + 1;
            return candidate;
        }
    }
}

QString pageNameOf(const QString &photoFile)
{
    return photoFile.chopped(4) + PageEnding;
}

QString showPageNameOf(const QString &photoFile)
{
    return photoFile.chopped(4) + ShowPageEnding;
}

QString shownTitleOf(const QString &photoTitle)
{
    if (photoTitle.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        return photoTitle.chopped(4);
    return photoTitle;
}

} // namespace lumifolio
