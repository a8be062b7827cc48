/*
 * Puts page text on disk, whole or in pieces, and outside the Everything mode leaves content that
 * already matches unwritten. AppendBuffer collects pieces for several files in memory, and each
 * flush places them at the offset reached in their file. A path goes through start first, and
 * finish comes last, cutting the started files to their new length.
 */
#include "album/page_text.h"

#include "album/known_contents.h"
#include "album/write_mode.h"
#include "album/write_target.h"

#include <utility>

namespace lumifolio {

namespace {

constexpr qsizetype FlushThreshold = 256 * 1024; // characters held before they go to disk

bool writesEverything()
{
    return CurrentWriteMode() == WriteMode::Everything;
}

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

namespace {

// Whether the file was written; facts, when given, are remembered with what it holds.
void writeWhole(const QString &path, const QByteArray &bytes, const PageFacts *facts)
{
    if (!writesEverything()) {
        const std::optional<bool> known = KnownToHold(path, bytes);
        // A known answer settles it either way; FileHolds is asked only when there is none.
        if (known ? *known : FileHolds(path, bytes))
            return;
    }
    TargetFile file(path);
    file.write(0, bytes);
    // Writing 4200 bytes over a page of 5000 would otherwise leave the last 800 of the old one.
    file.cutAt(bytes.size());
    if (facts)
        RememberPage(path, file.state(), bytes, *facts);
    file.close();
}

} // namespace

void WriteNewFile(const QString &path, const PageText &page)
{
    writeWhole(path, page.text().toUtf8(), nullptr);
}

void WritePhotoPageFile(const QString &path, const PageText &page, const PageFacts &facts)
{
    writeWhole(path, page.text().toUtf8(), &facts);
}

void AppendBuffer::start(const QString &path, const PageText &piece)
{
    started_.append(path);
    progress_.insert(path, Progress{0, !writesEverything()});
    append(path, piece);
}

void AppendBuffer::append(const QString &path, const PageText &piece)
{
    QString &pending = text_[path];
    if (pending.isEmpty())
        order_.append(path);
    pending += piece.text();
    size_ += piece.text().size();
    // The sum over all paths, so many small pieces reach the threshold together.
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
        place(path, text.value(path));
}

void AppendBuffer::finish()
{
    flush();
    const QStringList started = std::exchange(started_, {});
    const QHash<QString, Progress> progress = std::exchange(progress_, {});
    for (const QString &path : started) {
        TargetFile file(path);
        // The offset is now the length of all text placed; what lies beyond it is left from an
        // earlier, longer file.
        file.cutAt(progress.value(path).offset);
        file.close();
    }
}

void AppendBuffer::place(const QString &path, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    Progress &progress = progress_[path];
    TargetFile file(path);
    // After the first difference same stays false, and later pieces of this file are written
    // without comparing.
    if (!progress.same || !file.holds(progress.offset, bytes)) {
        progress.same = false;
        file.write(progress.offset, bytes);
    }
    // Counted in UTF-8 bytes, not characters: an "é" moves the offset by 2.
    progress.offset += bytes.size();
    file.close();
}

} // namespace lumifolio
