#include "album/section_pages.h"

#include "album/html_escape.h"
#include "album/page_fragments.h"
#include "album/page_text.h"
#include "album/photo_names.h"
#include "album/walk_state.h"
#include "model/album_settings.h"

namespace lumifolio {

namespace {

NavLink homePageLink(const AlbumSettings &settings)
{
    return {QStringLiteral(R"(..\)") + EscapeLink(settings.HomePageName), TitleKeyPlain, QStringLiteral("Home Page"),
            QStringLiteral(R"(..\Bitmaps\home.gif)")};
}

void writeSectionPageStart(PageText &page, const AlbumSettings &settings, const QString &pageType,
                           const QString &sectionName, const NavLink &viewLink)
{
    HeadOpening(page, settings, pageType);
    StyleLink(page, QStringLiteral(R"(..\Styles\styles.css)"));
    BodyOpening(page, settings);
    BannerOpening(page, settings, QStringLiteral(R"(..\Sounds\)"), SoundOnInnerPages(settings));
    NavCell(page, {viewLink, homePageLink(settings)});
    BannerClosing(page);
    SectionHeading(page, sectionName);
}

QString pageLinkOf(const QString &photoFile)
{
    return QStringLiteral(R"(..\Pages\)") + EscapeLink(PageNameOf(photoFile));
}

// imageFolder: the link to the folder of the image shown, with its closing backslash.
void appendThumbnailCell(const AlbumSettings &settings, WalkState &walk, const WalkState::ThumbnailCell &cell,
                         const QString &imageFolder)
{
    PageText text;
    if (cell.position % 5 == 1)
        text.line(QStringLiteral("  <tr>"));
    text.line(QStringLiteral(R"(    <td width="20%">)"));
    text.line(QStringLiteral(R"(      <a href=")") + pageLinkOf(cell.photoFile) + QStringLiteral(R"(">)"));
    text.line(QStringLiteral(R"(      <div align="center"><img src=")") + imageFolder + EscapeLink(cell.photoFile)
              + QStringLiteral(R"(" border ="0" height="70" title=")") + cell.title + QStringLiteral(R"("><br>)"));
    text.line(QStringLiteral(R"(      <div class="content">)") + cell.title + QStringLiteral("</div></div>"));
    text.line(QStringLiteral("      </a>"));
    text.line(QStringLiteral("    </td>"));
    if (cell.position % 5 == 0)
        text.line(QStringLiteral("  </tr>"));
    walk.SectionAppends.append(SectionThumbnailPagePath(settings, walk.SectionPageName(cell.slot)), text);
}

} // namespace

QString SectionListPagePath(const AlbumSettings &settings, const QString &pageName)
{
    return settings.AlbumFolder + QStringLiteral("/Sections/") + pageName + QStringLiteral(".htm");
}

QString SectionThumbnailPagePath(const AlbumSettings &settings, const QString &pageName)
{
    return settings.AlbumFolder + QStringLiteral("/Sections/") + pageName + QStringLiteral("TN.htm");
}

void OpenSectionPages(const AlbumSettings &settings, WalkState &walk, const QString &sectionName,
                      const QString &pageName)
{
    const QString link = EscapeLink(pageName);
    const QString views = QStringLiteral(R"(..\Bitmaps\views.gif)");

    PageText list;
    writeSectionPageStart(list, settings, QStringLiteral("categorypage"), sectionName,
                          {QStringLiteral(R"(.\)") + link + QStringLiteral("TN.htm"), TitleKeyPlain,
                           QStringLiteral("Thumbnail View"), views});
    walk.SectionAppends.start(SectionListPagePath(settings, pageName), list);

    PageText thumbnails;
    writeSectionPageStart(
        thumbnails, settings, QStringLiteral("thumbnailpage"), sectionName,
        {QStringLiteral(R"(.\)") + link + QStringLiteral(".htm"), TitleKeyPlain, QStringLiteral("List View"), views});
    thumbnails.line(QStringLiteral(R"(<table width="100%"border="1">)"));
    walk.SectionAppends.start(SectionThumbnailPagePath(settings, pageName), thumbnails);
}

void AddSectionEntry(const AlbumSettings &settings, WalkState &walk, const QString &sectionName,
                     const QString &photoFile)
{
    const qsizetype slot = walk.RequireSection(sectionName);
    const int position = walk.NextPosition(slot);
    const QString title = EscapeHtml(ShownTitleOf(walk.PhotoTitle));

    PageText entry;
    entry.line(QStringLiteral(R"(<p class="content"><a href=")") + pageLinkOf(photoFile) + QStringLiteral(R"(">)")
               + title + QStringLiteral("</a></p>"));
    walk.SectionAppends.append(SectionListPagePath(settings, walk.SectionPageName(slot)), entry);

    if (settings.Thumbnails)
        walk.ThumbnailCells.append({slot, position, title, photoFile});
    else
        appendThumbnailCell(settings, walk, {slot, position, title, photoFile}, QStringLiteral(R"(..\Photos\)"));
}

void AddThumbnailCells(const AlbumSettings &settings, WalkState &walk, const QSet<QString> &undecodable)
{
    for (const WalkState::ThumbnailCell &cell : std::as_const(walk.ThumbnailCells)) {
        appendThumbnailCell(settings, walk, cell,
                            undecodable.contains(cell.photoFile) ? QStringLiteral(R"(..\Photos\)")
                                                                 : QStringLiteral(R"(..\Thumbnails\)"));
    }
    walk.ThumbnailCells.clear();
    walk.SectionAppends.flush();
}

void CloseSectionPages(const AlbumSettings &settings, WalkState &walk)
{
    PageText listEnd;
    PageClosing(listEnd);
    for (qsizetype slot = 1; slot < walk.SectionTable.size(); ++slot)
        walk.SectionAppends.append(SectionListPagePath(settings, walk.SectionPageName(slot)), listEnd);

    PageText thumbnailEnd;
    thumbnailEnd.line(QStringLiteral("</table>"));
    PageClosing(thumbnailEnd);
    for (qsizetype slot = 1; slot < walk.SectionTable.size(); ++slot)
        walk.SectionAppends.append(SectionThumbnailPagePath(settings, walk.SectionPageName(slot)), thumbnailEnd);
    walk.SectionAppends.finish();
}

} // namespace lumifolio
