#pragma once

#include <QString>

// Names from the file system go into pages through these, so that a name holding markup or
// URL characters cannot break a page. The album title is written as typed, on purpose.

// Page text and attribute values: & < > and the double quote as entities.
QString EscapeHtml(const QString &text);

// A name inside a URL: % # ? and the double quote percent-encoded. Blanks and other
// characters stay as they are.
QString EscapeUrl(const QString &name);

// A name inside a link target of a page: as a URL, then as an attribute value.
QString EscapeLink(const QString &name);
