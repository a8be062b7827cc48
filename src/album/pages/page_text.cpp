#include "album/pages/page_text.h"

#include "album/rebuild/build_context.h"

#include <utility>

namespace lumifolio {

namespace {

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

namespace {

// Whether the file was written; facts, when given, are remembered with what it holds.
void writeWhole(BuildContext &build, const QString &path, const QByteArray &bytes, const PageFacts *facts)
{
    if (!build.writesEverything()) {
        const std::optional<bool> known = build.known.knownToHold(path, bytes);
        if (known ? *known : fileHolds(build.handles, path, bytes))
            return;
    }
    const FileState state = replaceFile(build.handles, path, bytes);
    if (facts)
        build.known.rememberPage(path, state, bytes, *facts);
}

} // namespace

void writeNewFile(BuildContext &build, const QString &path, const PageText &page)
{
    writeWhole(build, path, page.text().toUtf8(), nullptr);
}

void writePhotoPageFile(BuildContext &build, const QString &path, const PageText &page, const PageFacts &facts)
{
    writeWhole(build, path, page.text().toUtf8(), &facts);
}

void AppendBuffer::start(const QString &path, const PageText &piece)
{
    started_.append(path);
    files_.erase(path);
    files_.emplace(path, RewrittenFile(build_.handles, path, !build_.writesEverything()));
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
    return files_.emplace(path, RewrittenFile(build_.handles, path, false)).first->second;
}

void AppendBuffer::finish()
{
    flush();
    for (const QString &path : std::exchange(started_, {}))
        fileAt(path).commit();
    files_.clear();
}

} // namespace lumifolio
