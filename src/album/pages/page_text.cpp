/*
 * Gathers page text as UTF-8 bytes and brings it to disk by two routes. A whole page is compared
 * with what is current at its path and replaced only when it differs; a composed page brings its
 * own hash. Files that grow wait piece by piece in a buffer, which flush() empties into one
 * RewrittenFile per path and finish() commits.
 */
#include "album/pages/page_text.h"

#include "album/rebuild/build_context.h"
#include "album/rebuild/current_outputs.h"

#include <utility>

namespace lumifolio {

namespace {

constexpr qsizetype FlushThreshold = 256 * 1024; // bytes held before they go to disk

} // namespace

PageText &PageText::addBytes(const char *utf8, qsizetype size)
{
    bytes_.append(utf8, size);
    return *this;
}

PageText &PageText::add(QLatin1String ascii)
{
    // One byte from 0x80 up sends the whole text through QString, since é is the single byte E9 in
    // Latin-1 but C3 A9 in UTF-8.
    for (const char c : ascii) {
        if (uchar(c) >= 0x80)
            return add(QString(ascii));
    }
    return addBytes(ascii.data(), ascii.size());
}

PageText &PageText::add(const QString &text)
{
    return add(text.toUtf8());
}

QString crLfTextOf(const char *rawText)
{
    PageText text;
    const QStringList lines = QString::fromUtf8(rawText).split(QLatin1Char('\n'));
    // The first and last parts of the split lie outside the literal's line ends and are dropped: a
    // literal of two lines splits into four parts, and parts 1 and 2 are kept.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        text.line(lines.at(i));
    return QString::fromUtf8(text.bytes());
}

void writeNewFile(BuildContext &build, const QString &path, const PageText &page)
{
    if (!pageIsCurrent(build, path, page.bytes(), contentHashOf(page.bytes())))
        replaceFile(build.handles, path, page.bytes());
}

void writeComposedPage(BuildContext &build, const ComposedPage &page)
{
    if (pageIsCurrent(build, page.path, page.bytes, page.hash))
        return;
    const FileState state = replaceFile(build.handles, page.path, page.bytes);
    // Reached only when the write succeeded, as replaceFile throws otherwise; facts are thus not
    // remembered for a page that was not written.
    build.known.rememberPage(page.path, state, page.hash, page.packedFacts);
}

void AppendBuffer::start(const QString &path, const PageText &piece)
{
    started_.append(path);
    // emplace leaves an existing entry alone, so an earlier one for the path has to go first.
    files_.erase(path);
    files_.emplace(path, RewrittenFile(build_.handles, path, !build_.writesEverything()));
    append(path, piece);
}

void AppendBuffer::append(const QString &path, const PageText &piece)
{
    QByteArray &pending = bytes_[path];
    if (pending.isEmpty())
        order_.append(path);
    pending += piece.bytes();
    size_ += piece.bytes().size();
    if (size_ >= FlushThreshold)
        flush();
}

void AppendBuffer::flush()
{
    // Emptied first, so that a failed write is not tried again by a later flush.
    const QStringList order = std::exchange(order_, {});
    const QHash<QString, QByteArray> bytes = std::exchange(bytes_, {});
    size_ = 0;
    for (const QString &path : order)
        fileAt(path).append(bytes.value(path));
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
    // The list is taken after flush(), which may still add paths to it through fileAt().
    for (const QString &path : std::exchange(started_, {}))
        fileAt(path).commit();
    files_.clear();
}

} // namespace lumifolio
