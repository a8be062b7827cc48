#pragma once

#include "album/files/write_target.h"
#include "album/format/page_facts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>

namespace lumifolio {

struct BuildContext;

// A page or file being composed, in the UTF-8 it is written in: pieces continue the current
// line, line() ends it with CR LF. The program's own text goes in as it stands in the source
// (UTF-8 literals and markers); only names and typed text are encoded on the way in.
class PageText {
public:
    // Room for most pages, so that they need not grow on the way; a piece of a page takes less.
    explicit PageText(qsizetype room = 4096) { bytes_.reserve(room); }
    template <qsizetype N> PageText &add(const char (&utf8)[N]) { return addBytes(utf8, N - 1); }
    PageText &add(QByteArrayView utf8) { return addBytes(utf8.data(), utf8.size()); }
    PageText &add(const QByteArray &utf8) { return addBytes(utf8.constData(), utf8.size()); }
    PageText &add(QLatin1String ascii);
    PageText &add(const QString &text);
    template <typename Piece> PageText &line(const Piece &piece) { return add(piece).endLine(); }
    PageText &line() { return endLine(); }
    const QByteArray &bytes() const { return bytes_; }

private:
    PageText &addBytes(const char *utf8, qsizetype size);
    PageText &endLine() { return addBytes("\r\n", 2); }

    QByteArray bytes_;
};

// A script or other text kept in the source as a raw string literal that starts and ends with a
// line end: its lines, each ending in CR LF as every file of the album.
QString crLfTextOf(const char *rawText);

// Makes the file hold the text, whole or not at all (replaceFile); throws BuildFailure naming
// the file and reason. A file that holds the text already is left as it is, unless every file
// is to be written (WriteMode).
void writeNewFile(BuildContext &build, const QString &path, const PageText &page);

// A page of a photo composed and ready to be written: its bytes with their hash
// (contentHashOf), and what a later build would read back from it, packed (packFacts).
struct ComposedPage {
    QString path;
    QByteArray bytes;
    quint64 hash = 0;
    QByteArray packedFacts;
};

// Writes it as writeNewFile does, and remembers its facts (what the page's markers say) for
// the next build, so that it need not read the page back.
void writeComposedPage(BuildContext &build, const ComposedPage &page);

// Writes files that grow over a build, one small piece at a time, without opening a file for
// every piece: the pieces wait in memory, each file's in order, and go to disk in one write
// per file when enough has gathered and at flush(). Each file's pieces are compared with what
// the file holds at their place; from the first that differs the file is written anew beside
// it (RewrittenFile) and put in place at finish(), so a file whose text did not change is left
// as it is, and one that did is never half old.
class AppendBuffer {
public:
    explicit AppendBuffer(const BuildContext &build) : build_(build) {}

    // The file's first piece; what the file held before is taken over only where it differs.
    void start(const QString &path, const PageText &piece);
    void append(const QString &path, const PageText &piece);
    void flush();
    // Flushes and puts every file started in place, ending at the end of its text. Files not
    // finished are left as they were.
    void finish();

private:
    RewrittenFile &fileAt(const QString &path);

    const BuildContext &build_;

    QStringList order_;                // files in the order first met since the last flush
    QHash<QString, QByteArray> bytes_; // what waits for each of them
    qsizetype size_ = 0;
    QStringList started_;
    std::map<QString, RewrittenFile> files_;
};

} // namespace lumifolio
