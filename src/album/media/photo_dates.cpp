#include "album/media/photo_dates.h"

#include "album/media/exiv2_setup.h"
#include "album/media/jpeg_head.h"
#include "album/media/photo_metadata.h"
#include "album/media/picture_format.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace lumifolio {

namespace {

// A photo that cannot be read comes last; the build stops at it anyway.
constexpr qint64 Unreadable = std::numeric_limits<qint64>::max();

std::optional<qint64> dateIn(const Exiv2::ExifData &exif)
{
    const auto taken = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
    return taken == exif.end() ? std::nullopt : exifClockSeconds(QString::fromLatin1(taken->toString().c_str()));
}

// DateTimeOriginal of a JPEG's EXIF segment alone: neither the photo's other metadata nor its
// image data is read.
std::optional<qint64> jpegDateTaken(int fd)
{
    const QByteArray exif = jpegExif(fd);
    if (exif.isEmpty())
        return std::nullopt;
    Exiv2::ExifData data;
    Exiv2::ExifParser::decode(data, reinterpret_cast<const Exiv2::byte *>(exif.constData()), uint32_t(exif.size()));
    return dateIn(data);
}

// Other pictures (HEIC, PNG, WebP) keep their EXIF in boxes and chunks of their own.
std::optional<qint64> pictureDateTaken(const QString &path)
{
    return dateIn(readPhotoMetadata(path).exif);
}

std::optional<qint64> exifDateTaken(int fd, const QString &path)
{
    prepareExiv2();
    char head[PictureFormatHeadBytes];
    const ssize_t headSize = ::pread(fd, head, sizeof head, 0);
    const bool isJpeg = pictureFormatOf(QByteArray(head, int(std::max<ssize_t>(headSize, 0)))) == PictureFormat::Jpeg;
    // exiv2 throws at whatever it cannot read: such a photo has no date of its own.
    try {
        return isJpeg ? jpegDateTaken(fd) : pictureDateTaken(path);
    } catch (...) {
        return std::nullopt;
    }
}

// localtime_r, not QDateTime: Qt has the system look at the zone file again for every time.
qint64 localClockSeconds(time_t fileTime)
{
    struct tm local {};
    return localtime_r(&fileTime, &local) ? fileTime + local.tm_gmtoff : fileTime;
}

// The photo by its name within the open folder: tens of thousands of photos would each cost a
// look-up of the whole path. Only a photo that is no JPEG is opened again by its path.
qint64 dateTaken(int folderFd, const QString &folder, const QString &name)
{
    const int fd = ::openat(folderFd, QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Unreadable;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    if (const std::optional<qint64> taken = exifDateTaken(fd, folder + QLatin1Char('/') + name))
        return *taken;
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? localClockSeconds(info.st_mtime) : Unreadable;
}

} // namespace

std::optional<qint64> exifClockSeconds(const QString &text)
{
    QString stamp = text.left(19);
    if (stamp.size() < 19)
        return std::nullopt;
    // Any separator is taken: some software writes "-".
    for (const int at : {4, 7, 13, 16})
        stamp[at] = QLatin1Char(':');
    stamp[10] = QLatin1Char(' ');
    // Read as UTC: read as local time, the hour skipped when clocks go forward would be no time
    // at all.
    const QDateTime taken = QDateTime::fromString(stamp + QLatin1Char('Z'), QStringLiteral("yyyy:MM:dd HH:mm:sst"));
    if (!taken.isValid())
        return std::nullopt;
    return taken.toSecsSinceEpoch();
}

QStringList PhotoDates::inDateOrder(const QString &folder, const QStringList &photos)
{
    QHash<QString, qint64> &dates = dates_[folder];
    int folderFd = -1;
    const auto closeFolder = qScopeGuard([&folderFd] {
        if (folderFd >= 0)
            ::close(folderFd);
    });
    struct Dated {
        qint64 date;
        qsizetype index;
        bool operator<(const Dated &other) const
        {
            return date != other.date ? date < other.date : index < other.index;
        }
    };
    QVector<Dated> order;
    order.reserve(photos.size());
    for (qsizetype i = 0; i < photos.size(); ++i) {
        auto known = dates.constFind(photos.at(i));
        if (known == dates.constEnd()) {
            if (folderFd < 0)
                folderFd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            known = dates.insert(photos.at(i), folderFd >= 0 ? dateTaken(folderFd, folder, photos.at(i)) : Unreadable);
        }
        order.append({*known, i});
    }
    std::sort(order.begin(), order.end());
    QStringList ordered;
    ordered.reserve(photos.size());
    for (const Dated &photo : order)
        ordered << photos.at(photo.index);
    return ordered;
}

} // namespace lumifolio
