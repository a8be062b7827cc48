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
    const QString pageName = walk.SectionPageName(slot);
    const QString title = EscapeHtml(ShownTitleOf(walk.PhotoTitle));
    const QString pageLink = QStringLiteral(R"(..\Pages\)") + EscapeLink(PageNameOf(photoFile));

    PageText entry;
    entry.line(QStringLiteral(R"(<p class="content"><a href=")") + pageLink + QStringLiteral(R"(">)") + title
               + QStringLiteral("</a></p>"));
    walk.SectionAppends.append(SectionListPagePath(settings, pageName), entry);

    PageText cell;
    if (position % 5 == 1)
        cell.line(QStringLiteral("  <tr>"));
    cell.line(QStringLiteral(R"(    <td width="20%">)"));
    cell.line(QStringLiteral(R"(      <a href=")") + pageLink + QStringLiteral(R"(">)"));
    cell.line(QStringLiteral(R"(      <div align="center"><img src="..\Photos\)") + EscapeLink(photoFile)
              + QStringLiteral(R"(" border ="0" height="70" title=")") + title + QStringLiteral(R"("><br>)"));
    cell.line(QStringLiteral(R"(      <div class="content">)") + title + QStringLiteral("</div></div>"));
    cell.line(QStringLiteral("      </a>"));
    cell.line(QStringLiteral("    </td>"));
    if (position % 5 == 0)
        cell.line(QStringLiteral("  </tr>"));
    walk.SectionAppends.append(SectionThumbnailPagePath(settings, pageName), cell);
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
