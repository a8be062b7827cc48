/*
 * Writes two HTML pages for each section of the album, a list of links and a table of images, that
 * lead to each other. OpenSectionPages starts both files, AddSectionEntry adds one photo to them,
 * and CloseSectionPages ends them, all through walk.SectionAppends, which is told the page by its
 * path. With thumbnails on, the table cells wait in walk.ThumbnailCells until AddThumbnailCells
 * knows which photos failed to decode. That call therefore has to come after the last entry and
 * before the pages are closed.
 */
#include "album/section_pages.h"

#include "album/html_escape.h"
#include "album/page_fragments.h"
#include "album/page_text.h"
#include "album/photo_names.h"
#include "album/shown_size.h"
#include "album/walk_state.h"
#include "model/album_settings.h"

namespace lumifolio {

namespace {

NavLink homePageLink(const AlbumSettings &settings)
{
    // Links are relative to the Sections folder the pages lie in, so one step up reaches the album
    // folder.
    return {QStringLiteral(R"(..\)") + EscapeLink(settings.HomePageName), TitleKeyPlain, QStringLiteral("Home Page"),
            QStringLiteral(R"(..\Bitmaps\home.gif)")};
}

// Both views share this start and differ only in the page type and in viewLink, which leads to the
// other view. The page is left open: CloseSectionPages writes its end.
void writeSectionPageStart(PageText &page, const AlbumSettings &settings, const QString &pageType,
                           const QString &sectionName, const NavLink &viewLink)
{
    HeadOpening(page, settings, pageType);
    StyleLink(page, QStringLiteral(R"(..\Styles\styles.css)"));
    ViewerScriptLink(page, QStringLiteral(R"(..\)")); // Home goes home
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

// What a cell's image shows: the photo itself, or its thumbnail with the one twice as sharp
// for dense screens.
enum class CellShows { Photo, Thumbnail };

// A name inside a srcset, whose candidates blanks and commas would part.
QString srcsetLinkOf(const QString &name)
{
    // The replacements come after EscapeLink, so the percent signs they add are not escaped again.
    // A blank or comma still in the name is coded here: "a b,c.jpg" becomes "a%20b%2Cc.jpg".
    return EscapeLink(name)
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
    // cell.title was escaped by AddSectionEntry and goes in as it is, here and in the alt text;
    // escaping it twice would show the entities to the visitor.
    QString image = QStringLiteral(R"(<img src=")") + folder + EscapeLink(cell.photoFile)
        + QStringLiteral(R"(" border ="0" height="70" title=")") + cell.title + QLatin1Char('"');
    // Without a known size the width is left out, and the browser finds it from the height of 70
    // once the image has loaded.
    if (!cell.image.isEmpty())
        image += QStringLiteral(R"( width=")") + QString::number(cell.image.width()) + QLatin1Char('"');
    image += QStringLiteral(R"( alt=")") + cell.title + QStringLiteral(R"(" loading="lazy")");
    // Only thumbnails have a sharper twin, under the same file name in the 2x folder; a cell
    // showing the photo itself offers no second candidate.
    if (thumbnail)
        image +=
            QStringLiteral(R"( srcset="..\Thumbnails\2x\)") + srcsetLinkOf(cell.photoFile) + QStringLiteral(R"( 2x")");
    return image + QLatin1Char('>');
}

// Appends one cell to the table page of its section. The row tags depend on the position alone, so
// the cells of a section must arrive in the order of their positions.
void appendThumbnailCell(const AlbumSettings &settings, WalkState &walk, const WalkState::ThumbnailCell &cell,
                         CellShows shows)
{
    PageText text;
    // Rows hold five cells: position 1 opens a row, 5 closes it and 6 opens the next. A section
    // that ends at 7 leaves its last row open, which HTML lets the end of the table close.
    if (cell.position % 5 == 1)
        text.line(QStringLiteral("  <tr>"));
    text.line(QStringLiteral(R"(    <td width="20%">)"));
    text.line(QStringLiteral(R"(      <a href=")") + pageLinkOf(cell.photoFile) + QStringLiteral(R"(">)"));
    // The centring div opened here is closed on the next line, together with the one around the
    // title.
    text.line(QStringLiteral(R"(      <div align="center">)") + cellImage(cell, shows) + QStringLiteral("<br>"));
    text.line(QStringLiteral(R"(      <div class="content">)") + cell.title + QStringLiteral("</div></div>"));
    text.line(QStringLiteral("      </a>"));
    text.line(QStringLiteral("    </td>"));
    if (cell.position % 5 == 0)
        text.line(QStringLiteral("  </tr>"));
    walk.SectionAppends.append(SectionThumbnailPagePath(settings, walk.SectionPageName(cell.slot)), text);
}

} // namespace

// A path on disk, unlike the links above, and also what tells SectionAppends which page is meant:
// starting, appending and closing must all get it from here.
QString SectionListPagePath(const AlbumSettings &settings, const QString &pageName)
{
    return settings.AlbumFolder + QStringLiteral("/Sections/") + pageName + QStringLiteral(".htm");
}

// The TN ending is spelled out again in the link OpenSectionPages writes into the list page; the
// two must stay alike.
QString SectionThumbnailPagePath(const AlbumSettings &settings, const QString &pageName)
{
    return settings.AlbumFolder + QStringLiteral("/Sections/") + pageName + QStringLiteral("TN.htm");
}

// Must run before the first entry of the section. pageName has to be the name walk.SectionPageName
// gives for it later, or the entries would go to another path than the one started here.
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
    // The table stays open for the cells; CloseSectionPages ends it.
    thumbnails.line(QStringLiteral(R"(<table width="100%"border="1">)"));
    walk.SectionAppends.start(SectionThumbnailPagePath(settings, pageName), thumbnails);
}

// Adds the photo to the list page at once, and to the table page at once or later. The title is
// read from walk.PhotoTitle, which must already be this photo's.
void AddSectionEntry(const AlbumSettings &settings, WalkState &walk, const QString &sectionName,
                     const QString &photoPath, const QString &photoFile)
{
    const qsizetype slot = walk.RequireSection(sectionName);
    // Taken once for each photo, also when its cell has to wait, so the rows follow the order of
    // the entries.
    const int position = walk.NextPosition(slot);
    const QString title = EscapeHtml(ShownTitleOf(walk.PhotoTitle));

    PageText entry;
    entry.line(QStringLiteral(R"(<p class="content"><a href=")") + pageLinkOf(photoFile) + QStringLiteral(R"(">)")
               + title + QStringLiteral("</a></p>"));
    walk.SectionAppends.append(SectionListPagePath(settings, walk.SectionPageName(slot)), entry);

    // The cell carries its own title, position and size, because by the time it is written the
    // walk has gone on to other photos.
    const WalkState::ThumbnailCell cell{slot, position, title, photoFile,
                                        CellImageSize(RecalledShownSizeOf(photoPath))};
    // Whether a thumbnail can be made is not known yet, so the cell waits. Without thumbnails it
    // shows the photo itself and nothing holds it back.
    if (settings.Thumbnails)
        walk.ThumbnailCells.append(cell);
    else
        appendThumbnailCell(settings, walk, cell, CellShows::Photo);
}

// Writes the waiting cells in the order they were added. undecodable holds file names in the
// album, not source paths; a photo named there is shown by its own file, as it has no thumbnail to
// show.
void AddThumbnailCells(const AlbumSettings &settings, WalkState &walk, const QSet<QString> &undecodable)
{
    for (const WalkState::ThumbnailCell &cell : std::as_const(walk.ThumbnailCells)) {
        appendThumbnailCell(settings, walk, cell,
                            undecodable.contains(cell.photoFile) ? CellShows::Photo : CellShows::Thumbnail);
    }
    // Emptied so that a second call would not write the same cells again.
    walk.ThumbnailCells.clear();
    walk.SectionAppends.flush();
}

// Ends the pages of the sections in the table. Waiting cells must be written before this, or they
// would land behind the end of their table.
void CloseSectionPages(const AlbumSettings &settings, WalkState &walk)
{
    PageText listEnd;
    PageClosing(listEnd);
    // Slot 0 is passed over, here and below: a table of size 4 closes the pages of slots 1, 2 and
    // 3, and one of size 1 closes none.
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
