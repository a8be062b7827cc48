#pragma once

#include <QByteArray>
#include <QString>

namespace lumifolio {

// Names from the file system go into pages through these, so that a name holding markup or
// URL characters cannot break a page. The album title is written as typed, on purpose.
//
// The escapes work on the name's UTF-8 bytes, as the page holds them: every character they
// replace is ASCII, and no byte of a longer character is. The QString forms give the same text.

// Page text and attribute values: & < > and the double quote as entities.
QByteArray escapeHtml(const QByteArray &utf8);
QString escapeHtml(const QString &text);

// A name inside a URL, percent-encoded where a browser would read it otherwise: % # ? and the
// double quote; ":" so that no bare name reads as a scheme ("javascript:..."); "'" which a
// refresh drops after "URL="; "\" which browsers take for "/"; and control characters such as
// tabs and line breaks, which browsers strip from addresses, as they do blanks at the start.
// Other blanks and letters stay.
QByteArray escapeUrl(const QByteArray &utf8);
QString escapeUrl(const QString &name);

// The same, with every character beyond ASCII percent-encoded as UTF-8 too: for text that
// must stay ASCII, such as the stylesheet.
QByteArray escapeUrlAscii(const QByteArray &utf8);
QString escapeUrlAscii(const QString &name);

// A name inside a link target of a page: as a URL, then as an attribute value.
QByteArray escapeLink(const QByteArray &utf8);
QString escapeLink(const QString &name);

} // namespace lumifolio
