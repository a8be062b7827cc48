#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumifolio {

// An EXIF date and time, "YYYY:MM:DD HH:MM:SS", as seconds of a clock without a zone; nothing for
// the zeros or blanks of a camera whose clock was never set, or for what is no date.
std::optional<qint64> exifClockSeconds(const QString &text);

// When photos were taken, for ordering a section by it: a photo's EXIF DateTimeOriginal, else
// its file's modification time, both as the clock where it was taken read (EXIF holds no zone;
// a file time is taken in local time), to the second.
class PhotoDates {
public:
    // A folder's photos (names, in name order) ordered by date taken, those of one date in the
    // order given. A photo's date is read the first time it is asked for and kept for the
    // build: the scan and any later look order a folder alike, though a file time may change, and
    // no photo's metadata is read twice.
    QStringList inDateOrder(const QString &folder, const QStringList &photos);

private:
    QHash<QString, QHash<QString, qint64>> dates_; // by folder, then photo name
};

} // namespace lumifolio
