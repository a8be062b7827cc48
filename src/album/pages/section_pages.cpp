/*
 * Writes a list page and a thumbnail page for each section, piece by piece through one append
 * buffer. open() starts both pages, addEntry() adds a photo's list line and its table cell, and
 * close() ends them. With thumbnails on, cells collect in waiting_ until addThumbnailCells() knows
 * which photos have one, so that call belongs between the last addEntry() and close(). Rows of the
 * table follow from a photo's index in its section, not from a counter, so a section's photos must
 * arrive in that order.
 */
#include "album/pages/section_pages.h"

#include "album/format/page_format.h"
#include "album/format/photo_names.h"
#include "album/media/shown_size.h"
#include "album/pages/html_escape.h"
#include "album/pages/page_fragments.h"
#include "album/pages/page_text.h"
#include "album/rebuild/build_context.h"
#include "album/scan/tree_plan.h"
#include "model/album_plan.h"

namespace lumifolio {

namespace {

NavLink homePageLink(const AlbumPlan &plan)
{
    return {R"(..\)" + escapeLink(plan.homePageName.toUtf8()), TitleKeyPlain, "Home Page", R"(..\Bitmaps\home.gif)"};
}

// Leaves the body open after the heading: open() and the appends add the content, and
// pageClosing() in close() ends it.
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

// A name inside a srcset, whose candidates blanks and commas would part.
QByteArray srcsetLinkOf(const QString &name)
{
    // The replacing comes after escapeLink, on its result: a blank or comma still there becomes
    // %20 or %2C, so the browser reads one candidate with its "2x".
    return escapeLink(name.toUtf8()).replace(' ', "%20").replace(',', "%2C");
}

// The image as the page reads without the additions, then its width, an empty text for those
// who cannot see it (the cell writes the name under it, which a screen reader would otherwise
// read twice), and lazy loading: a section of thousands of photos opens at once, its layout
// kept while the images arrive. With thumbnail, it shows the one twice as sharp on dense screens.
void addCellImage(PageText &text, const QByteArray &title, const QString &photoFile, QSize image, bool thumbnail)
{
    text.add(R"(<img src=")").add(thumbnail ? QByteArrayView(R"(..\Thumbnails\)") : QByteArrayView(R"(..\Photos\)"));
    text.add(escapeLink(photoFile.toUtf8())).add(R"(" border ="0" height="70" title=")").add(title).add("\"");
    // QSize::isEmpty() is also true when just one side is zero or less; the width is then left out
    // and the browser derives it from the height of 70.
    if (!image.isEmpty())
        text.add(R"( width=")").add(QByteArray::number(image.width())).add("\"");
    text.add(R"( alt="" loading="lazy")");
    if (thumbnail)
        text.add(R"( srcset="..\Thumbnails\2x\)").add(srcsetLinkOf(photoFile)).add(R"( 2x")");
    text.add(">");
}

// The title as the section's pages show it, escaped.
QString entryTitleOf(const PlannedPhoto &photo)
{
    // Escaping comes last, so the steps before it work on the plain name and never meet an entity.
    return escapeHtml(shownTitleOf(titleFromFileName(photo.nameAsJpeg())));
}

} // namespace

// open(), the appends and close() each build the path anew to name the page, so it must come out
// the same every time.
QString sectionListPagePath(const AlbumPlan &plan, const QString &pageName)
{
    return plan.layout().file(AlbumFolder::Sections, pageName + PageEnding);
}

QString sectionThumbnailPagePath(const AlbumPlan &plan, const QString &pageName)
{
    return plan.layout().file(AlbumFolder::Sections, pageName + ThumbnailPageEnding);
}

// Plan, tree and build context are held by reference and must outlive this object.
SectionPages::SectionPages(const BuildContext &build, const AlbumPlan &plan, const TreePlan &tree)
    : build_(build), plan_(plan), tree_(tree), appends_(build)
{}

void SectionPages::open()
{
    const QByteArrayView views = R"(..\Bitmaps\views.gif)";
    for (const PlannedSection &section : tree_.sections) {
        // Escaped for the links between the two pages; the file paths below take the plain page
        // name.
        const QByteArray link = escapeLink(section.pageName.toUtf8());
        PageText list;
        writeSectionPageStart(list, plan_, SectionListPageType, section.name,
                              {R"(.\)" + link + ThumbnailPageEnding.latin1(), TitleKeyPlain, "Thumbnail View", views});
        appends_.start(sectionListPagePath(plan_, section.pageName), list);

        PageText thumbnails;
        writeSectionPageStart(thumbnails, plan_, ThumbnailPageType, section.name,
                              {R"(.\)" + link + PageEnding.latin1(), TitleKeyPlain, "List View", views});
        // The table stays open across all appended cells until close() writes its end tag.
        thumbnails.line(R"(<table width="100%"border="1">)");
        appends_.start(sectionThumbnailPagePath(plan_, section.pageName), thumbnails);
    }
    appends_.flush();
}

void SectionPages::addEntry(qsizetype photo, QSize shownPhoto)
{
    const PlannedPhoto &planned = tree_.photos.at(photo);
    PageText entry(256);
    entry.add(R"(<p class="content"><a href=")");
    addPageLink(entry, planned.albumName());
    entry.add(R"(">)").add(entryTitleOf(planned)).line("</a></p>");
    appends_.append(sectionListPagePath(plan_, tree_.sections.at(planned.section).pageName), entry);

    const QSize image = cellImageSize(shownPhoto);
    // The index is stored in 32 bits to keep a waiting cell small; the photo's names are looked up
    // again when the cell is written.
    if (plan_.thumbnails)
        waiting_.append({qint32(photo), image});
    else
        appendThumbnailCell(photo, image, CellShows::Photo);
}

void SectionPages::addThumbnailCells(const QSet<QString> &undecodable)
{
    // Cells go out in the order addEntry() queued them, which keeps the rows right.
    for (const WaitingCell &cell : std::as_const(waiting_)) {
        const bool decoded = !undecodable.contains(tree_.photos.at(cell.photo).albumName());
        appendThumbnailCell(cell.photo, cell.image, decoded ? CellShows::Thumbnail : CellShows::Photo);
    }
    // Emptied, so that a second call would not append the same cells again.
    waiting_ = {};
    appends_.flush();
}

void SectionPages::appendThumbnailCell(qsizetype photo, QSize image, CellShows shows)
{
    const PlannedPhoto &planned = tree_.photos.at(photo);
    // Counted from 1, five cells to a row: index 0 gives position 1 and opens a row, index 4 gives
    // 5 and closes it, index 5 gives 6 and opens the next.
    const int position = planned.indexInSection + 1;
    const QString photoFile = planned.albumName();
    PageText text(1024);
    if (position % 5 == 1)
        text.line("  <tr>");
    text.line(R"(    <td width="20%">)");
    text.add(R"(      <a href=")");
    addPageLink(text, photoFile);
    text.line(R"(">)");
    text.add(R"(      <div align="center">)");
    const QByteArray title = entryTitleOf(planned).toUtf8();
    addCellImage(text, title, photoFile, image, shows == CellShows::Thumbnail);
    text.line("<br>");
    text.add(R"(      <div class="content">)").add(title).line("</div></div>");
    text.line("      </a>");
    text.line("    </td>");
    if (position % 5 == 0)
        text.line("  </tr>");
    appends_.append(sectionThumbnailPagePath(plan_, tree_.sections.at(planned.section).pageName), text);
}

void SectionPages::close()
{
    // The ending names no section, so one text serves every list page, and another every thumbnail
    // page.
    PageText listEnd;
    pageClosing(listEnd);
    for (const PlannedSection &section : tree_.sections)
        appends_.append(sectionListPagePath(plan_, section.pageName), listEnd);

    PageText thumbnailEnd;
    thumbnailEnd.line("</table>");
    pageClosing(thumbnailEnd);
    for (const PlannedSection &section : tree_.sections)
        appends_.append(sectionThumbnailPagePath(plan_, section.pageName), thumbnailEnd);
    appends_.finish();
}

WrittenNames sectionPageFiles(const BuildContext &build, const TreePlan &tree)
{
    const FileSystemTraits &fileSystem = build.fileSystem;
    WrittenNames files;
    files.reserve(2 * tree.sections.size());
    for (const PlannedSection &section : tree.sections) {
        // The same endings as in the two path functions above; a change there must be made here
        // too, or the names no longer match the files written.
        files.insert(QString(section.pageName + PageEnding), fileSystem);
        files.insert(QString(section.pageName + ThumbnailPageEnding), fileSystem);
    }
    return files;
}

} // namespace lumifolio
