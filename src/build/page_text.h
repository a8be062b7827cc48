#pragma once

#include <QString>

// A page or file being composed: pieces continue the current line, line() ends it with CR LF.
// The whole text is written to disk in one go, in UTF-8.
class PageText {
public:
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
