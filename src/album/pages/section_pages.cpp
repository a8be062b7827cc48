#include "album/pages/section_pages.h"

#include "album/format/page_format.h"
#include "album/format/photo_names.h"
#include "album/media/shown_size.h"
#include "album/pages/html_escape.h"
#include "album/pages/page_fragments.h"
#include "album/pages/page_text.h"
#include "album/pages/walk_state.h"
#include "album/pages/walked_photo.h"
#include "album/rebuild/build_context.h"
#include "model/album_settings.h"

namespace lumifolio {

namespace {

NavLink homePageLink(const AlbumSettings &settings)
{
    return {QStringLiteral(R"(..\)") + escapeLink(settings.homePageName), TitleKeyPlain, QStringLiteral("Home Page"),
            QStringLiteral(R"(..\Bitmaps\home.gif)")};
}

void writeSectionPageStart(PageText &page, const AlbumSettings &settings, const QString &pageType,
                           const QString &sectionName, const NavLink &viewLink)
{
    headOpening(page, settings, pageType);
    styleLink(page, QStringLiteral(R"(..\Styles\styles.css)"));
    viewerScriptLink(page, QStringLiteral(R"(..\)")); // Home goes home
    bodyOpening(page, settings);
    bannerOpening(page, settings, QStringLiteral(R"(..\Sounds\)"), soundOnInnerPages(settings));
    navCell(page, {viewLink, homePageLink(settings)});
    bannerClosing(page);
    sectionHeading(page, sectionName);
}

QString pageLinkOf(const QString &photoFile)
{
    return QStringLiteral(R"(..\Pages\)") + escapeLink(pageNameOf(photoFile));
}

// What a cell's image shows: the photo itself, or its thumbnail with the one twice as sharp
// for dense screens.
enum class CellShows { Photo, Thumbnail };

// A name inside a srcset, whose candidates blanks and commas would part.
QString srcsetLinkOf(const QString &name)
{
    return escapeLink(name)
        .replace(QLatin1Char(' '), QLatin1String("%20"))
        .replace(QLatin1Char(','), QLatin1String("%2C"));
}

// The image as the page reads without the additions, then its width, a text for those who
// cannot see it, and lazy loading: a section of thousands of photos opens at once, its layout
// kept while the images arrive.
QString cellImage(const WalkState::ThumbnailCell &cell, CellShows shows)
{
    const bool thumbnail = shows == CellShows::Thumbnail;
    const QString folder = thumbnail ? QStringLiteral(R"(..\Thumbnails\)") : QStringLiteral(R"(..\Photos\)");
    QString image = QStringLiteral(R"(<img src=")") + folder + escapeLink(cell.photoFile)
        + QStringLiteral(R"(" border ="0" height="70" title=")") + cell.title + QLatin1Char('"');
    if (!cell.image.isEmpty())
        image += QStringLiteral(R"( width=")") + QString::number(cell.image.width()) + QLatin1Char('"');
    image += QStringLiteral(R"( alt=")") + cell.title + QStringLiteral(R"(" loading="lazy")");
    if (thumbnail)
        image +=
            QStringLiteral(R"( srcset="..\Thumbnails\2x\)") + srcsetLinkOf(cell.photoFile) + QStringLiteral(R"( 2x")");
    return image + QLatin1Char('>');
}

void appendThumbnailCell(const AlbumSettings &settings, WalkState &walk, const WalkState::ThumbnailCell &cell,
                         CellShows shows)
{
    PageText text;
    if (cell.position % 5 == 1)
        text.line(QStringLiteral("  <tr>"));
    text.line(QStringLiteral(R"(    <td width="20%">)"));
    text.line(QStringLiteral(R"(      <a href=")") + pageLinkOf(cell.photoFile) + QStringLiteral(R"(">)"));
    text.line(QStringLiteral(R"(      <div align="center">)") + cellImage(cell, shows) + QStringLiteral("<br>"));
    text.line(QStringLiteral(R"(      <div class="content">)") + cell.title + QStringLiteral("</div></div>"));
    text.line(QStringLiteral("      </a>"));
    text.line(QStringLiteral("    </td>"));
    if (cell.position % 5 == 0)
        text.line(QStringLiteral("  </tr>"));
    walk.sectionAppends.append(sectionThumbnailPagePath(settings, walk.sectionPageName(cell.slot)), text);
}

} // namespace

QString sectionListPagePath(const AlbumSettings &settings, const QString &pageName)
{
    return settings.albumFolder + QStringLiteral("/Sections/") + pageName + PageEnding;
}

QString sectionThumbnailPagePath(const AlbumSettings &settings, const QString &pageName)
{
    return settings.albumFolder + QStringLiteral("/Sections/") + pageName + ThumbnailPageEnding;
}

void openSectionPages(const AlbumSettings &settings, WalkState &walk, const QString &sectionName,
                      const QString &pageName)
{
    const QString link = escapeLink(pageName);
    const QString views = QStringLiteral(R"(..\Bitmaps\views.gif)");

    PageText list;
    writeSectionPageStart(
        list, settings, QString(SectionListPageType), sectionName,
        {QStringLiteral(R"(.\)") + link + ThumbnailPageEnding, TitleKeyPlain, QStringLiteral("Thumbnail View"), views});
    walk.sectionAppends.start(sectionListPagePath(settings, pageName), list);

    PageText thumbnails;
    writeSectionPageStart(
        thumbnails, settings, QString(ThumbnailPageType), sectionName,
        {QStringLiteral(R"(.\)") + link + PageEnding, TitleKeyPlain, QStringLiteral("List View"), views});
    thumbnails.line(QStringLiteral(R"(<table width="100%"border="1">)"));
    walk.sectionAppends.start(sectionThumbnailPagePath(settings, pageName), thumbnails);
}

void addSectionEntry(BuildContext &build, const AlbumSettings &settings, WalkState &walk, const WalkedPhoto &photo)
{
    const qsizetype slot = walk.requireSection(photo.section);
    const int position = walk.nextPosition(slot);
    const QString title = escapeHtml(shownTitleOf(photo.title));

    PageText entry;
    entry.line(QStringLiteral(R"(<p class="content"><a href=")") + pageLinkOf(photo.photoFile) + QStringLiteral(R"(">)")
               + title + QStringLiteral("</a></p>"));
    walk.sectionAppends.append(sectionListPagePath(settings, walk.sectionPageName(slot)), entry);

    const WalkState::ThumbnailCell cell{slot, position, title, photo.photoFile,
                                        cellImageSize(recalledShownSizeOf(build.known, photo.path))};
    if (settings.thumbnails)
        walk.thumbnailCells.append(cell);
    else
        appendThumbnailCell(settings, walk, cell, CellShows::Photo);
}

void addThumbnailCells(const AlbumSettings &settings, WalkState &walk, const QSet<QString> &undecodable)
{
    for (const WalkState::ThumbnailCell &cell : std::as_const(walk.thumbnailCells)) {
        appendThumbnailCell(settings, walk, cell,
                            undecodable.contains(cell.photoFile) ? CellShows::Photo : CellShows::Thumbnail);
    }
    walk.thumbnailCells.clear();
    walk.sectionAppends.flush();
}

void closeSectionPages(const AlbumSettings &settings, WalkState &walk)
{
    PageText listEnd;
    pageClosing(listEnd);
    for (qsizetype slot = 1; slot < walk.sectionTable.size(); ++slot)
        walk.sectionAppends.append(sectionListPagePath(settings, walk.sectionPageName(slot)), listEnd);

    PageText thumbnailEnd;
    thumbnailEnd.line(QStringLiteral("</table>"));
    pageClosing(thumbnailEnd);
    for (qsizetype slot = 1; slot < walk.sectionTable.size(); ++slot)
        walk.sectionAppends.append(sectionThumbnailPagePath(settings, walk.sectionPageName(slot)), thumbnailEnd);
    walk.sectionAppends.finish();
}

} // namespace lumifolio
