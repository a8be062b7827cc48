#include "album/rebuild/album_index.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <xxhash.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/vfs.h>
#include <time.h>

namespace lumifolio {

namespace {

constexpr quint32 Magic = 0x4c46494e; // "LFIN"
constexpr quint32 Version = 4;
constexpr quint32 MostReserved = 1u << 20;

// The header names the album, so that an index is never taken for another album's.
QByteArray headerOf(const QString &albumFolder)
{
    return QDir::cleanPath(QDir(albumFolder).absolutePath()).toUtf8();
}

QString indexFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/lumifolio/albums");
}

QString indexPathOf(const QString &albumFolder)
{
    const QByteArray key = QCryptographicHash::hash(headerOf(albumFolder), QCryptographicHash::Sha1).toHex();
    return indexFolder() + QLatin1Char('/') + QString::fromLatin1(key);
}

// Albums come and go (a test run makes hundreds): the oldest indexes beyond the number kept go.
void pruneIndexes()
{
    const QFileInfoList indexes = QDir(indexFolder()).entryInfoList(QDir::Files, QDir::Time);
    for (qsizetype i = IndexesKept; i < indexes.size(); ++i)
        QFile::remove(indexes.at(i).filePath());
}

void writeEntry(QDataStream &out, const QString &name, const IndexedPage &page)
{
    const FileState &s = page.state;
    out << name.toUtf8() << s.device << s.inode << s.size << s.modifiedNs << s.changedNs << page.hash << page.facts;
}

void readEntry(QDataStream &in, PageIndex &pages)
{
    QByteArray name;
    IndexedPage page;
    FileState &s = page.state;
    in >> name >> s.device >> s.inode >> s.size >> s.modifiedNs >> s.changedNs >> page.hash >> page.facts;
    if (in.status() == QDataStream::Ok)
        pages.insert(QString::fromUtf8(name), page);
}

void writePhoto(QDataStream &out, const QString &path, const IndexedPhoto &photo)
{
    const FileState &s = photo.state;
    out << path.toUtf8() << s.device << s.inode << s.size << s.modifiedNs << s.changedNs << photo.shown;
}

void readPhoto(QDataStream &in, PhotoIndex &photos)
{
    QByteArray path;
    IndexedPhoto photo;
    FileState &s = photo.state;
    in >> path >> s.device >> s.inode >> s.size >> s.modifiedNs >> s.changedNs >> photo.shown;
    if (in.status() == QDataStream::Ok)
        photos.insert(QString::fromUtf8(path), photo);
}

// FAT keeps a file's time to 2 s; the systems Linux albums are built on otherwise keep it to
// a clock tick at most.
qint64 settleNsFor(const QString &albumFolder)
{
    constexpr long FatMagic = 0x4d44, ExFatMagic = 0x2011bab0;
    struct statfs info {};
    const bool fat = ::statfs(QFile::encodeName(albumFolder).constData(), &info) == 0
        && (info.f_type == FatMagic || info.f_type == ExFatMagic);
    return qint64(fat ? 2100 : IndexSettleMilliseconds) * 1'000'000;
}

qint64 nowNs()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

// The index ends with a hash of all it holds before: a damaged index, read as if whole, could
// hand a page another caption.
quint64 checkOf(const QByteArray &content)
{
    return XXH3_64bits(content.constData(), size_t(content.size()));
}

PageIndex loadAlbumIndex(const QString &albumFolder, PhotoIndex *photos)
{
    QFile file(indexPathOf(albumFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray content = file.readAll();
    quint64 check = 0;
    if (content.size() < qsizetype(sizeof check))
        return {};
    std::memcpy(&check, content.constData() + content.size() - sizeof check, sizeof check);
    content.chop(sizeof check);
    if (check != checkOf(content))
        return {};
    QDataStream in(content);
    quint32 magic = 0, version = 0, count = 0;
    QByteArray header;
    in >> magic >> version >> header >> count;
    if (in.status() != QDataStream::Ok || magic != Magic || version != Version || header != headerOf(albumFolder))
        return {};
    PageIndex pages;
    pages.reserve(qsizetype(std::min(count, MostReserved))); // a damaged count must not ask for gigabytes
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i)
        readEntry(in, pages);
    PhotoIndex photosRead;
    in >> count;
    photosRead.reserve(qsizetype(std::min(count, MostReserved)));
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i)
        readPhoto(in, photosRead);
    if (in.status() != QDataStream::Ok)
        return {};
    if (photos)
        *photos = std::move(photosRead);
    return pages;
}

void saveAlbumIndex(const QString &albumFolder, const PageIndex &pages, const PhotoIndex &photos)
{
    const qint64 now = nowNs();
    const auto settledBefore = [](const FileState &state, qint64 time) {
        return state.modifiedNs < time && state.changedNs < time;
    };
    const qint64 pagesBefore = now - settleNsFor(albumFolder),
                 photosBefore = now - qint64(PhotoSettleMilliseconds) * 1'000'000;
    const auto settled = [&](const IndexedPage &page) {
        return page.confirmed && settledBefore(page.state, pagesBefore);
    };
    const auto photoSettled = [&](const IndexedPhoto &photo) {
        return photo.confirmed && settledBefore(photo.state, photosBefore);
    };
    // Written whole under another name and renamed over the old index, so that a reader finds
    // the old one or the new one; not flushed to disk first, as a save of the user's must be:
    // an index lost in a crash costs the next build some reading, a flush every build its time.
    const QString path = indexPathOf(albumFolder);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return;
    QByteArray content;
    QDataStream out(&content, QIODevice::WriteOnly);
    out << Magic << Version << headerOf(albumFolder) << quint32(std::count_if(pages.begin(), pages.end(), settled));
    for (auto page = pages.constBegin(); page != pages.constEnd(); ++page) {
        if (settled(*page))
            writeEntry(out, page.key(), *page);
    }
    out << quint32(std::count_if(photos.begin(), photos.end(), photoSettled));
    for (auto photo = photos.constBegin(); photo != photos.constEnd(); ++photo) {
        if (photoSettled(*photo))
            writePhoto(out, photo.key(), *photo);
    }
    const quint64 check = checkOf(content);
    content.append(reinterpret_cast<const char *>(&check), sizeof check);
    QFile file(path + QStringLiteral(".new"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const bool written = out.status() == QDataStream::Ok && file.write(content) == content.size() && file.flush();
    file.close();
    // rename(2) rather than QFile::rename, which will not replace a file
    if (!written || file.error() != QFileDevice::NoError
        || std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        file.remove();
    pruneIndexes();
}

} // namespace lumifolio
