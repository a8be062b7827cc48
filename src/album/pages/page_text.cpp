#include "album/pages/page_text.h"

#include "album/files/write_mode.h"
#include "album/rebuild/known_contents.h"

#include <utility>

namespace lumifolio {

namespace {

constexpr qsizetype FlushThreshold = 256 * 1024; // characters held before they go to disk

bool writesEverything()
{
    return currentWriteMode() == WriteMode::Everything;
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
        const std::optional<bool> known = knownToHold(path, bytes);
        if (known ? *known : fileHolds(path, bytes))
            return;
    }
    const FileState state = replaceFile(path, bytes);
    if (facts)
        rememberPage(path, state, bytes, *facts);
}

} // namespace

void writeNewFile(const QString &path, const PageText &page)
{
    writeWhole(path, page.text().toUtf8(), nullptr);
}

void writePhotoPageFile(const QString &path, const PageText &page, const PageFacts &facts)
{
    writeWhole(path, page.text().toUtf8(), &facts);
}

void AppendBuffer::start(const QString &path, const PageText &piece)
{
    started_.append(path);
    files_.erase(path);
    files_.emplace(path, RewrittenFile(path, !writesEverything()));
    append(path, piece);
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
        fileAt(path).append(text.value(path).toUtf8());
}

RewrittenFile &AppendBuffer::fileAt(const QString &path)
{
    const auto found = files_.find(path);
    if (found != files_.end())
        return found->second;
    started_.append(path); // appended to without a start: written whole
    return files_.emplace(path, RewrittenFile(path, false)).first->second;
}

void AppendBuffer::finish()
{
    flush();
    for (const QString &path : std::exchange(started_, {}))
        fileAt(path).commit();
    files_.clear();
}

} // namespace lumifolio
