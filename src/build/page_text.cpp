#include "build/page_text.h"

#include "build/build_failure.h"
#include "build/write_target.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace {

// Plain system calls: a build writes tens of thousands of pages, and each QFile open costs
// an extra look-up of the path.
void writeFile(const QString &path, const QString &text, int flags)
{
    const QByteArray bytes = text.toUtf8();
    const int fd = OpenForWriting(path, flags);
    bool written = fd >= 0;
    for (qsizetype done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += written ? n : 0;
    }
    int error = written ? 0 : errno;
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
        error = errno; // a full disk can show only now
    }
    if (!written)
        throw BuildFailure{QStringLiteral("Could not write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)))};
}

constexpr qsizetype FlushThreshold = 256 * 1024; // characters held before they go to disk

} // namespace

PageText &PageText::add(const QString &piece)
{
    text_ += piece;
    return *this;
}

PageText &PageText::line(const QString &piece)
{
    text_ += piece;
    text_ += QLatin1String("\r\n");
    return *this;
}

void WriteNewFile(const QString &path, const PageText &page)
{
    writeFile(path, page.text(), O_TRUNC);
}

void AppendToFile(const QString &path, const PageText &page)
{
    writeFile(path, page.text(), O_APPEND);
}

void AppendBuffer::append(const QString &path, const PageText &piece)
{
    QString &pending = text_[path];
    if (pending.isEmpty())
        order_.append(path);
    pending += piece.text();
    size_ += piece.text().size();
    if (size_ >= FlushThreshold)
        flush();
}

void AppendBuffer::flush()
{
    // Emptied first, so that a failed write is not tried again by a later flush.
    const QStringList order = std::exchange(order_, {});
    const QHash<QString, QString> text = std::exchange(text_, {});
    size_ = 0;
    for (const QString &path : order)
        writeFile(path, text.value(path), O_APPEND);
}
