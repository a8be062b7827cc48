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
#include "model/album_plan.h"

namespace lumifolio {

namespace {

NavLink homePageLink(const AlbumPlan &plan)
{
    return {R"(..\)" + escapeLink(plan.homePageName.toUtf8()), TitleKeyPlain, "Home Page", R"(..\Bitmaps\home.gif)"};
}

void writeSectionPageStart(PageText &page, const AlbumPlan &plan, QLatin1String pageType, const QString &sectionName,
                           const NavLink &viewLink)
{
    headOpening(page, plan, pageType);
    styleLink(page, R"(..\Styles\styles.css)");
    viewerScriptLink(page, R"(..\)"); // Home goes home
    bodyOpening(page, plan);
    bannerOpening(page, plan, R"(..\Sounds\)", soundOnInnerPages(plan));
    navCell(page, {viewLink, homePageLink(plan)});
    bannerClosing(page);
    sectionHeading(page, sectionName);
}

void addPageLink(PageText &text, const QString &photoFile)
{
    text.add(R"(..\Pages\)").add(escapeLink(pageNameOf(photoFile).toUtf8()));
}

// What a cell's image shows: the photo itself, or its thumbnail with the one twice as sharp
// for dense screens.
enum class CellShows { Photo, Thumbnail };

// A name inside a srcset, whose candidates blanks and commas would part.
QByteArray srcsetLinkOf(const QString &name)
{
    return escapeLink(name.toUtf8()).replace(' ', "%20").replace(',', "%2C");
}

// The image as the page reads without the additions, then its width, a text for those who
// cannot see it, and lazy loading: a section of thousands of photos opens at once, its layout
// kept while the images arrive.
void addCellImage(PageText &text, const WalkState::ThumbnailCell &cell, CellShows shows)
{
    const bool thumbnail = shows == CellShows::Thumbnail;
    const QByteArray title = cell.title.toUtf8();
    text.add(R"(<img src=")").add(thumbnail ? QByteArrayView(R"(..\Thumbnails\)") : QByteArrayView(R"(..\Photos\)"));
    text.add(escapeLink(cell.photoFile.toUtf8())).add(R"(" border ="0" height="70" title=")").add(title).add("\"");
    if (!cell.image.isEmpty())
        text.add(R"( width=")").add(QByteArray::number(cell.image.width())).add("\"");
    text.add(R"( alt=")").add(title).add(R"(" loading="lazy")");
    if (thumbnail)
        text.add(R"( srcset="..\Thumbnails\2x\)").add(srcsetLinkOf(cell.photoFile)).add(R"( 2x")");
    text.add(">");
}

void appendThumbnailCell(const AlbumPlan &plan, WalkState &walk, const WalkState::ThumbnailCell &cell, CellShows shows)
{
    PageText text(1024);
    if (cell.position % 5 == 1)
        text.line("  <tr>");
    text.line(R"(    <td width="20%">)");
    text.add(R"(      <a href=")");
    addPageLink(text, cell.photoFile);
    text.line(R"(">)");
    text.add(R"(      <div align="center">)");
    addCellImage(text, cell, shows);
    text.line("<br>");
    text.add(R"(      <div class="content">)").add(cell.title).line("</div></div>");
    text.line("      </a>");
    text.line("    </td>");
    if (cell.position % 5 == 0)
        text.line("  </tr>");
    walk.sectionAppends.append(sectionThumbnailPagePath(plan, walk.sectionPageName(cell.slot)), text);
}

} // namespace

QString sectionListPagePath(const AlbumPlan &plan, const QString &pageName)
{
    return plan.albumFolder + QStringLiteral("/Sections/") + pageName + PageEnding;
}

QString sectionThumbnailPagePath(const AlbumPlan &plan, const QString &pageName)
{
    return plan.albumFolder + QStringLiteral("/Sections/") + pageName + ThumbnailPageEnding;
}

void openSectionPages(const AlbumPlan &plan, WalkState &walk, const QString &sectionName, const QString &pageName)
{
    const QByteArray link = escapeLink(pageName.toUtf8());
    const QByteArrayView views = R"(..\Bitmaps\views.gif)";

    PageText list;
    writeSectionPageStart(list, plan, SectionListPageType, sectionName,
                          {R"(.\)" + link + ThumbnailPageEnding.latin1(), TitleKeyPlain, "Thumbnail View", views});
    walk.sectionAppends.start(sectionListPagePath(plan, pageName), list);

    PageText thumbnails;
    writeSectionPageStart(thumbnails, plan, ThumbnailPageType, sectionName,
                          {R"(.\)" + link + PageEnding.latin1(), TitleKeyPlain, "List View", views});
    thumbnails.line(R"(<table width="100%"border="1">)");
    walk.sectionAppends.start(sectionThumbnailPagePath(plan, pageName), thumbnails);
}

void addSectionEntry(const AlbumPlan &plan, WalkState &walk, const WalkedPhoto &photo, QSize shownPhoto)
{
    const qsizetype slot = walk.requireSection(photo.section);
    const int position = walk.nextPosition(slot);
    const QString title = escapeHtml(shownTitleOf(photo.title));

    PageText entry(256);
    entry.add(R"(<p class="content"><a href=")");
    addPageLink(entry, photo.photoFile);
    entry.add(R"(">)").add(title).line("</a></p>");
    walk.sectionAppends.append(sectionListPagePath(plan, walk.sectionPageName(slot)), entry);

    const WalkState::ThumbnailCell cell{slot, position, title, photo.photoFile, cellImageSize(shownPhoto)};
    if (plan.thumbnails)
        walk.thumbnailCells.append(cell);
    else
        appendThumbnailCell(plan, walk, cell, CellShows::Photo);
}

void addThumbnailCells(const AlbumPlan &plan, WalkState &walk, const QSet<QString> &undecodable)
{
    for (const WalkState::ThumbnailCell &cell : std::as_const(walk.thumbnailCells)) {
        appendThumbnailCell(plan, walk, cell,
                            undecodable.contains(cell.photoFile) ? CellShows::Photo : CellShows::Thumbnail);
    }
    walk.thumbnailCells.clear();
    walk.sectionAppends.flush();
}

void closeSectionPages(const AlbumPlan &plan, WalkState &walk)
{
    PageText listEnd;
    pageClosing(listEnd);
    for (qsizetype slot = 1; slot < walk.sectionTable.size(); ++slot)
        walk.sectionAppends.append(sectionListPagePath(plan, walk.sectionPageName(slot)), listEnd);

    PageText thumbnailEnd;
    thumbnailEnd.line("</table>");
    pageClosing(thumbnailEnd);
    for (qsizetype slot = 1; slot < walk.sectionTable.size(); ++slot)
        walk.sectionAppends.append(sectionThumbnailPagePath(plan, walk.sectionPageName(slot)), thumbnailEnd);
    walk.sectionAppends.finish();
}

} // namespace lumifolio
