#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace lumifolio {

// What was read of a file that someone may have replaced by something else: an ordinary open
// of a FIFO waits for a writer, and a device may never end.
struct RegularFileRead {
    QByteArray bytes;
    int error = 0;       // the system's errno when the file could not be opened or read
    bool regular = true; // false for a folder, FIFO, device or socket, which is not read

    bool read() const { return error == 0 && regular; }
    bool missing() const;
    // Why it was not read, for the user's messages.
    QString reason() const;
};

// The first maxBytes of the file at path (all of it when maxBytes is negative). The file is
// opened without blocking and read only when the opened file is a regular one.
RegularFileRead readRegularFile(const QString &path, qint64 maxBytes = -1);

// Opens the file for reading, alike, for those that read it in pieces; false when it is not a
// regular file or cannot be opened.
bool openRegularFile(QFile &file);

} // namespace lumifolio
