#include "build/html_escape.h"

#include <cstring>

namespace {

bool needsNoEscape(const QString &text, const char *special)
{
    for (const QChar c : text)
        if (c.unicode() < 128 && std::strchr(special, char(c.unicode())))
            return false;
    return true;
}

} // namespace

QString EscapeHtml(const QString &text)
{
    if (needsNoEscape(text, "&<>\""))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString EscapeUrl(const QString &name)
{
    if (needsNoEscape(name, "%#?\""))
        return name;
    QString out;
    out.reserve(name.size() + 16);
    for (const QChar c : name) {
        switch (c.unicode()) {
        case '%': out += QLatin1String("%25"); break;
        case '#': out += QLatin1String("%23"); break;
        case '?': out += QLatin1String("%3F"); break;
        case '"': out += QLatin1String("%22"); break;
        default: out += c;
        }
    }
    return out;
}

QString EscapeLink(const QString &name)
{
    return EscapeHtml(EscapeUrl(name));
}
