#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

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

// Create or replace the file with the text; throws BuildFailure naming the file and reason.
void WriteNewFile(const QString &path, const PageText &page);
// Append the text to an existing file; throws BuildFailure likewise.
void AppendToFile(const QString &path, const PageText &page);

// Appends to many files, one small piece at a time, without opening a file for every piece:
// the pieces wait in memory, each file's in order, and go to disk in one write per file
// when enough has gathered and at flush().
class AppendBuffer {
public:
    void append(const QString &path, const PageText &piece);
    void flush();

private:
    QStringList order_;            // files in the order first met since the last flush
    QHash<QString, QString> text_; // what waits for each of them
    qsizetype size_ = 0;
};
