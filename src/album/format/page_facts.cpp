#include "album/format/page_facts.h"

#include "album/format/packed_text.h"

#include <QUrl>

#include <algorithm>
#include <iterator>

namespace lumifolio {

namespace {

// A photo page links its photo with "\\", a video's page its poster with "/".
const QString PhotosLinks[] = {QStringLiteral(R"(..\Photos\)"), QStringLiteral("../Photos/")};

// The text between the first start marker and the end marker after it; null when absent.
QString between(const QString &text, const QString &start, QLatin1String end)
{
    const qsizetype from = text.indexOf(start);
    if (from < 0)
        return QString();
    const qsizetype begin = from + start.size();
    const qsizetype to = text.indexOf(end, begin);
    return to < 0 ? QString() : text.mid(begin, to - begin);
}

// <meta name="NAME" content=", up to the content.
QString metaOpening(QLatin1String name)
{
    return QLatin1String(R"(<meta name=")") + name + QLatin1String(R"(" content=")");
}

// The link to the photo copy a page shows: the photo's, else the poster of the video shown in
// its place.
QString photoLinkOf(const QString &page)
{
    static const QString Photo = QLatin1String(R"(<img id=")") + PhotoImageId + QLatin1String(R"(" src=")");
    static const QString Poster = QLatin1String(R"(<video id=")") + VideoId + QLatin1String(R"(" poster=")");
    const QLatin1String quote("\"");
    const QString link = between(page, Photo, quote);
    return textOfMarkup(link.isNull() ? between(page, Poster, quote) : link);
}

// The photo copy a page shows, from its link: "..\Photos\NAME" with NAME escaped.
QString photoCopyOf(const QString &page)
{
    const QString link = photoLinkOf(page);
    const auto folder = std::find_if(std::begin(PhotosLinks), std::end(PhotosLinks),
                                     [&link](const QString &photos) { return link.startsWith(photos); });
    if (folder == std::end(PhotosLinks))
        return QString();
    QString name = QUrl::fromPercentEncoding(link.mid(folder->size()).toUtf8());
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
        return QString();
    return name;
}

// The kinds of page are few: one shared string each rather than one per page.
QString sharedType(const QString &type)
{
    static const QString Known[] = {PhotoPageType, SlideShowPageType, SectionListPageType, ThumbnailPageType};
    for (const QString &name : Known) {
        if (type == name)
            return name;
    }
    return type;
}

// The caption typed into a page: what its caption span holds, unless that is still the photo's
// own description the build wrote there.
QString typedCaptionOf(const QString &page)
{
    static const QString Opening = QLatin1String(R"(<span id=")") + CaptionId + QLatin1Char('"');
    static const QString Marker = QLatin1Char(' ') + QLatin1String(PhotoCaptionAttribute) + QLatin1String("=\"");
    const qsizetype from = page.indexOf(Opening);
    if (from < 0)
        return QString();
    qsizetype at = from + Opening.size();
    QString photoCaption;
    if (QStringView(page).mid(at).startsWith(Marker)) {
        const qsizetype end = page.indexOf(QLatin1Char('"'), at + Marker.size());
        if (end < 0)
            return QString();
        photoCaption = page.mid(at + Marker.size(), end - at - Marker.size());
        at = end + 1;
    }
    if (at >= page.size() || page.at(at) != QLatin1Char('>'))
        return QString();
    const qsizetype to = page.indexOf(QLatin1String("</span>"), at + 1);
    if (to < 0)
        return QString();
    const QString caption = page.mid(at + 1, to - at - 1);
    // Compared as text: a browser writes the attribute and the content with different escapes.
    if (!photoCaption.isEmpty() && textOfMarkup(caption) == textOfMarkup(photoCaption))
        return QString();
    return caption;
}

// <br>, <br/> or <BR class="x">
bool isLineBreak(QStringView tag)
{
    return tag.size() >= 4 && tag.mid(1, 2).compare(QLatin1String("br"), Qt::CaseInsensitive) == 0
        && !tag.at(3).isLetterOrNumber();
}

} // namespace

QString photoCaptionSpan(const QString &escapedText)
{
    return QLatin1String(R"(<span id=")") + CaptionId + QLatin1String(R"(" )") + QLatin1String(PhotoCaptionAttribute)
        + QLatin1String("=\"") + escapedText + QLatin1String("\">") + escapedText + QLatin1String("</span>");
}

QByteArray packFacts(const PageFacts &facts)
{
    QByteArray packed;
    packText(packed, facts.pageType);
    if (facts.source.isEmpty() && facts.photoCopy.isEmpty() && facts.text.caption.isEmpty()
        && facts.text.title.isEmpty())
        return packed; // a slide-show page: its kind alone
    packText(packed, facts.source);
    packText(packed, facts.photoCopy);
    packText(packed, facts.text.caption);
    packText(packed, facts.text.title);
    return packed;
}

PageFacts unpackFacts(const QByteArray &packed)
{
    qsizetype position = 0;
    PageFacts facts;
    facts.pageType = sharedType(unpackText(packed, position));
    facts.source = unpackText(packed, position);
    facts.photoCopy = unpackText(packed, position);
    facts.text.caption = unpackText(packed, position);
    facts.text.title = unpackText(packed, position);
    return facts;
}

PageFacts factsOfPage(const QString &page)
{
    PageFacts facts;
    static const QString TypeOpening = metaOpening(PageTypeMeta), SourceOpening = metaOpening(SourceMeta);
    static const QString TitleOpening = QLatin1String(R"(id=")") + PhotoTitleId + QLatin1String(R"(">)");
    const QLatin1String quote("\"");
    facts.pageType = between(page, TypeOpening, quote);
    if (facts.pageType != PhotoPageType)
        return facts;
    facts.source = textOfMarkup(between(page, SourceOpening, quote));
    facts.photoCopy = photoCopyOf(page);
    facts.text = {typedCaptionOf(page), between(page, TitleOpening, QLatin1String("</p>"))};
    return facts;
}

QString textOfMarkup(const QString &markup)
{
    if (!markup.contains(QLatin1Char('&')))
        return markup;
    QString text = markup;
    text.replace(QLatin1String("&nbsp;"), QString(QChar(0xA0)));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

QString plainTextOfMarkup(const QString &markup)
{
    QString text;
    text.reserve(markup.size());
    for (qsizetype at = 0; at < markup.size();) {
        const qsizetype tag = markup.indexOf(QLatin1Char('<'), at);
        const qsizetype tagEnd = tag < 0 ? -1 : markup.indexOf(QLatin1Char('>'), tag);
        if (tagEnd < 0) {
            text += QStringView(markup).mid(at);
            break;
        }
        text += QStringView(markup).mid(at, tag - at);
        if (isLineBreak(QStringView(markup).mid(tag, tagEnd + 1 - tag)))
            text += QLatin1Char(' ');
        at = tagEnd + 1;
    }
    return textOfMarkup(text).simplified();
}

} // namespace lumifolio
