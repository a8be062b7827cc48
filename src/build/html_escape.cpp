/*
 * Replaces single characters by table, for page text and for URLs; a link goes through both tables
 * in turn.
 */
#include "build/html_escape.h"

#include <algorithm>
#include <iterator>

namespace {

struct Replacement {
    char16_t character;
    const char *replacement;
};

template <size_t N>
QString replaceEach(const QString &text, const Replacement (&table)[N])
{
    // Stays null until the first hit; appending the replacement ends that even when the hit is at
    // 0.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const Replacement *hit = std::find_if(std::begin(table), std::end(table),
                                              [c](const Replacement &r) { return r.character == c; });
        if (hit == std::end(table)) {
            if (!out.isNull())
                out += QChar(c);
            continue;
        }
        if (out.isNull())
            out = text.left(i); // most names need nothing: copy only once something changes
        out += QLatin1String(hit->replacement);
    }
    return out.isNull() ? text : out;
}

// Inserted text is not scanned again, so "<" gives "&lt;" and not "&amp;lt;".
const Replacement HtmlEntities[] = {{u'&', "&amp;"}, {u'<', "&lt;"}, {u'>', "&gt;"}, {u'"', "&quot;"}};
const Replacement UrlEscapes[] = {{u'%', "%25"}, {u'#', "%23"}, {u'?', "%3F"}, {u'"', "%22"}};

} // namespace

QString EscapeHtml(const QString &text)
{
    return replaceEach(text, HtmlEntities);
}

QString EscapeUrl(const QString &name)
{
    return replaceEach(name, UrlEscapes);
}

QString EscapeLink(const QString &name)
{
    // The URL step comes first: the other way round, a quote would already be &quot; and miss its
    // %22.
    return EscapeHtml(EscapeUrl(name));
}
