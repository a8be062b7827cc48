#pragma once

#include "album/format/page_format.h"

#include <QByteArray>
#include <QString>

namespace lumifolio {

// What the user typed into a photo page with the editor, as markup of the page.
struct TypedText {
    QString caption; // empty when none was typed
    QString title;   // the title as the old page shows it
};

// What a build reads back from a page of its own, known by the markers it writes into
// every page: the page's kind and, on a photo page, the photo it shows and the text typed.
struct PageFacts {
    QString pageType;  // empty for a page that is none of ours
    QString source;    // the photo's path in the tree; empty on pages from before it was recorded
    QString photoCopy; // the name of the copy in Photos that the page shows
    TypedText text;
};

PageFacts factsOfPage(const QString &page);

// The caption span holding the photo's own description, as text.
QString photoCaptionSpan(const QString &escapedText);

// The facts in a compact form for keeping many of them (UTF-8, each field after its length),
// and back.
QByteArray packFacts(const PageFacts &facts);
PageFacts unpackFacts(const QByteArray &packed);

// The text of page markup: entities decoded, as a browser reads it.
QString textOfMarkup(const QString &markup);

// The same as one line of plain text, as an image's alt text takes it: tags dropped, a line
// break read as a blank, runs of blanks as one.
QString plainTextOfMarkup(const QString &markup);

} // namespace lumifolio
