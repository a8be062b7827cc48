#pragma once

#include "album/files/write_target.h"
#include "album/format/page_facts.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>

namespace lumifolio {

struct BuildContext;

// A page or file being composed: pieces continue the current line, line() ends it with CR LF.
// The whole text is written to disk in one go, in UTF-8.
class PageText {
public:
    PageText() { text_.reserve(4096); } // most pages fit: no growing on the way
    PageText &add(const QString &piece);
    PageText &line(const QString &piece = QString());
    const QString &text() const { return text_; }

private:
    QString text_;
};

// Makes the file hold the text, whole or not at all (replaceFile); throws BuildFailure naming
// the file and reason. A file that holds the text already is left as it is, unless every file
// is to be written (WriteMode).
void writeNewFile(BuildContext &build, const QString &path, const PageText &page);

// The same for a page of a photo, whose facts (what the page's markers say) are remembered
// for the next build, so that it need not read the page back.
void writePhotoPageFile(BuildContext &build, const QString &path, const PageText &page, const PageFacts &facts);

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

    QStringList order_;            // files in the order first met since the last flush
    QHash<QString, QString> text_; // what waits for each of them
    qsizetype size_ = 0;
    QStringList started_;
    std::map<QString, RewrittenFile> files_;
};

} // namespace lumifolio
